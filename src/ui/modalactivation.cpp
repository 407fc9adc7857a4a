// SPDX-License-Identifier: GPL-3.0-or-later
#include "modalactivation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class ModalActivation : public QObject {
public:
    explicit ModalActivation(QWidget &watched)
        : QObject(&watched)
        , window(watched) {
        window.installEventFilter(this);
        // A modal window's hiding is seen wherever it is.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window && event->type() == QEvent::WindowActivate) {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &window) {
                modal->activateWindow();
            }
        }
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            if (auto *hidden = qobject_cast<QWidget *>(watched);
                hidden && hidden != &window && hidden->isWindow() && hidden->isModal()) {
                giveBackTheKeys();
            }
        }
        return false;
    }

private:
    // Once the modal window is gone (after its hiding has run its course),
    // the window behind it takes the keys again, as a desktop window system
    // activates it. Another modal window still open keeps them.
    void giveBackTheKeys() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!QApplication::activeModalWidget() && window.isVisible()) {
                    window.activateWindow();
                }
            },
            Qt::QueuedConnection);
    }

    QWidget &window;
};

} // namespace

void handActivationToModalWindows(QWidget &window) {
    new ModalActivation(window);
}
