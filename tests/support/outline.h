// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

// An outline shape's pixels, checked exactly. `box` is its bounding box in
// twips; the outline's outer pixels are the logical pixels that hold the box's
// edges, and a pen `width` pixels wide lies inside them. Images are in device
// pixels at their own device pixel ratio.

// One element painted alone, children too, on a clear image of its window's
// size at `ratio`.
QImage paintedAlone(QWidget *window, QWidget *element, double ratio = 1);

// The logical pixels from the one holding the box's left and top edges to the
// one holding its right and bottom edges.
QRect outerPixels(const QRectF &box);

// Empty when `painted` shows exactly a rectangular frame of `width` pixels
// whose outer pixels are `outer`, every device pixel of it wholly `colour`,
// and nothing else at all; else where it differs.
QString frameProblems(const QImage &painted, QRect outer, int width, QColor colour);

// Empty when `painted` shows an antialiased circle outline reaching exactly
// the pixels of `outer` (a square) and nothing beyond, `width` pixels thick
// where it meets each side: through the middle, the device pixels at least
// half covered run from the outer edge inwards for exactly `width` pixels,
// in `colour`; else where it differs.
QString circleProblems(const QImage &painted, QRect outer, int width, QColor colour);
