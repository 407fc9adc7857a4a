// SPDX-License-Identifier: GPL-3.0-or-later
#include "outlinepicture.h"
#include "renditionfile.h"

#include <QFile>
#include <QImageReader>

#include <cmath>
#include <optional>

namespace {

QString fileName(const QString &stem, double ratio) {
    return QStringLiteral("%1-%2.png").arg(stem).arg(std::lround(ratio * 100));
}

// The picture's outlines, where the build carries them in place of the PNGs:
// a tenth of their bytes once the site's brotli has packed them.
std::optional<OutlinePicture> outlines(const QString &stem) {
    QFile file(stem + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return OutlinePicture(file.readAll());
}

} // namespace

QImage readRendition(const QString &stem, double ratio) {
    if (const auto picture = outlines(stem)) {
        return picture->rendition(ratio);
    }
    return QImage(fileName(stem, ratio));
}

QSize renditionSize(const QString &stem, double ratio) {
    if (const auto picture = outlines(stem)) {
        return picture->renditionSize(ratio);
    }
    QImageReader reader(fileName(stem, ratio));
    return reader.canRead() ? reader.size() : QSize();
}
