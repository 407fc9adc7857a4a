// SPDX-License-Identifier: GPL-3.0-or-later
#include "screendepth.h"

#include <QTest>

class TestScreenDepth : public QObject {
    Q_OBJECT

private slots:
    void leastDepthIsFifteenBits_data();
    void leastDepthIsFifteenBits();
};

void TestScreenDepth::leastDepthIsFifteenBits_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("accepted");
    // Qt's X11 windows have a pixel format from 15 bits up (5 bits each of
    // red, green and blue), none below.
    QTest::newRow("monochrome, 1 bit") << 1 << false;
    QTest::newRow("256 colours, 8 bits") << 8 << false;
    QTest::newRow("one bit short, 14") << 14 << false;
    QTest::newRow("the least, 15 (5-5-5)") << 15 << true;
    QTest::newRow("16 (5-6-5)") << 16 << true;
    QTest::newRow("true colour, 24") << 24 << true;
    QTest::newRow("deep colour, 30") << 30 << true;
    QTest::newRow("with alpha, 32") << 32 << true;
}

void TestScreenDepth::leastDepthIsFifteenBits() {
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    QCOMPARE(deepEnough(depth), accepted);
}

QTEST_GUILESS_MAIN(TestScreenDepth)
#include "tst_screendepth.moc"
