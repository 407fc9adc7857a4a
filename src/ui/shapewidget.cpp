// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapewidget.h"

#include "twips.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ShapeWidget::ShapeWidget(Kind kind, QPointF from, QPointF to, QColor lineColour, int lineWidth,
                         QWidget *parent)
    : QWidget(parent)
    , shape(kind)
    , a(from)
    , b(to)
    , colour(lineColour)
    , penWidth(lineWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRectF box = QRectF(twips::toPixels(a), twips::toPixels(b)).normalized();
    const int margin = penWidth + 1;
    setGeometry(box.toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

QColor ShapeWidget::lineColour() const {
    return colour.isValid() ? colour : palette().color(QPalette::WindowText);
}

QPointF ShapeWidget::local(QPointF twipsInParent) const {
    // A coordinate lies in the middle of the pixel that holds it.
    return twips::toPixels(twipsInParent) + QPointF(0.5, 0.5) - QPointF(pos());
}

void ShapeWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lineColour(), penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);

    if (shape == Kind::Line) {
        painter.drawLine(local(a), local(b));
        return;
    }
    // Outlines lie inside their box, as a frame does.
    const double inset = (penWidth - 1) / 2.0;
    QRectF box = QRectF(local(a), local(b)).normalized().adjusted(inset, inset, -inset, -inset);
    if (shape == Kind::Rectangle) {
        // The pen's band filled as one ring: stroked, a thin antialiased
        // frame's corners came out only three quarters covered.
        const double half = penWidth / 2.0;
        QPainterPath ring;
        ring.addRect(box.adjusted(-half, -half, half, half));
        ring.addRect(box.adjusted(half, half, -half, -half));
        painter.fillPath(ring, lineColour());
        return;
    }
    // An ellipse shape of unequal sides shows a circle of the smaller side, centred.
    const double d = std::min(box.width(), box.height());
    box = QRectF(box.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    painter.drawEllipse(box);
}
