// SPDX-License-Identifier: GPL-3.0-or-later
#include "webbrowserkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

bool browserNavigation(const QKeyEvent &key) {
    if (key.modifiers() != Qt::AltModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
        return true;
    default:
        return false;
    }
}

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
            qobject_cast<QWindow *>(watched) &&
            browserNavigation(*static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void leaveBrowserNavigationKeysToTheBrowser() {
    new BrowserKeys(*QCoreApplication::instance());
}
