// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixels.h"

#include <cmath>

namespace {

// The device pixels under a rectangle of logical pixels, within the image.
QRect devicePixels(const QImage &image, QRect box) {
    const qreal r = image.devicePixelRatio();
    // Position and size are each cut to whole pixels: at ratio 1.25, a box at 1 that is 3 wide
    // starts at 1 and stays 3 wide, from 3.75.
    const QRect device(QPoint(int(box.left() * r), int(box.top() * r)),
                       QSize(int(box.width() * r), int(box.height() * r)));
    // Clipping keeps the scan from reading outside the image; a box wholly outside becomes empty
    // and matches nothing.
    return device & image.rect();
}

// Calls `seen` with each device pixel of `device` that passes `test`, in rows,
// until it returns false.
template <typename Seen>
void scan(const QImage &image, QRect device, const ColourTest &test, Seen seen) {
    // bottom() and right() are the last pixels inside, hence <=. An empty rectangle has them
    // before top() and left(), so neither loop body runs.
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (test(image.pixelColor(x, y)) && !seen(x, y)) {
                return;
            }
        }
    }
}

int count(const QImage &image, QRect device, const ColourTest &test) {
    int n = 0;
    scan(image, device, test, [&n](int, int) {
        ++n;
        return true;
    });
    return n;
}

bool any(const QImage &image, QRect device, const ColourTest &test) {
    bool found = false;
    scan(image, device, test, [&found](int, int) {
        found = true;
        // Stops the scan at the first match, where count() returns true to see them all.
        return false;
    });
    return found;
}

} // namespace

int countPixels(const QImage &image, const ColourTest &test) {
    // rect() is already in device pixels, so it needs no scaling.
    return count(image, image.rect(), test);
}

int countPixels(const QImage &image, QRect box, const ColourTest &test) {
    return count(image, devicePixels(image, box), test);
}

bool anyPixel(const QImage &image, const ColourTest &test) {
    return any(image, image.rect(), test);
}

bool anyPixel(const QImage &image, QRect box, const ColourTest &test) {
    return any(image, devicePixels(image, box), test);
}

QRect deviceBoundsOfPixels(const QImage &image, const ColourTest &test) {
    QRect device;
    scan(image, image.rect(), test, [&device](int x, int y) {
        // Uniting with the null starting rectangle gives just the pixel, so the first match sets
        // the bounds and later ones widen them.
        device |= QRect(x, y, 1, 1);
        return true;
    });
    return device;
}

QRect boundsOfPixels(const QImage &image, const ColourTest &test) {
    const QRect device = deviceBoundsOfPixels(image, test);
    const qreal r = image.devicePixelRatio();
    return QRect(int(device.left() / r), int(device.top() / r), int(std::ceil(device.width() / r)),
                 int(std::ceil(device.height() / r)));
}

QColor colourAt(const QImage &image, QPoint at) {
    const qreal r = image.devicePixelRatio();
    // At ratio 3, logical pixel 3 covers device pixels 9 to 11, and 9 + 1.5 is cut to 10, the
    // middle one.
    return image.pixelColor(int(at.x() * r + r / 2), int(at.y() * r + r / 2));
}

bool nearColour(QColor got, QColor expected, int tolerance) {
    // The limit itself passes: with a tolerance of 8, 247 is near 255 and 246 is not.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(got.red(), expected.red()) && near(got.green(), expected.green()) &&
           near(got.blue(), expected.blue());
}
