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
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window && event->type() == QEvent::WindowActivate) {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &window) {
                modal->activateWindow();
            }
        }
        return false;
    }

private:
    QWidget &window;
};

} // namespace

void handActivationToModalWindows(QWidget &window) {
    new ModalActivation(window);
}
