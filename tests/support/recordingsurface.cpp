// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingsurface.h"

// Turns drawing calls into plain values that tests can compare. The surface builds its records
// with the same functions a test uses for its expectations, so equal calls give equal operations,
// and fields a kind doesn't use keep their defaults on both sides. Calls are appended in order to
// one list, from which the queries return filtered copies.
Operation Operation::of(Kind kind) {
    Operation op;
    op.kind = kind;
    return op;
}

Operation Operation::line(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) {
    Operation op = of(Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    return op;
}

Operation Operation::arc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                         float aspect) {
    Operation op = of(Arc);
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = radius;
    op.angles = angles;
    op.aspect = aspect;
    return op;
}

Operation Operation::point(float x, float y) {
    Operation op = of(Point);
    op.x1 = x;
    op.y1 = y;
    return op;
}

Operation Operation::penWidth(int pixels) {
    Operation op = of(PenWidth);
    op.width = pixels;
    return op;
}

Operation Operation::penColour(Rgb colour) {
    Operation op = of(PenColour);
    op.colour = colour;
    return op;
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) {
    ops.push_back(Operation::line(x1, y1, x2, y2, colour));
}

void RecordingSurface::drawArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                               float aspect) {
    ops.push_back(Operation::arc(cx, cy, radius, angles, aspect));
}

void RecordingSurface::drawPoint(float x, float y) {
    ops.push_back(Operation::point(x, y));
}

void RecordingSurface::clear() {
    ops.push_back(Operation::of(Operation::Clear));
}

void RecordingSurface::setPenWidth(int pixels) {
    ops.push_back(Operation::penWidth(pixels));
}

void RecordingSurface::setPenColour(Rgb colour) {
    ops.push_back(Operation::penColour(colour));
}

void RecordingSurface::processEvents() {
    // Recorded before the callback runs, so anything the callback draws on this surface comes
    // after it in the list.
    ops.push_back(Operation::of(Operation::ProcessEvents));
    // Calling an empty std::function throws, so a test that needs no events can leave it unset.
    if (onProcessEvents) {
        onProcessEvents();
    }
}

std::vector<Operation> RecordingSurface::only(Operation::Kind kind) const {
    std::vector<Operation> result;
    for (const Operation &op : ops) {
        if (op.kind == kind) {
            result.push_back(op);
        }
    }
    return result;
}

std::vector<Operation> RecordingSurface::picture() const {
    std::vector<Operation> result;
    for (const Operation &op : ops) {
        if (op.kind == Operation::Clear) {
            // Pen settings made before the clear go too. The clear itself is then added below, so
            // line, clear, width, events, point gives clear, width, point.
            result.clear();
        }
        if (op.kind != Operation::ProcessEvents) {
            result.push_back(op);
        }
    }
    return result;
}

QString describe(const Operation &op) {
    // Indexed by Kind, so the order must match the enum; a new kind needs its name at the same
    // place.
    static const char *names[] = {"line", "arc", "point", "clear", "width", "colour", "events"};
    QString text = QString::fromLatin1(names[op.kind]);
    // Prints the numbers for every kind, unused ones as their defaults: a pen width of 3 reads
    // "width (0, 0, 0, 0) w3 a0". Floats show six significant digits, so two unequal operations
    // can read the same.
    text += QStringLiteral(" (%1, %2, %3, %4) w%5 a%6")
                .arg(op.x1)
                .arg(op.y1)
                .arg(op.x2)
                .arg(op.y2)
                .arg(op.width)
                .arg(op.aspect);
    // An absent colour adds nothing, which tells it apart from black, shown as rgb(0,0,0).
    if (op.colour) {
        text +=
            QStringLiteral(" rgb(%1,%2,%3)").arg(op.colour->r).arg(op.colour->g).arg(op.colour->b);
    }
    if (op.angles) {
        text += QStringLiteral(" from %1 to %2").arg(op.angles->start).arg(op.angles->end);
    }
    return text;
}
