// SPDX-License-Identifier: GPL-3.0-or-later
// Renders one SVG picture into PNG renditions for the device pixel ratios the
// program picks from: rendergen picture.svg stem writes stem-100.png,
// stem-125.png, stem-150.png, stem-200.png and stem-300.png.
//
// Each rendition is the picture drawn at exactly its ratio, from the top-left
// corner, on a canvas rounded up to whole pixels: at 1.25 an 11-pixel marker
// covers 13.75 pixels of a 14-pixel canvas. The program draws that 13.75-pixel
// part into 11 logical pixels, one image pixel to one screen pixel, just as the
// SVG renderer drew the picture on such a screen before. The picture's own size
// must be whole logical pixels, so that the 1 rendition gives it exactly.

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace {

struct Ratio {
    double value;
    int percent; // in the file name
};

constexpr Ratio ratios[] = {{1, 100}, {1.25, 125}, {1.5, 150}, {2, 200}, {3, 300}};

// 96 dots per inch, whatever the machine's screen: nothing in the file depends on
// where it was made.
constexpr int dotsPerMetre = 3780;

QImage render(QSvgRenderer &svg, QSize logical, double ratio) {
    const QSizeF drawn = QSizeF(logical) * ratio;
    QImage image(int(std::ceil(drawn.width())), int(std::ceil(drawn.height())),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    // As the program's widgets painted the SVG: antialiased (the renderer turns
    // it on for itself as well).
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(), drawn));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool write(const QImage &image, const QString &fileName) {
    QImageWriter writer(fileName, "png");
    // Qt's PNG writer takes its zlib level from the quality, 0 being the
    // strongest; it writes no time or text chunk unless told to.
    writer.setQuality(0);
    return writer.write(image);
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rendergen picture.svg output-stem\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "rendergen: cannot read %s\n", argv[1]);
        return 1;
    }
    const QSizeF box = svg.viewBoxF().size();
    const QSize logical = box.toSize();
    if (QSizeF(logical) != box) {
        std::fprintf(stderr, "rendergen: %s is not a whole number of pixels\n", argv[1]);
        return 1;
    }
    const QString stem = QString::fromLocal8Bit(argv[2]);
    for (const Ratio &ratio : ratios) {
        const QString fileName = QStringLiteral("%1-%2.png").arg(stem).arg(ratio.percent);
        if (!write(render(svg, logical, ratio.value), fileName)) {
            std::fprintf(stderr, "rendergen: cannot write %s\n", qPrintable(fileName));
            return 1;
        }
    }
    return 0;
}
