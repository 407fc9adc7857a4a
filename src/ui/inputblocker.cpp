// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputblocker.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

int InputBlocker::alive = 0;
InputBlocker::KeyTest InputBlocker::untaken = nullptr;

void InputBlocker::leaveUntaken(KeyTest keys) {
    untaken = keys;
}

InputBlocker::InputBlocker(QObject *parent)
    : QObject(parent) {
    // The newest application filter is asked first, ahead of any a menu bar keeps.
    QCoreApplication::instance()->installEventFilter(this);
    ++alive;
}

InputBlocker::~InputBlocker() {
    --alive;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlocker::isInput(const QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        // Through the window system: the user's close button or Alt+F4, but also
        // a window's own close(), so whoever closes a window removes the blocker first.
        return event->spontaneous();
    default:
        return false;
    }
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event) {
    if (!isInput(event)) {
        return QObject::eventFilter(watched, event);
    }
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && untaken && untaken(*static_cast<QKeyEvent *>(event))) {
        // Dropped all the same, but not taken: the window system may have it.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Close) {
        // Accepted override: no shortcut is looked up; the key itself is dropped next.
        // Ignored close: the window stays.
        event->setAccepted(event->type() == QEvent::ShortcutOverride);
    }
    return true;
}

bool takesInput(const QWidget &widget) {
    // A window not yet shown still takes what is asked of it; a hidden control
    // in it does not.
    const bool hidden = !widget.isWindow() && !widget.isVisibleTo(widget.window());
    if (InputBlocker::anyAlive() || hidden || !widget.isEnabled()) {
        return false;
    }
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == widget.window() || modal->isAncestorOf(&widget);
}
