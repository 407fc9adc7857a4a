// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction.h"

#include "markerelement.h"
#include "surface.h"

#include <optional>

namespace {

constexpr Rgb green{0, 255, 0};
constexpr Rgb red{255, 0, 0};

// Close to, but not derived from, the circle's centre (7087.5, 2587.5).
constexpr float originX = 7102;
constexpr float originY = 2602;

// The perpendicular to lead III runs parallel to the +30 line.
constexpr double perpendicularIIISlope = 0.625;
constexpr int halfLength = 2500;

float centreX(const MarkerElement &m) {
    return m.left() + m.markerWidth() / 2;
}
float centreY(const MarkerElement &m) {
    return m.top() + m.markerHeight() / 2;
}

} // namespace

void drawPerpendiculars(Surface &s, MarkerElement &bal1, MarkerElement &bal2) {
    s.clear();
    s.setPenWidth(1);
    s.setPenColour(green);
    for (int i = 1; i <= halfLength; ++i) {
        const float cx1 = centreX(bal1);
        const float cy1 = centreY(bal1);
        const float cx2 = centreX(bal2);
        const float cy2 = centreY(bal2);
        // The step is a whole number of twips, exact in single precision.
        const auto step = static_cast<float>(i);
        s.drawPoint(cx1, cy1 + step);
        s.drawPoint(cx1, cy1 - step);
        s.drawPoint(cx2 + step, static_cast<float>(cy2 + perpendicularIIISlope * i));
        s.drawPoint(cx2 - step, static_cast<float>(cy2 - perpendicularIIISlope * i));
        bal1.setShown(false);
        bal2.setShown(false);
    }
}

void drawAxisVector(Surface &s, float x, float y) {
    s.setPenWidth(3);
    s.setPenColour(red);
    s.drawLine(originX, originY, x, y, std::nullopt);
    s.drawArc(x, y, 40, std::nullopt, 5);
}
