// SPDX-License-Identifier: GPL-3.0-or-later
#include "renditionfile.h"

#include <QImageReader>

#include <cmath>

namespace {

// Both functions below build the same file name from the stem and the ratio in rounded hundredths
// (1.25 gives 125), so the size reported belongs to the image read.
QString fileName(const QString &stem, double ratio) {
    return QStringLiteral("%1-%2.png").arg(stem).arg(std::lround(ratio * 100));
}

} // namespace

QImage readRendition(const QString &stem, double ratio) {
    return QImage(fileName(stem, ratio));
}

QSize renditionSize(const QString &stem, double ratio) {
    QImageReader reader(fileName(stem, ratio));
    return reader.canRead() ? reader.size() : QSize();
}
