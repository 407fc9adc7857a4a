// SPDX-License-Identifier: GPL-3.0-or-later
#include "takespress.h"

#include "inputblocker.h"
#include "presstaker.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtWidgets/qtwidgets-config.h>
#if QT_CONFIG(spinbox)
#include <QAbstractSpinBox>
#endif
#if QT_CONFIG(combobox)
#include <QComboBox>
#endif

namespace {

// The web's Qt is built without the kinds of control the program never
// makes (spin and combo boxes among them); where a Qt has them, they count.
bool isControl(const QWidget &widget) {
#if QT_CONFIG(spinbox)
    if (qobject_cast<const QAbstractSpinBox *>(&widget)) {
        return true;
    }
#endif
#if QT_CONFIG(combobox)
    if (qobject_cast<const QComboBox *>(&widget)) {
        return true;
    }
#endif
    return qobject_cast<const QAbstractButton *>(&widget) ||
           qobject_cast<const QLineEdit *>(&widget) ||
           qobject_cast<const QAbstractSlider *>(&widget) ||
           qobject_cast<const QMenuBar *>(&widget) || qobject_cast<const QMenu *>(&widget);
}

} // namespace

bool takesPress(const QWidget *widget) {
    if (QApplication::activePopupWidget()) {
        return true;
    }
    for (const QWidget *at = widget; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        // Behind a modal window, or while a blocker lives, nothing acts.
        if (!takesInput(*at)) {
            return false;
        }
        if (isControl(*at)) {
            return true;
        }
        // The first that keeps the press decides: Qt passes it on to a
        // parent only past widgets that ignore it.
        if (const auto *taker = dynamic_cast<const PressTaker *>(at)) {
            return taker->takesPressNow();
        }
    }
    return false;
}
