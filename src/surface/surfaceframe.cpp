// SPDX-License-Identifier: GPL-3.0-or-later
#include "surfaceframe.h"

#include "retainedsurface.h"

#include <QPaintEvent>
#include <QPainter>

SurfaceFrame::SurfaceFrame(QSize outerSize, int frameStyle, QColor background, QWidget *parent)
    : KeepsPresses<QFrame>(parent) {
    setFrameStyle(frameStyle);
    setFixedSize(outerSize);
    const QRect inside = contentsRect();
    retained = std::make_unique<RetainedSurface>(this, inside.topLeft(), inside.size(), background,
                                                 palette().color(QPalette::ButtonText));
}

SurfaceFrame::~SurfaceFrame() = default;

void SurfaceFrame::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    retained->paint(painter, event->rect());
    painter.end();
    QFrame::paintEvent(event);
}
