// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QEvent;

// While it exists, every piece of user input to the application (mouse, wheel,
// keys, shortcuts, touch, tablet, a window-system close) is thrown away as it
// arrives: none of it is handled then or kept for later.
class InputBlocker : public QObject {
    Q_OBJECT

public:
    explicit InputBlocker(QObject *parent = nullptr);
    ~InputBlocker() override;

    static bool isInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
