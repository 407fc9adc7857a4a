// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace {

// The start of a length centred in `space`, or the start of `space` when it
// does not fit.
int start(int spaceStart, int space, int length) {
    return spaceStart + std::max(0, (space - length) / 2);
}

} // namespace

QPoint placement(const QRect &available, const QSize &size) {
    return {start(available.left(), available.width(), size.width()),
            start(available.top(), available.height(), size.height())};
}

void placeOnPrimaryScreen(QWidget &window, QSize outerSize) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        window.move(placement(screen->availableGeometry(), outerSize));
    }
}
