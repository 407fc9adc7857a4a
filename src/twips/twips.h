// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cmath>

// The one place where twips become logical pixels and back. Qt's device pixel
// ratio takes logical pixels on to the screen's own pixels.
namespace twips {

inline constexpr double perPixel = 15.0;

constexpr double toPixels(double t) {
    return t / perPixel;
}
constexpr double fromPixels(double px) {
    return px * perPixel;
}

// Whole logical pixels for laying out controls, rounded to the nearest.
inline int toWholePixels(double t) {
    return static_cast<int>(std::lround(toPixels(t)));
}

inline QPointF toPixels(QPointF t) {
    return {toPixels(t.x()), toPixels(t.y())};
}
inline QPointF fromPixels(QPointF px) {
    return {fromPixels(px.x()), fromPixels(px.y())};
}

inline QSize toPixelSize(double width, double height) {
    return {toWholePixels(width), toWholePixels(height)};
}

inline QRect toPixelRect(double left, double top, double width, double height) {
    return {QPoint(toWholePixels(left), toWholePixels(top)), toPixelSize(width, height)};
}

} // namespace twips
