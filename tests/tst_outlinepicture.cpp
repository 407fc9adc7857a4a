// SPDX-License-Identifier: GPL-3.0-or-later
// A title drawn at run time from its outlines holds the very pixels of the
// rendition that Qt SVG made from the same file (resources/make-renditions),
// at every ratio and in both languages; a file of another form draws nothing.
#include "outlinepicture.h"

#include <QFile>
#include <QTest>

namespace {

// A file that cannot be opened reads as no bytes, so a missing title shows up as a null picture in
// sameAsRendition().
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pixels that differ between two images of one size, as non-premultiplied
// colours (a clear pixel's colour counts too, as the PNG keeps it).
int differing(const QImage &a, const QImage &b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    // The loops follow the first image's size alone, so the caller compares the two sizes before
    // it asks for a count.
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            count += x.pixel(column, row) != y.pixel(column, row);
        }
    }
    return count;
}

// Set by the build as a string literal; the paths below add their own slash.
const QString resources = QStringLiteral(ECG_AXIS_RESOURCES);

// titlegen's own form, cut to one letter's shape.
const QByteArray oneLetter =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"10.00\" "
    "height=\"8.00\" viewBox=\"0 0 10.00 8.00\">\n"
    "<g transform=\"translate(0.50 0.50)\"><path fill=\"#808080\" "
    "d=\"M1.00 1.00L8.00 1.00C8.50 3.00 8.50 5.00 8.00 7.00L1.00 7.00L1.00 1.00\"/></g>\n"
    "<path fill=\"#ff0000\" stroke=\"#800000\" stroke-width=\"0.60\" stroke-linejoin=\"round\" "
    "d=\"M1.00 1.00L8.00 1.00C8.50 3.00 8.50 5.00 8.00 7.00L1.00 7.00L1.00 1.00\"/>\n"
    "</svg>\n";

} // namespace

class TestOutlinePicture : public QObject {
    Q_OBJECT

private slots:
    void sameAsRendition_data();
    void sameAsRendition();
    void otherFormsDrawNothing_data();
    void otherFormsDrawNothing();
};

// Six titles at five ratios make thirty rows, each named after its file and percentage so that a
// failure tells which PNG to look at.
void TestOutlinePicture::sameAsRendition_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("percent");
    for (const char *stem : {"about/title1", "about/title2", "about/title3", "about/en/title1",
                             "about/en/title2", "about/en/title3"}) {
        for (int percent : {100, 125, 150, 200, 300}) {
            QTest::addRow("%s at %d %%", stem, percent) << QString::fromLatin1(stem) << percent;
        }
    }
}

// Sizes are compared before pixels: a failed QCOMPARE leaves the function, so differing() meets
// only images of one size.
void TestOutlinePicture::sameAsRendition() {
    QFETCH(QString, stem);
    QFETCH(int, percent);
    const OutlinePicture picture(readFile(resources + '/' + stem + QStringLiteral(".svg")));
    QVERIFY(!picture.isNull());
    const QImage made(resources + '/' + stem + QStringLiteral("-%1.png").arg(percent));
    QVERIFY(!made.isNull());
    QCOMPARE(picture.size(), QImage(resources + '/' + stem + QStringLiteral("-100.png")).size());
    // Dividing by 100.0 keeps the fraction: 125 gives 1.25, where whole-number division would give
    // 1.
    const QImage drawn = picture.rendition(percent / 100.0);
    QCOMPARE(picture.renditionSize(percent / 100.0), made.size());
    QCOMPARE(drawn.size(), made.size());
    // No tolerance: a single pixel one shade off fails the row.
    QCOMPARE(differing(drawn, made), 0);
}

// Most rows change one detail of oneLetter, on a copy because replace() edits in place and changes
// every match.
void TestOutlinePicture::otherFormsDrawNothing_data() {
    QTest::addColumn<QByteArray>("svg");
    // otherFormsDrawNothing() knows this row by the start of its name, so a new name must still
    // begin with "titlegen", and no other row's may.
    QTest::newRow("titlegen's form, for comparison") << oneLetter;
    QTest::newRow("the marker, of gradients and circles")
        << readFile(resources + QStringLiteral("/marker.svg"));
    // From 1.00 1.00 this reaches the same point, 8.00 1.00, so only the way of writing it
    // differs, in both paths.
    QTest::newRow("a relative line") << QByteArray(oneLetter).replace("L8.00 1.00", "l7.00 0");
    QTest::newRow("a view box not at the origin")
        << QByteArray(oneLetter).replace("viewBox=\"0 0", "viewBox=\"1 0");
    // The closing quote keeps the match to the view box; the width attribute stays at 10.00.
    QTest::newRow("a view box of part pixels")
        << QByteArray(oneLetter).replace("10.00 8.00\"", "10.50 8.00\"");
    QTest::newRow("a group turned, not moved")
        << QByteArray(oneLetter).replace("translate(0.50 0.50)", "rotate(30)");
    QTest::newRow("a colour that is none") << QByteArray(oneLetter).replace("#808080", "#80808g");
    QTest::newRow("an outline without a width")
        << QByteArray(oneLetter).replace(" stroke-width=\"0.60\"", "");
    // What is left is the svg tag and the opened group, with no path at all.
    QTest::newRow("cut short") << oneLetter.left(oneLetter.indexOf("<path"));
    QTest::newRow("empty") << QByteArray();
}

void TestOutlinePicture::otherFormsDrawNothing() {
    QFETCH(QByteArray, svg);
    const OutlinePicture picture(svg);
    const bool titlegens = QByteArray(QTest::currentDataTag()).startsWith("titlegen");
    // The three ways of asking must agree: a null picture, a null image and an empty size go
    // together.
    QCOMPARE(picture.isNull(), !titlegens);
    QCOMPARE(picture.rendition(2).isNull(), !titlegens);
    QCOMPARE(picture.renditionSize(2).isEmpty(), !titlegens);
    if (titlegens) {
        QCOMPARE(picture.size(), QSize(10, 8));
        // 10 x 1.25 is 12.5, which becomes 13, while 8 x 1.25 is exactly 10.
        QCOMPARE(picture.renditionSize(1.25), QSize(13, 10));
    }
}

QTEST_MAIN(TestOutlinePicture)
#include "tst_outlinepicture.moc"
