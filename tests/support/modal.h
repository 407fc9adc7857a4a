// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QDialog;
class QWidget;

// While it lives, a modal window that stays open longer than a test could
// need fails the running test and is closed, so a fault that leaves one open
// shows as a failure instead of hanging the test program.
class ModalGuard {
public:
    ModalGuard();

private:
    QTimer timer;
};

// Shows `dialog` modally under a guard and returns its result.
int execGuarded(QDialog &dialog);

// Runs `open`, which shows a modal window, and returns once that window has
// closed, with `inside` called from the event loop while it is open. Returns
// whether `inside` ran, that is whether `open` showed a modal window at all.
// The window may have a loop of its own (exec()) or none.
bool whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &inside);

// Lets events run until no modal window is open, under a guard.
void untilModalClosed();

// While it lives, calls `onShown` with each dialog as it is shown.
class DialogShown : public QObject {
public:
    explicit DialogShown(std::function<void(QDialog *)> onShown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QDialog *)> seen;
};
