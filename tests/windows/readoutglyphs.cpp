// SPDX-License-Identifier: GPL-3.0-or-later
// Renders whole numbers as the diagram's read-outs show them, one picture
// each, through the platform's own text engine: the exercise reads the
// read-outs by these, since each platform's rasteriser sets the glyphs a
// little differently (Wine hints them its own way).
// Usage: readoutglyphs FOLDER FROM TO [unhinted], writing FOLDER/n<number>.png.
// With "unhinted" the glyphs are set as Qt sets them in the browser, where
// its FreeType neither hints them nor rounds their places to whole pixels:
// one picture for each quarter pixel the text may start at across and down,
// FOLDER/n<number>-<X><Y>.png.

#include "uifont.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include <cstdio>

namespace {

constexpr int quarters = 4;

bool saveUnhinted(const QDir &folder, const QFont &readoutFont, int number) {
    QFont font = readoutFont;
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const QString text = QString::number(number);
    const QSize size(static_cast<int>(metrics.horizontalAdvance(text)) + 6,
                     static_cast<int>(metrics.height()) + 6);
    for (int x = 0; x < quarters; ++x) {
        for (int y = 0; y < quarters; ++y) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(
                QPointF(2.0 + x / double(quarters), 2.0 + metrics.ascent() + y / double(quarters)),
                text);
            painter.end();
            const QString file =
                folder.filePath(QStringLiteral("n%1-%2%3.png").arg(number).arg(x).arg(y));
            if (!image.save(file)) {
                std::fprintf(stderr, "readoutglyphs: cannot write %s\n", qPrintable(file));
                return false;
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const bool unhinted = argc == 5 && QByteArray(argv[4]) == "unhinted";
    if (argc != 4 && !unhinted) {
        std::fprintf(stderr, "usage: readoutglyphs FOLDER FROM TO [unhinted]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int from = QByteArray(argv[2]).toInt();
    const int to = QByteArray(argv[3]).toInt();

    QLabel label;
    label.setFont(uiFont(QStringLiteral("Times New Roman"), 9.75, true));
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    for (int n = from; n <= to; ++n) {
        if (unhinted) {
            if (!saveUnhinted(folder, label.font(), n))
                return 1;
            continue;
        }
        label.setText(QString::number(n));
        label.adjustSize();
        const QString file = folder.filePath(QStringLiteral("n%1.png").arg(n));
        if (!label.grab().save(file)) {
            std::fprintf(stderr, "readoutglyphs: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
