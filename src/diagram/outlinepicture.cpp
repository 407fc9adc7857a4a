// SPDX-License-Identifier: GPL-3.0-or-later
#include "outlinepicture.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cctype>
#include <cmath>
#include <optional>

namespace {

// The value of attribute `name` in the tag `tag` (the text between < and >).
std::optional<QByteArray> attribute(const QByteArray &tag, const char *name) {
    // The leading space and the trailing `="` make the match exact: asking for "d" does not find
    // "id", and asking for "stroke" does not find "stroke-width".
    const QByteArray key = QByteArray(" ") + name + "=\"";
    const qsizetype start = tag.indexOf(key);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype from = start + key.size();
    const qsizetype end = tag.indexOf('"', from);
    if (end < 0) {
        return std::nullopt;
    }
    return tag.mid(from, end - from);
}

std::optional<double> number(const QByteArray &text) {
    bool ok = false;
    // The whole text has to be a number: "12px" or an empty text gives nullopt rather than a
    // partial value.
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Absolute moves, lines and cubic curves, as titlegen writes them. Every
// number is read to the nearest double, as Qt SVG reads it.
std::optional<QPainterPath> pathFrom(const QByteArray &data) {
    QPainterPath path;
    // Qt SVG fills by the nonzero rule unless told otherwise.
    path.setFillRule(Qt::WindingFill);
    qsizetype at = 0;
    // Reads `count` numbers from the shared cursor `at` and leaves it just past the last one. An
    // exponent or a missing number ends in a text that does not convert, and so in nullopt.
    auto numbers = [&](int count) -> std::optional<QList<double>> {
        QList<double> values;
        for (int i = 0; i < count; ++i) {
            while (at < data.size() && (data[at] == ' ' || data[at] == ',')) {
                ++at;
            }
            const qsizetype start = at;
            // The cast matters because isdigit is undefined for a negative char, which a byte
            // above 127 may be.
            while (at < data.size() && (std::isdigit(static_cast<unsigned char>(data[at])) ||
                                        data[at] == '.' || data[at] == '-')) {
                ++at;
            }
            const auto value = number(data.mid(start, at - start));
            if (!value) {
                return std::nullopt;
            }
            values.append(*value);
        }
        return values;
    };
    while (at < data.size()) {
        const char command = data[at++];
        if (command == ' ') {
            continue;
        }
        // Each command letter takes exactly one set of numbers. Relative commands, closing "Z" and
        // a second set without its own letter, as in "M0 0 5 5", all refuse the path.
        const int count = command == 'C' ? 6 : command == 'M' || command == 'L' ? 2 : -1;
        if (count < 0) {
            return std::nullopt;
        }
        const auto v = numbers(count);
        if (!v) {
            return std::nullopt;
        }
        if (command == 'M') {
            path.moveTo((*v)[0], (*v)[1]);
        } else if (command == 'L') {
            path.lineTo((*v)[0], (*v)[1]);
        } else {
            path.cubicTo((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]);
        }
    }
    return path;
}

} // namespace

OutlinePicture::OutlinePicture(const QByteArray &svg) {
    // Shapes and size are gathered in locals, and the members are set only at the end, so an early
    // return leaves nothing half read.
    QList<Shape> read;
    std::optional<QSize> box;
    double dx = 0, dy = 0;
    for (qsizetype at = svg.indexOf('<'); at >= 0; at = svg.indexOf('<', at + 1)) {
        const qsizetype end = svg.indexOf('>', at);
        if (end < 0) {
            return;
        }
        const QByteArray tag = svg.mid(at, end - at);
        if (tag.startsWith("<svg ")) {
            // A missing viewBox splits into one empty piece and is refused by the size check
            // below. The origin has to be 0 0, since drawing only scales and never shifts by it.
            const QList<QByteArray> view = attribute(tag, "viewBox").value_or("").split(' ');
            if (view.size() != 4 || view[0] != "0" || view[1] != "0") {
                return;
            }
            const auto width = number(view[2]), height = number(view[3]);
            if (!width || !height || *width != std::floor(*width) ||
                *height != std::floor(*height)) {
                return;
            }
            box = QSize(int(*width), int(*height));
        } else if (tag.startsWith("<g ")) {
            const QByteArray move = attribute(tag, "transform").value_or("");
            if (!move.startsWith("translate(") || !move.endsWith(")")) {
                return;
            }
            // Ten characters are "translate(" and the eleventh is the closing bracket:
            // "translate(12 5)" has 15 characters, so 4 are taken, "12 5".
            const QList<QByteArray> by = move.mid(10, move.size() - 11).split(' ');
            const auto x = by.size() == 2 ? number(by[0]) : std::nullopt;
            const auto y = by.size() == 2 ? number(by[1]) : std::nullopt;
            if (!x || !y) {
                return;
            }
            dx = *x;
            dy = *y;
        } else if (tag.startsWith("</g")) {
            // Offsets do not nest: a group's translation replaces the one before, and any closing
            // group returns to zero.
            dx = dy = 0;
        } else if (tag.startsWith("<path ")) {
            Shape shape;
            shape.path = attribute(tag, "d").value_or("");
            shape.fill = attribute(tag, "fill").value_or("");
            shape.stroke = attribute(tag, "stroke").value_or("");
            shape.strokeWidth = attribute(tag, "stroke-width").value_or("");
            shape.roundJoin = attribute(tag, "stroke-linejoin").value_or("") == "round";
            shape.dx = dx;
            shape.dy = dy;
            // Everything rendition() later converts is tried here first, which is why it may
            // dereference the path and the stroke width unchecked. A fill is required; a stroke
            // may be absent, but one that is given needs a valid width.
            if (shape.path.isEmpty() || !pathFrom(shape.path) ||
                !QColor::isValidColor(QLatin1String(shape.fill)) ||
                (!shape.stroke.isEmpty() && (!QColor::isValidColor(QLatin1String(shape.stroke)) ||
                                             !number(shape.strokeWidth)))) {
                return;
            }
            read.append(shape);
        }
    }
    if (box && !read.isEmpty()) {
        logicalSize = *box;
        shapes = read;
    }
}

QSize OutlinePicture::renditionSize(double ratio) const {
    if (isNull()) {
        return {};
    }
    // Rounded up so that a partly covered last pixel is kept: 15 units at a ratio of 1.5 are 22.5
    // pixels, giving an image 23 wide.
    const QSizeF drawn = QSizeF(logicalSize) * ratio;
    return {int(std::ceil(drawn.width())), int(std::ceil(drawn.height()))};
}

QImage OutlinePicture::rendition(double ratio) const {
    if (isNull()) {
        return {};
    }
    const QSizeF drawn = QSizeF(logicalSize) * ratio;
    QImage image(renditionSize(ratio), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before shapes are blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The view box mapped onto the drawn rectangle, as Qt SVG maps it.
    painter.scale(drawn.width() / logicalSize.width(), drawn.height() / logicalSize.height());
    for (const Shape &shape : shapes) {
        // Saved and restored around each shape so that its translation does not add to the next
        // one's.
        painter.save();
        QTransform move;
        move.translate(shape.dx, shape.dy);
        // Combined with the scale already set, so the offset counts in view box units: 10 units at
        // a ratio of 2 move the shape 20 pixels.
        painter.setWorldTransform(move, true);
        const QPainterPath path = *pathFrom(shape.path);
        // The fill first, then the outline over it, each by itself.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QLatin1String(shape.fill)));
        painter.drawPath(path);
        if (!shape.stroke.isEmpty()) {
            QPen pen(QColor(QLatin1String(shape.stroke)), *number(shape.strokeWidth), Qt::SolidLine,
                     Qt::FlatCap, shape.roundJoin ? Qt::RoundJoin : Qt::SvgMiterJoin);
            // SVG's default miter limit, which differs from QPen's own default of 2.
            pen.setMiterLimit(4);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        painter.restore();
    }
    // Painting ends before the pixels are read for the conversion out of the premultiplied format.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
