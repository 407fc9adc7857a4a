// SPDX-License-Identifier: GPL-3.0-or-later
#include "surfaceframe.h"

#include "retainedsurface.h"

#include <QPaintEvent>
#include <QPainter>

SurfaceFrame::SurfaceFrame(QSize outerSize, int frameStyle, QColor background, QWidget *parent)
    : KeepsPresses<QFrame>(parent) {
    setFrameStyle(frameStyle);
    setFixedSize(outerSize);
    // Every pixel is painted here, so nothing beneath is painted first: a
    // repaint of the main window's area would otherwise copy its picture
    // under the chart as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QRect inside = contentsRect();
    retained = std::make_unique<RetainedSurface>(this, inside.topLeft(), inside.size(), background,
                                                 palette().color(QPalette::ButtonText));
}

SurfaceFrame::~SurfaceFrame() = default;

void SurfaceFrame::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // The frame's lines leave gaps between device pixels at some ratios: they
    // show the window's colour, as they would over the window.
    const QRegion ring = QRegion(rect()).subtracted(contentsRect()) & event->region();
    for (const QRect &part : ring) {
        painter.fillRect(part, palette().brush(backgroundRole()));
    }
    retained->paint(painter, event->region());
    painter.end();
    QFrame::paintEvent(event);
}
