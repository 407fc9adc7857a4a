// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void placementOn_data();
    void placementOn();
};

// The expected corner is the area's own corner plus half the room left over, or the area's corner
// itself along a direction where the size does not fit.
void TestPlacement::placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");

    // (1024 - 632) / 2 = 196 and (768 - 410) / 2 = 179.
    QTest::newRow("centred") << QRect(0, 0, 1024, 768) << QSize(632, 410) << QPoint(196, 179);
    // Half of 393 is 196.5 and half of 359 is 179.5; both lose the half.
    QTest::newRow("odd room rounds down")
        << QRect(0, 0, 1025, 769) << QSize(632, 410) << QPoint(196, 179);
    QTest::newRow("exactly the screen") << QRect(0, 0, 640, 480) << QSize(640, 480) << QPoint(0, 0);
    // The panel's height counts in: 28 + (740 - 410) / 2 = 193.
    QTest::newRow("below a top panel")
        << QRect(0, 28, 1024, 740) << QSize(632, 410) << QPoint(196, 193);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1280, 1024) << QSize(632, 410) << QPoint(2244, 307);
    // Negative origins are added like others: -1280 + 324 = -956 and -200 + 307 = 107.
    QTest::newRow("screen to the left of the first")
        << QRect(-1280, -200, 1280, 1024) << QSize(632, 410) << QPoint(-956, 107);
    // Each direction is settled alone: across, the left edge holds at 0, while down it is still
    // centred at 307.
    QTest::newRow("wider than the screen")
        << QRect(0, 0, 320, 1024) << QSize(632, 410) << QPoint(0, 307);
    QTest::newRow("taller than the screen")
        << QRect(0, 0, 1024, 240) << QSize(632, 410) << QPoint(196, 0);
    QTest::newRow("larger both ways (640 x 480 at scale 2)")
        << QRect(0, 0, 320, 240) << QSize(632, 410) << QPoint(0, 0);
    QTest::newRow("larger, below a top panel")
        << QRect(0, 14, 320, 226) << QSize(632, 410) << QPoint(0, 14);
    QTest::newRow("larger, on a screen to the left")
        << QRect(-320, 0, 320, 240) << QSize(632, 410) << QPoint(-320, 0);
}

void TestPlacement::placement() {
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, topLeft);
    // The leading colons reach the free function, which this slot's own name would otherwise hide.
    QCOMPARE(::placement(available, size), topLeft);
}

// The expected corner centres the size on the owner, then moves it into the available area.
void TestPlacement::placementOn_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");

    const QRect screen(0, 0, 1024, 768);
    // The main window's frame and the panel's under openbox.
    QTest::newRow("centred, the odd pixel right and below")
        << QRect(195, 169, 633, 429) << QSize(196, 204) << screen << QPoint(413, 281);
    QTest::newRow("even differences")
        << QRect(100, 100, 400, 300) << QSize(200, 100) << screen << QPoint(200, 200);
    // Half of 100 - 201 is -50.5, which must go down to -51 to give 49; division that cuts towards
    // zero would give 50.
    QTest::newRow("larger than the owner, rounded the same way")
        << QRect(100, 100, 100, 100) << QSize(201, 201) << screen << QPoint(49, 49);
    QTest::newRow("larger than the owner by an even number of pixels")
        << QRect(100, 100, 100, 100) << QSize(202, 204) << screen << QPoint(49, 48);
    // Centred it would start at 1000, 700; the last places that fit are 1024 - 200 = 824 and 768 -
    // 100 = 668.
    QTest::newRow("owner across the right and bottom edges")
        << QRect(900, 600, 400, 300) << QSize(200, 100) << screen << QPoint(824, 668);
    QTest::newRow("owner across the left and top edges")
        << QRect(-300, -200, 400, 300) << QSize(200, 100) << screen << QPoint(0, 0);
    // Centring gives 100 - 200 halved, or -50, for the top, so the panel's lower edge at 28 takes
    // over.
    QTest::newRow("below a top panel")
        << QRect(100, 0, 400, 100) << QSize(200, 200) << QRect(0, 28, 1024, 740) << QPoint(200, 28);
    QTest::newRow("owner on a second screen to the right")
        << QRect(2000, 100, 633, 429) << QSize(196, 204) << QRect(1920, 0, 1280, 1024)
        << QPoint(2218, 212);
    // Across, -1600 + 218 = -1382 is moved to the screen's edge at -1280; down, 100 + 112 = 212
    // already fits.
    QTest::newRow("owner on a screen to the left, across its left edge")
        << QRect(-1600, 100, 633, 429) << QSize(196, 204) << QRect(-1280, -200, 1280, 1024)
        << QPoint(-1280, 212);
    // Centred across it starts at 16, and fitting the right edge would need 320 - 400 = -80, so
    // the left edge must have the last word.
    QTest::newRow("larger than the free area keeps its top-left corner inside")
        << QRect(-100, -100, 632, 410) << QSize(400, 300) << QRect(0, 14, 320, 226)
        << QPoint(0, 14);
    // Only one place fits, so the owner's position has no say.
    QTest::newRow("exactly the free area")
        << QRect(500, 500, 100, 100) << QSize(320, 240) << QRect(0, 0, 320, 240) << QPoint(0, 0);
}

void TestPlacement::placementOn() {
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(::placementOn(owner, size, available), topLeft);
}

// Only rectangle arithmetic is tested, so no application object is made.
QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
