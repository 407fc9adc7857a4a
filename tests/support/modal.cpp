// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

// Keeps tests from hanging on modal windows and lets them act on such windows from the event loop.
// The guarded functions hold a local guard whose timer fails the test and closes the window that
// blocks it. A separate application-wide event filter reports dialogs as they are shown.
ModalGuard::ModalGuard() {
    // Long enough for a slow machine under Wine, short enough to see at once.
    timer.setInterval(20s);
    QObject::connect(&timer, &QTimer::timeout, &timer, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        QTest::qFail("a modal window stayed open", __FILE__, __LINE__);
        // done() ends a dialog's loop even where it refuses to be closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->done(-1);
        } else {
            modal->close();
        }
    });
    timer.start();
}

int execGuarded(QDialog &dialog) {
    const ModalGuard guard;
    return dialog.exec();
}

bool whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &inside) {
    const ModalGuard guard;
    bool ran = false;
    QObject context;
    // Fires in the first event loop to run: the one inside `open`, or the wait below if `open`
    // returns at once. If neither runs, `context` dies on return and cancels the call, so it can't
    // touch dead locals.
    QTimer::singleShot(0, &context, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ran = true;
            inside(modal);
        }
    });
    open();
    untilModalClosed();
    return ran;
}

void untilModalClosed() {
    const ModalGuard guard;
    while (QApplication::activeModalWidget()) {
        QTest::qWait(5);
    }
}

DialogShown::DialogShown(std::function<void(QDialog *)> onShown)
    : seen(std::move(onShown)) {
    qApp->installEventFilter(this);
}

bool DialogShown::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched)) {
            seen(dialog);
        }
    }
    return false;
}
