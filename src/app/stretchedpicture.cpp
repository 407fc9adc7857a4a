// SPDX-License-Identifier: GPL-3.0-or-later
#include "stretchedpicture.h"

#include <QPainter>

StretchedPicture::StretchedPicture(const QString &fileName, QWidget *parent)
    : QWidget(parent)
    , picture(fileName) {}

void StretchedPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Smooth: the picture is enlarged about threefold across and half again down.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}
