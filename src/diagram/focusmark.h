// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shapewidget.h"

class Marker;

// The dotted square around a marker that has the keyboard focus, so that a
// keyboard user sees which marker the arrow keys move. It is a widget of its
// own beside the marker, raised over the diagram while shown: the marker's
// picture and its presses stay as they are, and the window's retained drawing
// never holds it. It follows the marker's place, hides with it and shows only
// while the marker has the focus, so with no marker focused the diagram looks
// exactly as it would without it.
//
// It is a shape of the diagram like the lines and frames: it takes no mouse
// input (a press on its dots reaches whatever lies beneath), and, left without
// a name, a screen reader is told nothing of it.
class FocusMark : public ShapeWidget {
    Q_OBJECT

public:
    explicit FocusMark(Marker *marker);

    // Logical pixels between the marker's box and the dots.
    static constexpr int gap = 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(const QWidget &marker);
    void appear(const QWidget &marker);
};
