// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Where a picture's rendition at one of PictureRenditions' ratios comes from,
// as the build packs the pictures. The desktop's are the PNG files
// resources/make-renditions makes (":/diagram/marker" at 1.25 is
// ":/diagram/marker-125.png"); the web's title pictures are drawn from their
// outlines (":/about/title1.svg") as they are first needed, every pixel as
// in those files, and the rest read from the files.
QImage readRendition(const QString &stem, double ratio);
// Its size in pixels without reading it all; empty if there is none.
QSize renditionSize(const QString &stem, double ratio);
