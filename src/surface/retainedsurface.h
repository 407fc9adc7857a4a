// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "surface.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

// A Surface kept as an image at the view's device pixel ratio, so that whatever
// is drawn survives being covered or minimised until clear().
//
// Drawing goes through one painter that stays open across operations, and the
// view is repainted once shortly after a burst of drawing rather than after
// every operation: a chart drawing lets events run 250 times, and a repaint at
// each of them would cost far more than the drawing itself.
//
// Points skip the painter when they cover whole device pixels in an opaque pen:
// their pixels are set straight in the image, as the painter's fill would set
// them. The construction draws 10,000 points, and a painter fill costs many
// times more than the one pixel it sets. At a whole ratio every point does.
//
// The image itself is made on the first drawing; until then the view is
// filled with the background, pixel for pixel what the fresh image would show.
//
// The image is kept at the ratio it is shown at. When that changes (a browser
// zoom, a move to a denser screen), everything drawn since the last clear() is
// drawn again at the new ratio, so that the picture is the one a surface made
// at that ratio would hold, not the old one scaled. The operations are kept for
// that, up to a bound; past it the old picture is scaled instead.
class RetainedSurface final : public Surface {
public:
    // `corner` is where the surface's top-left corner lies in `shownIn`, the view.
    RetainedSurface(QWidget *shownIn, QPoint corner, QSize logicalSize, QColor backgroundColour,
                    QColor penColour);
    ~RetainedSurface() override;

    void drawLine(float x1, float y1, float x2, float y2, std::optional<Rgb> colour) override;
    void drawArc(float cx, float cy, float radius, std::optional<ArcAngles> angles,
                 float aspect) override;
    void drawPoint(float x, float y) override;
    void clear() override;
    void setPenWidth(int pixels) override;
    void setPenColour(Rgb colour) override;
    void processEvents() override;

    // Paints the part of the image that lies in `dirty` (view coordinates).
    void paint(QPainter &viewPainter, const QRect &dirty);
    // The same for each rectangle of a paint event's region: a parent's region
    // leaves out its opaque children, and an image clipped to such a region is
    // drawn span by span, which Qt spreads over a thread per processor core,
    // while within one rectangle it is a plain copy.
    void paint(QPainter &viewPainter, const QRegion &dirty);

    // Everything drawn so far, at device pixels.
    const QImage &image();

    int penWidth() const { return width; }
    QColor penColour() const { return pen; }

    // The logical pixels a point at (x, y) covers with the current pen width.
    QRectF pointBand(float x, float y) const;

    // Operations kept for drawing again at another ratio; past this many the
    // picture is scaled instead (about 2 MB of them: the construction draws
    // 10,000 points, each axis vector two operations).
    static constexpr std::size_t keptOperations = std::size_t(1) << 16;

private:
    struct Operation {
        enum class Kind : std::uint8_t { line, arc, ellipse, point };
        Kind kind;
        int width;        // the pen width it was drawn with
        QRgb ink;         // its colour
        float a, b, c, d; // line: both ends; arc: centre, radius, aspect; point: x, y
        ArcAngles angles; // arc only
    };

    QImage &canvas(); // the image, made on first use
    QPainter &painter();
    QRectF pixelBand(QPointF from, QPointF to) const;
    bool setWholeDevicePixels(const QRectF &logicalArea);
    bool setPointPixels(double left, double top);
    void finishDrawing();
    void touched(const QRectF &logicalArea);
    void touched(double left, double top, double right, double bottom);
    void repaintView();
    void keep(const Operation &operation);
    void followRatio(double shownAt);
    void setRatio(double deviceRatio);
    void strokeLine(float x1, float y1, float x2, float y2, const QColor &ink);
    void strokeArc(float cx, float cy, float radius, std::optional<ArcAngles> angles, float aspect);
    void setPoint(float x, float y);

    QWidget *view;
    QPoint origin;
    QColor background;
    QColor pen;
    std::optional<QRgb> penPixel; // the pen as an image pixel, when it is opaque
    int width = 1;
    double ratio = 1;       // the image's device pixel ratio
    int wholeRatio = 1;     // the ratio when it is a whole number, else 0
    QSize pictureSize;      // in logical pixels
    QSize deviceSize;       // in device pixels
    QColor backgroundPixel; // the background as the image holds it
    QImage retained;        // null until something is drawn on it
    std::unique_ptr<QPainter> open;
    struct Bounds {
        double left = 0, top = 0, right = 0, bottom = 0;
        int widestPen = 0;
        bool empty = true;
    } dirty; // drawn since the last repaint, in logical pixels
    QTimer repaintTimer;
    std::vector<Operation> kept; // drawn since the last clear()
    bool keptAll = true;         // false once they passed keptOperations
    bool redrawing = false;      // drawing them again: nothing to keep or repaint
};
