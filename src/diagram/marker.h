// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "markerelement.h"
#include "presstaker.h"

#include <QWidget>

#include <functional>

class PictureRenditions;

// The whole numbers a marker stands for: where it is now, and the ends a drag
// can reach.
struct MarkerScale {
    std::function<int()> value;
    int lowest = 0;
    int highest = 0;
};

// A draggable blue ball on the axis diagram. It keeps its position in twips and
// reports mouse events in twips from its own top-left corner, with the
// buttons as 1 left, 2 right, 4 middle. It takes the focus by Tab and reports
// the arrow keys pressed on it.
class Marker : public QWidget, public MarkerElement, public PressTaker {
    Q_OBJECT

public:
    Marker(float left, float top, const PictureRenditions *renditions, QWidget *parent = nullptr);

    float left() const override { return x; }
    float top() const override { return y; }
    float markerWidth() const override { return side; }
    float markerHeight() const override { return side; }
    void setLeft(float left) override;
    void setTop(float top) override;
    void setShown(bool shown) override { setVisible(shown); }
    // A press starts a drag.
    bool takesPressNow() const override { return true; }

    void setScale(MarkerScale scale) { markerScale = std::move(scale); }
    const MarkerScale &scale() const { return markerScale; }
    // A screen reader asks for another value: so many read-out steps on.
    void requestSteps(int steps) { emit stepsRequested(steps); }

    static constexpr float side = 165;

signals:
    void mouseDown(int button, float x, float y);
    void mouseMove(int buttons, float x, float y);
    void mouseUp(int button, float x, float y);
    void keyDown(int key);
    void stepsRequested(int steps);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointF ownTwips(const QMouseEvent *event) const;
    void place();

    float x;
    float y;
    const PictureRenditions *picture;
    MarkerScale markerScale;
};
