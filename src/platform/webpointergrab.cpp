// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpointergrab.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace {

class PointerGrab : public QObject {
public:
    PointerGrab(QCoreApplication &application, PointerHold holder)
        : QObject(&application)
        , hold(holder) {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
            return false;
        }
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window) {
            return false;
        }
        // A popup holds the pointer itself while it is open.
        if (type == QEvent::MouseButtonPress && !grabbed && window->type() != Qt::Popup) {
            grabbed = window;
            hold(*window, true);
        } else if (type == QEvent::MouseButtonRelease && grabbed &&
                   static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
            // Wherever the last button comes up: a press that opened a popup
            // has its release go to the popup, and the window must not keep
            // the pointer from the windows opened after it.
            hold(*grabbed, false);
            grabbed.clear();
        }
        return false;
    }

private:
    PointerHold hold;
    QPointer<QWindow> grabbed;
};

} // namespace

void keepPointerWithPressedWindow(PointerHold hold) {
    new PointerGrab(*QCoreApplication::instance(), hold);
}

void keepPointerWithPressedWindow() {
    keepPointerWithPressedWindow(
        [](QWindow &window, bool grab) { window.setMouseGrabEnabled(grab); });
}
