// SPDX-License-Identifier: GPL-3.0-or-later
// Renders whole numbers as the diagram's read-outs show them, one picture
// each, through the platform's own text engine: under Wine the real-display
// exercise reads the read-outs by these, since Wine's rasteriser hints the
// glyphs differently from FreeType on Linux.
// Usage: readoutglyphs FOLDER FROM TO, writing FOLDER/n<number>.png.

#include "uifont.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>

#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: readoutglyphs FOLDER FROM TO\n");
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
