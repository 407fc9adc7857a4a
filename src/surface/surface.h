// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// An RGB colour as the program states its colours.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Start and end of an elliptical arc, in radians: 0 points right, angles grow
// counter-clockwise as seen on screen, and the arc runs from start to end.
struct ArcAngles {
    float start = 0;
    float end = 0;

    friend bool operator==(const ArcAngles &, const ArcAngles &) = default;
};

// The retained drawing layer of the chart and of the main window.
//
// Coordinates are twips (1/1440 inch) from the surface's top-left inner corner,
// y downwards, in single precision. Pen widths are whole pixels whatever the scale.
class Surface {
public:
    virtual ~Surface() = default;

    // A segment in `colour`, or in the pen colour when none is given.
    virtual void drawLine(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) = 0;

    // An ellipse around (cx, cy) in the pen colour; only the arc from angles.start to
    // angles.end when angles are given. Aspect is vertical over horizontal radius:
    // below 1 `radius` is the horizontal radius, above 1 the vertical one.
    virtual void drawArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                         float aspect) = 0;

    // One dot of the pen width in the pen colour.
    virtual void drawPoint(float x, float y) = 0;

    // Back to the background; the pen stays as it is.
    virtual void clear() = 0;

    virtual void setPenWidth(int pixels) = 0;
    virtual void setPenColour(Rgb colour) = 0;

    // Lets pending window events (input, repaints) run.
    virtual void processEvents() = 0;
};
