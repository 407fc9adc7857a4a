#include "recordingsurface.h"

namespace {

Operation of(Operation::Kind kind) {
    Operation op;
    op.kind = kind;
    return op;
}

} // namespace

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) {
    Operation op = of(Operation::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    ops.push_back(op);
}

void RecordingSurface::drawArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                               float aspect) {
    Operation op = of(Operation::Arc);
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = radius;
    op.angles = angles;
    op.aspect = aspect;
    ops.push_back(op);
}

void RecordingSurface::drawPoint(float x, float y) {
    Operation op = of(Operation::Point);
    op.x1 = x;
    op.y1 = y;
    ops.push_back(op);
}

void RecordingSurface::clear() {
    ops.push_back(of(Operation::Clear));
}

void RecordingSurface::setPenWidth(int pixels) {
    Operation op = of(Operation::PenWidth);
    op.width = pixels;
    ops.push_back(op);
}

void RecordingSurface::setPenColour(Rgb colour) {
    Operation op = of(Operation::PenColour);
    op.colour = colour;
    ops.push_back(op);
}

void RecordingSurface::processEvents() {
    ops.push_back(of(Operation::ProcessEvents));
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
            result.clear();
        }
        if (op.kind != Operation::ProcessEvents) {
            result.push_back(op);
        }
    }
    return result;
}

QString describe(const Operation &op) {
    static const char *names[] = {"line", "arc", "point", "clear", "width", "colour", "events"};
    QString text = QString::fromLatin1(names[op.kind]);
    text += QStringLiteral(" (%1, %2, %3, %4) w%5 a%6")
                .arg(op.x1)
                .arg(op.y1)
                .arg(op.x2)
                .arg(op.y2)
                .arg(op.width)
                .arg(op.aspect);
    if (op.colour) {
        text +=
            QStringLiteral(" rgb(%1,%2,%3)").arg(op.colour->r).arg(op.colour->g).arg(op.colour->b);
    }
    if (op.angles) {
        text += QStringLiteral(" from %1 to %2").arg(op.angles->start).arg(op.angles->end);
    }
    return text;
}
