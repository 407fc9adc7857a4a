// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label that keeps the mouse presses made on it, so that they never reach
// the window beneath (a press there would draw the axis vector).
class TextLabel : public QLabel {
    Q_OBJECT

public:
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
