// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presstaker.h"

#include <QMouseEvent>

// A control that keeps the mouse presses made on it, and their releases, so
// that they never reach the window beneath: a release on the main window's own
// area draws the axis vector. Kept, a press does nothing, unless a subclass
// says otherwise.
template <class Widget> class KeepsPresses : public Widget, public PressTaker {
public:
    using Widget::Widget;

    bool takesPressNow() const override { return false; }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};
