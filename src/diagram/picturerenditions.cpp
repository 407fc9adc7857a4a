// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturerenditions.h"
#include "renditionfile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A ratio computed from a screen's dots per inch may miss 1.25 by a rounding
// error; that must not cost a jump to the next, larger rendition.
constexpr double tolerance = 1e-6;

std::size_t indexFor(double deviceRatio) {
    const auto &ratios = PictureRenditions::ratios;
    const auto at = std::find_if(ratios.begin(), ratios.end(),
                                 [&](double r) { return r >= deviceRatio - tolerance; });
    return at == ratios.end() ? ratios.size() - 1 : std::size_t(at - ratios.begin());
}

// Device pixels per logical pixel. On screen this is the widget's
// devicePixelRatioF(); it also covers grab() and render() into a denser image.
double density(const QPainter &painter) {
    const QTransform t = painter.deviceTransform();
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// The canvas a rendition at `ratio` needs: the picture's size at that ratio,
// rounded up to whole pixels.
QSize canvas(QSize logical, double ratio) {
    const QSizeF drawn = QSizeF(logical) * ratio;
    return {int(std::ceil(drawn.width() - tolerance)), int(std::ceil(drawn.height() - tolerance))};
}

} // namespace

PictureRenditions::PictureRenditions(QString pictureStem)
    : stem(std::move(pictureStem))
    , logicalSize(renditionSize(stem, ratios[0])) {}

double PictureRenditions::ratioFor(double deviceRatio) {
    return ratios[indexFor(deviceRatio)];
}

QImage PictureRenditions::rendition(double deviceRatio) const {
    const std::size_t index = indexFor(deviceRatio);
    QImage &image = loaded[index];
    if (image.isNull()) {
        image = readRendition(stem, ratios[index]);
        image.setDevicePixelRatio(ratios[index]);
    }
    return image;
}

bool PictureRenditions::isValid() const {
    if (logicalSize.isEmpty()) {
        return false;
    }
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        if (renditionSize(stem, ratios[i]) != canvas(logicalSize, ratios[i])) {
            return false;
        }
    }
    return true;
}

void PictureRenditions::paint(QPainter &painter, const QRectF &target) const {
    const QImage image = rendition(density(painter));
    const QRectF drawn(QPointF(), QSizeF(logicalSize) * image.devicePixelRatio());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image, drawn);
    painter.restore();
}
