// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A lettered title drawn at run time from the outlines resources/about/titlegen
// writes as SVG: a grey shadow, then the letters filled and outlined. Drawn
// the way Qt SVG draws that file, so that each rendition holds the very pixels
// of the one resources/make-renditions makes from it, and a build may carry
// the outlines in place of the renditions (a tenth of their size packed).
// Only titlegen's own form is read: a picture in any other is null.
class OutlinePicture {
public:
    explicit OutlinePicture(const QByteArray &svg);

    bool isNull() const { return logicalSize.isEmpty(); }
    // In logical pixels: the picture's view box.
    QSize size() const { return logicalSize; }

    // The picture drawn at exactly `ratio` from the top-left corner, on a
    // canvas rounded up to whole pixels, as the renditions are.
    QImage rendition(double ratio) const;
    // That canvas's size; empty for a null picture.
    QSize renditionSize(double ratio) const;

private:
    struct Shape {
        QByteArray path;
        QByteArray fill, stroke, strokeWidth;
        bool roundJoin = false;
        double dx = 0, dy = 0; // a group's translation
    };

    QSize logicalSize;
    QList<Shape> shapes;
};
