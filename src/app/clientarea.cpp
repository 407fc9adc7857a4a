// SPDX-License-Identifier: GPL-3.0-or-later
#include "clientarea.h"

#include "twips.h"

#include <QMouseEvent>

// Turns a mouse release into a mouseUp signal, with the position in twips and Qt's button value:
// left 1, right 2.
ClientArea::ClientArea(QSize size, QWidget *parent)
    : SurfaceFrame(size, QFrame::NoFrame, QPalette().color(QPalette::Window), parent) {}

void ClientArea::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF at = twips::fromPixels(event->position());
    emit mouseUp(int(event->button()), float(at.x()), float(at.y()));
}
