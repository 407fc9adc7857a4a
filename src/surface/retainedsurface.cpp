// SPDX-License-Identifier: GPL-3.0-or-later
#include "retainedsurface.h"

#include "twips.h"
#include "uppervectorstate.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The pixel an opaque colour sets in a Format_RGB32 image, as the painter's
// fill computes it; none for a colour that blends with what lies beneath.
std::optional<QRgb> opaquePixel(const QColor &colour) {
    if (!colour.isValid() || colour.alpha() != 255) {
        return std::nullopt;
    }
    return colour.rgba64().toArgb32();
}

// The colour a Format_RGB32 image holds once filled with `colour`: filling
// the view with it sets the pixels that image would.
QColor heldInImage(const QColor &colour) {
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(colour);
    return QColor::fromRgb(one.pixel(0, 0));
}

bool whole(double v) {
    return std::trunc(v) == v;
}

// Device pixels per logical pixel of what a painter paints on: the view's
// ratio on screen, and that of the image a grab() or render() paints into.
double density(const QPainter &painter) {
    const QTransform t = painter.deviceTransform();
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Short enough to feel immediate, long enough for a whole chart drawing to
// finish first, so that the view shows complete pictures.
constexpr int repaintDelayMs = 4;

// The logical pixel that holds a coordinate. A coordinate a rounding error
// short of a pixel's edge (a sum handed over in single precision) counts as on
// the edge, so that the two ends of a join land on the same pixel.
double pixelOf(double t) {
    return std::floor(twips::toPixels(t) + 1.0 / 1024);
}

// Every primitive maps a point to the middle of the pixel that holds it, as the
// whole-pixel bands of straight lines do: the ends of slants and arcs then meet
// the lines they join on the same pixel, and strokes of odd width are centred
// on whole pixels.
QPointF pixelCentre(double x, double y) {
    return {pixelOf(x) + 0.5, pixelOf(y) + 0.5};
}

// Counter-clockwise on screen from start to end, whichever is the larger.
double counterClockwiseSweep(double start, double end) {
    const double turn = 2 * std::numbers::pi;
    double sweep = std::fmod(end - start, turn);
    if (sweep < 0) {
        sweep += turn;
    }
    // Angles a whole number of turns apart: the whole ellipse, not nothing.
    return sweep == 0 && end != start ? turn : sweep;
}

} // namespace

// The whole pixels that a pen of the current width covers along the segment
// from `from` to `to` (twips, one of them axis-aligned): the pixel that holds
// each coordinate, widened to the pen width around it.
QRectF RetainedSurface::pixelBand(QPointF from, QPointF to) const {
    const double before = (width - 1) / 2;
    const double left = pixelOf(from.x()) - before;
    const double top = pixelOf(from.y()) - before;
    const double right = pixelOf(to.x()) - before + width;
    const double bottom = pixelOf(to.y()) - before + width;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

RetainedSurface::RetainedSurface(QWidget *shownIn, QPoint corner, QSize logicalSize,
                                 QColor backgroundColour, QColor penColour)
    : view(shownIn)
    , origin(corner)
    , background(backgroundColour)
    , pen(penColour)
    , penPixel(opaquePixel(penColour))
    , pictureSize(logicalSize)
    , backgroundPixel(heldInImage(backgroundColour)) {
    setRatio(shownIn->devicePixelRatioF());
    repaintTimer.setSingleShot(true);
    repaintTimer.setTimerType(Qt::PreciseTimer);
    repaintTimer.setInterval(repaintDelayMs);
    QObject::connect(&repaintTimer, &QTimer::timeout, view, [this] { repaintView(); });
}

RetainedSurface::~RetainedSurface() = default;

void RetainedSurface::setRatio(double deviceRatio) {
    ratio = deviceRatio;
    wholeRatio = whole(ratio) && ratio >= 1 ? static_cast<int>(ratio) : 0;
    deviceSize = pictureSize * ratio;
}

void RetainedSurface::keep(const Operation &operation) {
    if (redrawing || !keptAll) {
        return;
    }
    if (kept.size() == keptOperations) {
        keptAll = false;
        kept = {};
        return;
    }
    kept.push_back(operation);
}

// Draws everything again at the ratio the view is now shown at, with the pen
// each operation had.
void RetainedSurface::followRatio(double shownAt) {
    if (std::abs(shownAt - ratio) < 1e-6) {
        return;
    }
    finishDrawing();
    const QImage before = std::exchange(retained, QImage());
    setRatio(shownAt);
    if (before.isNull()) {
        return;
    }
    if (!keptAll) {
        QPainter scaled(&canvas());
        scaled.setRenderHint(QPainter::SmoothPixmapTransform);
        scaled.drawImage(QRectF(QPointF(0, 0), QSizeF(pictureSize)), before);
        return;
    }
    const int keptWidth = width;
    const QColor keptPen = pen;
    redrawing = true;
    canvas();
    for (const Operation &o : kept) {
        width = o.width;
        pen = QColor::fromRgba(o.ink);
        penPixel = opaquePixel(pen);
        switch (o.kind) {
        case Operation::Kind::line:
            strokeLine(o.a, o.b, o.c, o.d, pen);
            break;
        case Operation::Kind::arc:
            strokeArc(o.a, o.b, o.c, o.angles, o.d);
            break;
        case Operation::Kind::ellipse:
            strokeArc(o.a, o.b, o.c, std::nullopt, o.d);
            break;
        case Operation::Kind::point:
            setPoint(o.a, o.b);
            break;
        }
    }
    finishDrawing();
    redrawing = false;
    width = keptWidth;
    pen = keptPen;
    penPixel = opaquePixel(pen);
}

QImage &RetainedSurface::canvas() {
    if (retained.isNull()) {
        retained = QImage(deviceSize, QImage::Format_RGB32);
        retained.setDevicePixelRatio(ratio);
        retained.fill(background);
    }
    return retained;
}

QPainter &RetainedSurface::painter() {
    if (!open) {
        open = std::make_unique<QPainter>(&canvas());
    }
    return *open;
}

void RetainedSurface::finishDrawing() {
    open.reset();
}

void RetainedSurface::touched(const QRectF &logicalArea) {
    touched(logicalArea.left(), logicalArea.top(), logicalArea.right(), logicalArea.bottom());
}

void RetainedSurface::touched(double left, double top, double right, double bottom) {
    if (redrawing) {
        return; // the view is being painted whole at its new ratio
    }
    // Plain bounds rather than QRect unions: the construction touches 10,000 dots.
    if (dirty.empty) {
        dirty = {left, top, right, bottom, width, false};
        repaintTimer.start();
        return;
    }
    dirty.left = std::min(dirty.left, left);
    dirty.top = std::min(dirty.top, top);
    dirty.right = std::max(dirty.right, right);
    dirty.bottom = std::max(dirty.bottom, bottom);
    dirty.widestPen = std::max(dirty.widestPen, width);
}

void RetainedSurface::repaintView() {
    // Antialiased edges and wide pens reach a little beyond the geometry.
    const int margin = dirty.widestPen + 2;
    const QRect area = QRectF(QPointF(dirty.left, dirty.top), QPointF(dirty.right, dirty.bottom))
                           .toAlignedRect()
                           .adjusted(-margin, -margin, margin, margin);
    view->update(area.translated(origin));
    dirty = {};
}

void RetainedSurface::drawLine(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) {
    const QColor ink = colour ? toQColor(*colour) : pen;
    keep({Operation::Kind::line, width, ink.rgba(), x1, y1, x2, y2, {}});
    strokeLine(x1, y1, x2, y2, ink);
}

void RetainedSurface::strokeLine(float x1, float y1, float x2, float y2, const QColor &ink) {
    if (x1 == x2 || y1 == y2) {
        // Grid lines and baselines cover whole pixels, so they stay crisp at any
        // device pixel ratio.
        const QRectF band = pixelBand(QPointF(std::min(x1, x2), std::min(y1, y2)),
                                      QPointF(std::max(x1, x2), std::max(y1, y2)));
        painter().fillRect(band, ink);
        touched(band);
        return;
    }
    const QPointF from = pixelCentre(x1, y1);
    const QPointF to = pixelCentre(x2, y2);
    QPainter &p = painter();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    touched(QRectF(from, to).normalized());
}

void RetainedSurface::drawArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                              float aspect) {
    keep({angles ? Operation::Kind::arc : Operation::Kind::ellipse, width, pen.rgba(), cx, cy,
          radius, aspect, angles.value_or(ArcAngles{})});
    strokeArc(cx, cy, radius, angles, aspect);
}

void RetainedSurface::strokeArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                                float aspect) {
    double rx = radius;
    double ry = radius;
    if (aspect < 1) {
        ry = static_cast<double>(radius) * aspect;
    } else if (aspect > 1) {
        rx = static_cast<double>(radius) / aspect;
    }
    // The ends of the horizontal diameter, where the tracing's waves join their
    // baseline, and the centre line take the pixels that hold them, as points
    // do; the vertical radius keeps its length.
    const QPointF left = pixelCentre(cx - rx, cy);
    const QPointF right = pixelCentre(cx + rx, cy);
    const double ryPixels = twips::toPixels(ry);
    const QRectF box(QPointF(left.x(), left.y() - ryPixels),
                     QPointF(right.x(), left.y() + ryPixels));

    QPainter &p = painter();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(pen, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    if (angles) {
        QPainterPath arc;
        arc.arcMoveTo(box, degrees(angles->start));
        arc.arcTo(box, degrees(angles->start),
                  degrees(counterClockwiseSweep(angles->start, angles->end)));
        p.drawPath(arc);
    } else {
        p.drawEllipse(box);
    }
    touched(box);
}

// As pixelBand(p, p), with each coordinate's pixel found once.
QRectF RetainedSurface::pointBand(float x, float y) const {
    const double before = (width - 1) / 2;
    const double left = pixelOf(x) - before;
    const double top = pixelOf(y) - before;
    return QRectF(QPointF(left, top), QPointF(left + width, top + width));
}

// What the painter's fill does for an opaque colour and a rectangle on whole
// device pixels, antialiased or not: every pixel inside, clipped to the image,
// takes the colour. False, with nothing drawn, when the rectangle falls between
// device pixels (a ratio such as 1.25) or the pen is not opaque.
bool RetainedSurface::setWholeDevicePixels(const QRectF &logicalArea) {
    if (!penPixel) {
        return false;
    }
    const double left = logicalArea.left() * ratio;
    const double top = logicalArea.top() * ratio;
    const double right = logicalArea.right() * ratio;
    const double bottom = logicalArea.bottom() * ratio;
    if (!whole(left) || !whole(top) || !whole(right) || !whole(bottom)) {
        return false;
    }
    auto clamped = [](double v, int end) {
        return static_cast<int>(std::clamp(v, 0.0, double(end)));
    };
    const int x0 = clamped(left, deviceSize.width());
    const int x1 = clamped(right, deviceSize.width());
    const int y0 = clamped(top, deviceSize.height());
    const int y1 = clamped(bottom, deviceSize.height());
    QImage &image = canvas();
    for (int y = y0; y < y1; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + x0, line + x1, *penPixel);
    }
    return true;
}

// The band of a point at a whole ratio, which always lies on whole device
// pixels: the pen's pixels set straight, clipped to the image, with none of
// the general test's checks. False, with nothing drawn, for a coordinate that
// is not a number, which the painter is left to refuse.
bool RetainedSurface::setPointPixels(double left, double top) {
    if (std::isnan(left) || std::isnan(top)) {
        return false;
    }
    const double logicalWidth = pictureSize.width();
    const double logicalHeight = pictureSize.height();
    const int x0 = static_cast<int>(std::clamp(left, 0.0, logicalWidth)) * wholeRatio;
    const int x1 = static_cast<int>(std::clamp(left + width, 0.0, logicalWidth)) * wholeRatio;
    const int y0 = static_cast<int>(std::clamp(top, 0.0, logicalHeight)) * wholeRatio;
    const int y1 = static_cast<int>(std::clamp(top + width, 0.0, logicalHeight)) * wholeRatio;
    if (x0 == x1 || y0 == y1) {
        return true;
    }
    QImage &image = canvas();
    const qsizetype stride = image.bytesPerLine();
    uchar *row = image.bits() + y0 * stride;
    for (int y = y0; y < y1; ++y, row += stride) {
        QRgb *line = reinterpret_cast<QRgb *>(row);
        std::fill(line + x0, line + x1, *penPixel);
    }
    return true;
}

void RetainedSurface::drawPoint(float x, float y) {
    keep({Operation::Kind::point, width, pen.rgba(), x, y, 0, 0, {}});
    setPoint(x, y);
}

void RetainedSurface::setPoint(float x, float y) {
    // The arithmetic below would otherwise run at a fraction of its speed
    // after an image copy, as the construction's points follow the repaint.
    forgetUpperVectorState();
    if (penPixel && wholeRatio > 0) {
        // pointBand's corner, without building the rectangle.
        const double before = (width - 1) / 2;
        const double left = pixelOf(x) - before;
        const double top = pixelOf(y) - before;
        if (setPointPixels(left, top)) {
            touched(left, top, left + width, top + width);
            return;
        }
    }
    const QRectF dot = pointBand(x, y);
    if (!setWholeDevicePixels(dot)) {
        painter().fillRect(dot, pen);
    }
    touched(dot);
}

void RetainedSurface::clear() {
    finishDrawing();
    kept.clear();
    keptAll = true;
    if (!retained.isNull()) {
        retained.fill(background);
    }
    touched(QRectF(QPointF(0, 0), QSizeF(pictureSize)));
}

void RetainedSurface::setPenWidth(int pixels) {
    width = pixels;
}

void RetainedSurface::setPenColour(Rgb colour) {
    pen = toQColor(colour);
    penPixel = opaquePixel(pen);
}

void RetainedSurface::processEvents() {
    QCoreApplication::processEvents();
}

void RetainedSurface::paint(QPainter &viewPainter, const QRect &area) {
    followRatio(density(viewPainter));
    finishDrawing();
    const QRect source = area.translated(-origin) & QRect(QPoint(0, 0), pictureSize);
    if (source.isEmpty()) {
        return;
    }
    if (retained.isNull()) {
        // Nothing drawn yet: until the first drawing the picture is all
        // background, and the main window's own area would otherwise cost
        // start-up a megabyte written (and page-faulted) for nothing.
        viewPainter.fillRect(source.translated(origin), backgroundPixel);
        return;
    }
    // The whole image, clipped to the area: a part of it drawn on its own lands
    // on other device pixels than the whole does where the ratio is not whole.
    viewPainter.save();
    viewPainter.setClipRect(source.translated(origin), Qt::IntersectClip);
    viewPainter.drawImage(QPointF(origin), retained);
    viewPainter.restore();
}

void RetainedSurface::paint(QPainter &viewPainter, const QRegion &area) {
    for (const QRect &part : area) {
        paint(viewPainter, part);
    }
}

const QImage &RetainedSurface::image() {
    finishDrawing();
    return canvas();
}
