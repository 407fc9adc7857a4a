// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

// Scans of a drawn image for the colours a test looks for. Points and
// rectangles are in logical pixels; each covers the device pixels under it at
// the image's own device pixel ratio, and every one of those is looked at.

using ColourTest = std::function<bool(QColor)>;

// How many device pixels of the whole image, or of `box`, pass `test`.
int countPixels(const QImage &image, const ColourTest &test);
int countPixels(const QImage &image, QRect box, const ColourTest &test);

// Whether any device pixel of the whole image, or of `box`, passes `test`.
bool anyPixel(const QImage &image, const ColourTest &test);
bool anyPixel(const QImage &image, QRect box, const ColourTest &test);

// The logical pixels covering every device pixel that passes `test`; empty
// when none does.
QRect boundsOfPixels(const QImage &image, const ColourTest &test);
// The same in device pixels.
QRect deviceBoundsOfPixels(const QImage &image, const ColourTest &test);

// The colour of a logical pixel, sampled at the middle of its device pixels.
QColor colourAt(const QImage &image, QPoint at);

// Whether each of red, green and blue lies within `tolerance` of the expected
// one: smoothing and blending leave a stroke's colour a few steps off.
bool nearColour(QColor got, QColor expected, int tolerance = 8);
