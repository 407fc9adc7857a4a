// SPDX-License-Identifier: GPL-3.0-or-later
#include "marker.h"

#include "picturerenditions.h"
#include "twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Marker::Marker(float left, float top, const PictureRenditions *renditions, QWidget *parent)
    : QWidget(parent)
    , x(left)
    , y(top)
    , picture(renditions) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Moves with no button held refresh the read-out too.
    setMouseTracking(true);
    // By Tab only: a press starts a drag and leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    place();
}

void Marker::setLeft(float left) {
    x = left;
    place();
}

void Marker::setTop(float top) {
    y = top;
    place();
}

void Marker::place() {
    setGeometry(twips::toPixelRect(x, y, side, side));
}

QPointF Marker::ownTwips(const QMouseEvent *event) const {
    // Measured from the marker's own position in twips rather than from the
    // whole pixel it is shown at, so dragging does not drift.
    const QPointF inParent = twips::fromPixels(mapToParent(event->position()));
    return inParent - QPointF(x, y);
}

void Marker::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    picture->paint(painter, QRectF(rect()));
}

void Marker::mousePressEvent(QMouseEvent *event) {
    const QPointF at = ownTwips(event);
    emit mouseDown(int(event->button()), float(at.x()), float(at.y()));
}

void Marker::mouseMoveEvent(QMouseEvent *event) {
    const QPointF at = ownTwips(event);
    emit mouseMove(int(event->buttons()), float(at.x()), float(at.y()));
}

void Marker::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF at = ownTwips(event);
    emit mouseUp(int(event->button()), float(at.x()), float(at.y()));
}

void Marker::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit keyDown(event->key());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
