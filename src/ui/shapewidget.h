// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

// A line, rectangle outline or ellipse outline of the diagram. Shapes take no
// mouse input: a press on one goes to the window beneath.
class ShapeWidget : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Line, Rectangle, Ellipse };

    // `from` and `to` are the line's ends or the box's corners, in twips of the
    // parent; an invalid colour stands for the default line colour.
    ShapeWidget(Kind kind, QPointF from, QPointF to, QColor lineColour, int lineWidth,
                QWidget *parent = nullptr);

    QColor lineColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointF local(QPointF twipsInParent) const;

    Kind shape;
    QPointF a;
    QPointF b;
    QColor colour;
    int penWidth;
};
