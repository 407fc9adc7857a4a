// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline.h"

#include "pixels.h"

#include <cmath>

namespace {

// Renders one widget onto a clear image and compares the result, device pixel by device pixel,
// with the outline expected there. A box in twips becomes a rectangle of logical pixels, which the
// checks scale by the image's own ratio. Each check returns at the first mismatch with a message,
// so an empty string means success.
QString at(int x, int y) {
    return QStringLiteral(" at device pixel (%1, %2)").arg(x).arg(y);
}

// The device pixels of `painted` that any paint reached.
QRect reached(const QImage &painted) {
    return deviceBoundsOfPixels(painted, [](QColor c) { return c.alpha() != 0; });
}

QString rectText(QRect r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Alpha is left out, so a partly covered pixel can still match; callers test coverage on their
// own.
bool sameColour(QColor c, QColor colour) {
    return c.red() == colour.red() && c.green() == colour.green() && c.blue() == colour.blue();
}

} // namespace

QImage paintedAlone(QWidget *window, QWidget *element, double ratio) {
    const QSizeF device = QSizeF(window->size()) * ratio;
    // Rounds up so that a fractional last row or column has a place: 33 pixels at ratio 1.25 need
    // 41.25 rows and get 42.
    QImage image(QSize(int(std::ceil(device.width())), int(std::ceil(device.height()))),
                 QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the checks count any alpha above 0 as paint.
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the ground clear. pos() is relative to the parent, so
    // the element lands at its window position when it is a direct child of the window.
    element->render(&image, element->pos(), QRegion(), QWidget::DrawChildren);
    return image;
}

QRect outerPixels(const QRectF &box) {
    // floor, not a plain cast, because a cast would round negative positions towards zero: -1 twip
    // belongs to pixel -1.
    auto pixel = [](double t) { return int(std::floor(t / 15)); }; // 15 twips a pixel
    // The two-point QRect includes both corners, so a box from 0 to 150 twips gives pixels 0 to
    // 10, 11 wide.
    return QRect(QPoint(pixel(box.left()), pixel(box.top())),
                 QPoint(pixel(box.right()), pixel(box.bottom())));
}

QString frameProblems(const QImage &painted, QRect outer, int width, QColor colour) {
    const int r = int(painted.devicePixelRatio());
    if (r != painted.devicePixelRatio()) {
        return QStringLiteral("a frame is exact only at whole device pixel ratios");
    }
    const QRect device(outer.topLeft() * r, outer.size() * r);
    // With `width` 1 at ratio 2, a 20 by 20 device rectangle leaves a 16 by 16 inside.
    const QRect inner = device.adjusted(width * r, width * r, -width * r, -width * r);
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QColor c = painted.pixelColor(x, y);
            const bool frame = device.contains(x, y) && !inner.contains(x, y);
            if (frame && (c.alpha() != 255 || !sameColour(c, colour))) {
                return QStringLiteral("the frame is %1, not %2")
                           .arg(c.name(QColor::HexArgb), colour.name()) +
                       at(x, y);
            }
            // Covers the inside of the frame as well as everything around it.
            if (!frame && c.alpha() != 0) {
                return QStringLiteral("painted outside the frame") + at(x, y);
            }
        }
    }
    return {};
}

QString circleProblems(const QImage &painted, QRect outer, int width, QColor colour) {
    const double r = painted.devicePixelRatio();
    const QRect device(QPoint(int(outer.left() * r), int(outer.top() * r)),
                       QSize(int(outer.width() * r), int(outer.height() * r)));
    const QRect bounds = reached(painted);
    if (bounds != device) {
        return QStringLiteral("painted over %1, not %2").arg(rectText(bounds), rectText(device));
    }
    // The two device rows (and columns) either side of the middle, from each
    // side inwards.
    const int thick = int(width * r);
    // For a device rectangle from 0 that is 20 wide this is 10, so columns 9 and 10 straddle the
    // middle.
    const int midX = device.left() + device.width() / 2;
    const int midY = device.top() + device.height() / 2;
    struct Scan {
        QPoint from;
        QPoint step;
        QPoint across;
    };
    const Scan scans[] = {
        {QPoint(device.left(), midY - 1), QPoint(1, 0), QPoint(0, 1)},
        {QPoint(device.right(), midY - 1), QPoint(-1, 0), QPoint(0, 1)},
        {QPoint(midX - 1, device.top()), QPoint(0, 1), QPoint(1, 0)},
        {QPoint(midX - 1, device.bottom()), QPoint(0, -1), QPoint(1, 0)},
    };
    for (const Scan &scan : scans) {
        for (const QPoint start : {scan.from, scan.from + scan.across}) {
            // Goes two pixels past the stroke to catch one that is too thick: `width` 2 at ratio 2
            // wants pixels 0 to 3 covered and 4 and 5 not.
            for (int i = 0; i < thick + 2; ++i) {
                const QPoint p = start + i * scan.step;
                const QColor c = painted.pixelColor(p);
                const bool covered = c.alpha() >= 128;
                if (covered != (i < thick)) {
                    return QStringLiteral("%1 covered, %2 pixels in from the edge")
                               .arg(covered ? "" : "not ")
                               .arg(i) +
                           at(p.x(), p.y());
                }
                if (covered && !sameColour(c, colour)) {
                    return QStringLiteral("the outline is %1, not %2")
                               .arg(c.name(QColor::HexArgb), colour.name()) +
                           at(p.x(), p.y());
                }
            }
        }
    }
    if (painted.pixelColor(device.center()).alpha() != 0) {
        return QStringLiteral("the inside is painted");
    }
    return {};
}
