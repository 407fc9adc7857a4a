// SPDX-License-Identifier: GPL-3.0-or-later
#include "takespress.h"

#include "inputblocker.h"
#include "presstaker.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

bool isControl(const QWidget &widget) {
    return qobject_cast<const QAbstractButton *>(&widget) ||
           qobject_cast<const QLineEdit *>(&widget) ||
           qobject_cast<const QAbstractSpinBox *>(&widget) ||
           qobject_cast<const QComboBox *>(&widget) ||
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
