// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <array>

class QPainter;
class QRectF;

// One picture rendered ahead of time at several pixel densities (by
// resources/make-renditions), so the program needs no SVG renderer; where the
// build carries a title's outlines instead, each is drawn from them as the
// same pixels (renditionfile.h). It paints the
// rendition that suits the painter's density: the smallest ratio at least as
// dense, else the densest. Each rendition is read on first use, so densities
// the screen never asks for cost nothing.
//
// A rendition holds the picture drawn at exactly its ratio from the top-left
// corner, on a canvas rounded up to whole pixels (13.75 of 14 pixels for an
// 11-pixel picture at 1.25); only the drawn part is painted.
class PictureRenditions {
public:
    static constexpr std::array<double, 5> ratios{1, 1.25, 1.5, 2, 3};

    // The stem ":/diagram/marker" names ":/diagram/marker-100.png",
    // ":/diagram/marker-125.png" and so on, one per ratio.
    explicit PictureRenditions(QString pictureStem);

    static double ratioFor(double deviceRatio);

    // The picture's size in logical pixels: that of the 1 rendition.
    QSize size() const { return logicalSize; }

    // The rendition painted at that device pixel ratio, with its own ratio set;
    // a null image if it cannot be read.
    QImage rendition(double deviceRatio) const;
    // Every rendition can be read and has the size its ratio gives.
    bool isValid() const;

    // Smoothly scaled into `target`, in the painter's logical coordinates.
    void paint(QPainter &painter, const QRectF &target) const;

private:
    QString stem;
    QSize logicalSize;
    mutable std::array<QImage, ratios.size()> loaded;
};
