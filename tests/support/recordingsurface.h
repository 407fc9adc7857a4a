// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "surface.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One operation handed to a surface, with its arguments as they arrived.
struct Operation {
    enum Kind { Line, Arc, Point, Clear, PenWidth, PenColour, ProcessEvents };

    Kind kind = Clear;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line ends, arc centre and radius in x1, y1, x2
    std::optional<Rgb> colour;            // line colour or pen colour
    std::optional<ArcAngles> angles;
    float aspect = 0;
    int width = 0;

    friend bool operator==(const Operation &, const Operation &) = default;

    // Operations as a surface receives them, for recording and for expecting.
    static Operation of(Kind kind);
    static Operation line(float x1, float y1, float x2, float y2,
                          std::optional<Rgb> colour = std::nullopt);
    static Operation arc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                         float aspect);
    static Operation point(float x, float y);
    static Operation penWidth(int pixels);
    static Operation penColour(Rgb colour);
};

QString describe(const Operation &op);

// A surface that records every operation; `onProcessEvents` stands in for
// window events arriving while a drawing lets them run.
class RecordingSurface final : public Surface {
public:
    void drawLine(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) override;
    void drawArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                 float aspect) override;
    void drawPoint(float x, float y) override;
    void clear() override;
    void setPenWidth(int pixels) override;
    void setPenColour(Rgb colour) override;
    void processEvents() override;

    std::vector<Operation> ops;
    std::function<void()> onProcessEvents;

    // The operations of a given kind, in order.
    std::vector<Operation> only(Operation::Kind kind) const;
    // Operations since the last clear, without the processEvents calls.
    std::vector<Operation> picture() const;
};
