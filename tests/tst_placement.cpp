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
};

void TestPlacement::placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("centred") << QRect(0, 0, 1024, 768) << QSize(632, 410) << QPoint(196, 179);
    QTest::newRow("odd room rounds down")
        << QRect(0, 0, 1025, 769) << QSize(632, 410) << QPoint(196, 179);
    QTest::newRow("exactly the screen") << QRect(0, 0, 640, 480) << QSize(640, 480) << QPoint(0, 0);
    QTest::newRow("below a top panel")
        << QRect(0, 28, 1024, 740) << QSize(632, 410) << QPoint(196, 193);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1280, 1024) << QSize(632, 410) << QPoint(2244, 307);
    QTest::newRow("screen to the left of the first")
        << QRect(-1280, -200, 1280, 1024) << QSize(632, 410) << QPoint(-956, 107);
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
    QCOMPARE(::placement(available, size), topLeft);
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
