// SPDX-License-Identifier: GPL-3.0-or-later
#include "webbrowserkeys.h"

#include "inputblocker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

bool browsersOwnKey(const QKeyEvent &key) {
    // The same key on the number pad is the same command.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool controlOrWithShift =
        control || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (key.key()) {
    // Back, forward, home.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
        return modifiers == Qt::AltModifier;
    // Zoom in, out, back to 100 %; plus is a shifted key on many layouts.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
    case Qt::Key_0:
        return controlOrWithShift;
    // Reload, also bypassing the cache.
    case Qt::Key_F5:
        return modifiers == Qt::NoModifier || controlOrWithShift || modifiers == Qt::ShiftModifier;
    case Qt::Key_R:
        return controlOrWithShift;
    // Close the tab; the next, the previous tab (or move it).
    case Qt::Key_W:
    case Qt::Key_F4:
        return control;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return controlOrWithShift;
    default:
        return false;
    }
}

namespace {

class BrowserKeys : public QObject {
public:
    explicit BrowserKeys(QCoreApplication &application)
        : QObject(&application) {
        application.installEventFilter(this);
    }

protected:
    // Stopped at the window, before any widget sees them, and left unaccepted:
    // the web platform then lets the browser have the key.
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
            qobject_cast<QWindow *>(watched) && browsersOwnKey(*static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void leaveBrowsersOwnKeysToTheBrowser() {
    new BrowserKeys(*QCoreApplication::instance());
    // A blocker is asked before this filter, being installed later.
    InputBlocker::leaveUntaken(browsersOwnKey);
}
