// SPDX-License-Identifier: GPL-3.0-or-later
#include "guardedmenu.h"

#include "inputblocker.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QTimer>

GuardedMenu::GuardedMenu(const QString &title, QWidget *menuBar)
    : QMenu(title, menuBar) {
    // A click on an entry closes the menu; a screen reader's choice triggers
    // the entry and left the menu open, over the window its entry blocks.
    connect(this, &QMenu::triggered, this, &QMenu::hide);
}

void GuardedMenu::setVisible(bool visible) {
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (visible && !isVisible() && owner && !takesInput(*owner)) {
        // The menu bar has already marked the menu as open; once its call has
        // returned, it is told the menu closed, as a closing menu tells it, so
        // that the menu opens again later and a hover alone does not open it.
        QTimer::singleShot(0, this, &GuardedMenu::forgetRefusedOpening);
        return;
    }
    QMenu::setVisible(visible);
}

void GuardedMenu::forgetRefusedOpening() {
    if (!isVisible()) {
        QHideEvent closed;
        QCoreApplication::sendEvent(this, &closed);
    }
}
