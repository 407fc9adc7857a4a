// SPDX-License-Identifier: GPL-3.0-or-later
// Letters the program's title as three SVG pictures of glyph outlines: red
// letters with a dark-red outline over a grey drop shadow, on a clear ground.
// Outlines, not text, so the pictures look the same without the font installed.
// The Russian title goes into the folder given, the English one into its en/.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

struct Line {
    const char *file;
    QString text;
    double width, height; // the picture's box in the window, logical pixels
};

struct Title {
    const char *folder; // under the folder given
    // Letters that stand highest and reach lowest in the title, a breve aside:
    // О and р in Russian, f and g in English. Every line is lettered at the size
    // at which they span its box within the margins and the shadow, so a line
    // stands as tall as its twin in the other language. Latin ascenders rise
    // above the capitals, so the English capitals come out a little smaller.
    QString reference;
    Line lines[3];
};

QFont lettering() {
    QFont font("Liberation Serif");
    font.setBold(true);
    font.setPixelSize(100);
    return font;
}

QPainterPath outline(const QString &text) {
    QPainterPath path;
    path.addText(0, 0, lettering(), text);
    return path;
}

QString number(double v) {
    return QString::number(v, 'f', 2);
}

// SVG path data, coordinates already in the picture's own units.
QString pathData(const QPainterPath &path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += "M" + number(e.x) + " " + number(e.y);
            break;
        case QPainterPath::LineToElement:
            d += "L" + number(e.x) + " " + number(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += "C" + number(e.x) + " " + number(e.y) + " " + number(c2.x) + " " + number(c2.y) +
                 " " + number(end.x) + " " + number(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

bool write(const QDir &folder, const QString &referenceGlyphs, const Line &line) {
    const QRectF reference = outline(referenceGlyphs).boundingRect();
    const double shadow = line.height * 0.07;
    const double stroke = line.height * 0.025;
    const double margin = stroke + 0.5;
    const double scale = (line.height - shadow - 2 * margin) / reference.height();

    QPainterPath path = outline(line.text);
    QRectF box = path.boundingRect();
    // A line squeezed into its box would be lettered smaller than the others:
    // the wording must change instead.
    if (box.width() * scale > line.width - shadow - 2 * margin) {
        std::fprintf(stderr, "titlegen: \"%s\" is too long for its box\n", qPrintable(line.text));
        return false;
    }
    QTransform place;
    place.translate((line.width - shadow - box.width() * scale) / 2,
                    margin - reference.top() * scale);
    place.scale(scale, scale);
    path = place.map(path);

    QFile file(folder.filePath(line.file));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "titlegen: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- " << line.text << " -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << number(line.width) << "\" height=\"" << number(line.height) << "\" viewBox=\"0 0 "
        << number(line.width) << " " << number(line.height) << "\">\n"
        << "<g transform=\"translate(" << number(shadow) << " " << number(shadow)
        << ")\"><path fill=\"#808080\" d=\"" << pathData(path) << "\"/></g>\n"
        << "<path fill=\"#ff0000\" stroke=\"#800000\" stroke-width=\"" << number(stroke)
        << "\" stroke-linejoin=\"round\" d=\"" << pathData(path) << "\"/>\n"
        << "</svg>\n";
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    if (QFontInfo(lettering()).family() != "Liberation Serif") {
        std::fprintf(stderr, "titlegen: Liberation Serif is not installed\n");
        return 1;
    }
    // Boxes of 5775 x 495, 5160 x 360 and 5640 x 360 twips.
    const Title titles[] = {
        {".",
         QStringLiteral("Орд"),
         {{"title1.svg", QStringLiteral("Определение положения"), 385, 33},
          {"title2.svg", QStringLiteral("электрической оси сердца"), 344, 24},
          {"title3.svg", QStringLiteral("по электрокардиограмме"), 376, 24}}},
        {"en",
         QStringLiteral("fg"),
         {{"title1.svg", QStringLiteral("Determining the Position"), 385, 33},
          {"title2.svg", QStringLiteral("of the Electrical Axis of the Heart"), 344, 24},
          {"title3.svg", QStringLiteral("from the Electrocardiogram"), 376, 24}}},
    };
    for (const Title &title : titles) {
        QDir dir(folder);
        if (!dir.mkpath(title.folder) || !dir.cd(title.folder)) {
            std::fprintf(stderr, "titlegen: cannot make %s\n", title.folder);
            return 1;
        }
        for (const Line &line : title.lines) {
            if (!write(dir, title.reference, line)) {
                return 1;
            }
        }
    }
    return 0;
}
