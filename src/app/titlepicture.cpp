// SPDX-License-Identifier: GPL-3.0-or-later
#include "titlepicture.h"

#include <QPainter>

// Leaves the drawing to PictureRenditions, handing it a painter and the widget's current rectangle
// at each paint.
TitlePicture::TitlePicture(const QString &stem, QWidget *parent)
    : QWidget(parent)
    , picture(stem) {}

bool TitlePicture::isValid() const {
    return picture.isValid();
}

void TitlePicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    picture.paint(painter, QRectF(rect()));
}
