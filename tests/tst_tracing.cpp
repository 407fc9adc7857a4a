// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockrandomsource.h"
#include "expectedlayout.h"
#include "recordingsurface.h"
#include "scriptedrandom.h"
#include "tracing.h"
#include "wavefactors.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <deque>
#include <random>

namespace {

// The chart as its layout states it: values the grid tests check, so taken
// from the tests' own figures rather than from the program.
const float chartWidth = float(expectedLayout::number("chart.width_twips"));
const float chartHeight = float(expectedLayout::number("chart.height_twips"));
const Rgb gridColour = [] {
    const QColor c = expectedLayout::colour("chart.grid");
    return Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}();

// The trace's own operations: everything but the grid, the pen and the events.
std::vector<Operation> traceOf(const RecordingSurface &s) {
    std::vector<Operation> trace;
    for (const Operation &op : s.picture()) {
        const bool gridLine = op.kind == Operation::Line && op.colour == gridColour;
        if ((op.kind == Operation::Line || op.kind == Operation::Arc) && !gridLine) {
            trace.push_back(op);
        }
    }
    return trace;
}

Operation line(float x1, float y1, float x2, float y2) {
    return Operation::line(x1, y1, x2, y2);
}

// Both waves are upper half ellipses.
Operation arc(float cx, float cy, float radius, float aspect) {
    return Operation::arc(cx, cy, radius, ArcAngles{0.0f, 3.1415f}, aspect);
}

// Compares to one decimal, as the worked example gives its coordinates.
bool near(const Operation &a, const Operation &b) {
    auto close = [](float u, float v) { return std::abs(u - v) < 0.05f; };
    return a.kind == b.kind && close(a.x1, b.x1) && close(a.y1, b.y1) && close(a.x2, b.x2) &&
           close(a.y2, b.y2) && a.aspect == b.aspect && a.angles == b.angles &&
           a.colour == b.colour;
}

// Uniform draws from a fixed seed, for long runs of new tracings.
class SeededRandom final : public RandomSource {
public:
    void reseed() override {}
    float next() override { return std::uniform_real_distribution<float>(0, 1)(engine); }

private:
    std::mt19937 engine{20260101};
};

// The state a new window starts from.
TracingState defaults() {
    RecordingSurface unused;
    Tracing tracing(unused);
    tracing.loadDefaults();
    return tracing.state();
}

// The operations of one drawing of `state` on a fresh chart, from its clear on.
std::vector<Operation> cleanDrawingOf(const TracingState &state) {
    RecordingSurface clean;
    Tracing reference(clean, state);
    reference.stroit();
    return clean.ops;
}

// Everything from the last clear on, window events included.
std::vector<Operation> sinceLastClear(const RecordingSurface &s) {
    const auto last = std::find_if(s.ops.rbegin(), s.ops.rend(),
                                   [](const Operation &op) { return op.kind == Operation::Clear; });
    return {last == s.ops.rend() ? s.ops.begin() : std::prev(last.base()), s.ops.end()};
}

// Coordinates to the last bit of a float, so that one step shows.
QString exactly(const Operation &op) {
    QString text = op.kind == Operation::Arc ? QStringLiteral("arc") : QStringLiteral("line");
    for (float v : {op.x1, op.y1, op.x2, op.y2, op.aspect}) {
        text += QLatin1Char(' ') + QString::number(v, 'g', 9);
    }
    return text;
}
} // namespace

class TestTracing : public QObject {
    Q_OBJECT

private slots:
    void workedExampleFirstPass();
    void coordinatesAreDoublesRoundedOnHandOver_data();
    void coordinatesAreDoublesRoundedOnHandOver();
    void drawsGiveTheListedFactors();
    void eachDrawGoesToItsOwnFactor_data();
    void eachDrawGoesToItsOwnFactor();
    void equalRWavesDrawNoSeventhValue();
    void extremeDraws();
    void everyTracingKeepsBothLeadsInStep();
    void traceStaysInsideTheChart();
    void grid_data();
    void grid();
    void gridClearsFirstAndLeavesPenWidthOne();
    void ninePassesEachLettingEventsRun();
    void scaleRoundTripGivesTheSamePicture();
    void newTracingKeepsTheScale();
    void commandDuringDrawing_data();
    void commandDuringDrawing();
    void queuedCommandsNeverNest();
    void actionWaitsForTheWholeDrawing_data();
    void actionWaitsForTheWholeDrawing();
    void clockSourceDoesNotRestartWithinOneTick();
    void clockSourceStaysInUnitInterval();
};

void TestTracing::workedExampleFirstPass() {
    RecordingSurface chart;
    TracingState s = defaults();
    s.zubP1 = 0;
    s.pq1 = 1.0;
    s.zubQ1 = 1.0;
    s.zubR1 = 3.0;
    s.zubS1 = 2.0f;
    s.zubP3 = 0.5;
    s.pq3 = 0;
    s.zubQ3 = 1.5;
    s.zubR3 = 5.0;
    s.zubS3 = 4.0f;

    Tracing tracing(chart, s);
    tracing.stroit();

    const std::vector<Operation> expected = {
        line(0, 1500, 600, 1500),
        arc(642, 1500, 42, 1),
        line(684, 1500, 774.6f, 1500),
        line(774.6f, 1500, 804.6f, 1590),
        line(804.6f, 1590, 849.6f, 870),
        line(849.6f, 870, 924.6f, 1740),
        line(924.6f, 1740, 954.6f, 1500),
        line(954.6f, 1500, 1074.6f, 1500),
        arc(1194.6f, 1500, 120, 0.5f),
        line(0, 3700, 600, 3700),
        arc(672, 3700, 72, 1),
        line(744, 3700, 774.6f, 3700),
        line(774.6f, 3700, 804.6f, 3910),
        line(804.6f, 3910, 849.6f, 3310),
        line(849.6f, 3310, 924.6f, 4060),
        line(924.6f, 4060, 954.6f, 3700),
        line(954.6f, 3700, 1074.6f, 3700),
        arc(1194.6f, 3700, 120, 0.5f),
    };
    const std::vector<Operation> trace = traceOf(chart);
    QCOMPARE(trace.size(), std::size_t(9 * 18));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QVERIFY2(near(trace[i], expected[i]),
                 qPrintable(describe(trace[i]) + " != " + describe(expected[i])));
    }
    // The arcs end at 3.1415 in single precision, not at pi.
    QCOMPARE(trace[1].angles->end, 3.1414999961853027f);

    // The second complex starts where the first ended.
    QVERIFY(near(trace[18], line(1314.6f, 1500, 1914.6f, 1500)));
    const TracingState &after = tracing.state();
    QVERIFY(std::abs(after.xpos1 - 9 * 1314.6) < 1e-6);
    QVERIFY(std::abs(after.xpos3 - 9 * 1314.6) < 1e-6);
    QCOMPARE(after.izolin, 600);
}

void TestTracing::coordinatesAreDoublesRoundedOnHandOver_data() {
    QTest::addColumn<int>("masshtab");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<int>("lead"); // 1 or 3
    QTest::addColumn<int>("pass");
    QTest::addColumn<std::vector<Operation>>("complex"); // that lead's in that pass

    // Draws 0.3, 0.7, 0.1, 0.6, 0.2, 0.9 and 0.35 in single precision
    // (0.300000012, 0.699999988, 0.100000001, 0.600000024, 0.200000003,
    // 0.899999976, 0.349999994) give zubQ1 = 2.1 - 2r = 1.49999998,
    // zubR1 = 8.1 - 8r = 2.50000010, zubS1 = 6 - 6r = 5.4000001 (single),
    // zubQ3 = 1.09999995, zubR3 = 6.49999998, zubS3 = 0.8000002; zubR3 is the
    // larger, so zubP3 = 0.9 - 0.7r = 0.655000004 and pq1 = 1.310000008.
    const std::vector<float> tenths = {0.3f, 0.7f, 0.1f, 0.6f, 0.2f, 0.9f, 0.35f};

    // At k = 60: P = 42, PQ = 30.6 + 78.6000005 = 109.2000005, so a complex is
    // 600 + 84 + 109.2000005 + 540 = 1333.2000005 wide and the ninth starts at
    // 8 x that, 10665.6000040: float 10665.599609375 (summed in single
    // precision, 10665.6005859375). Q0 = 10665.6000040 + 684 + 109.2000005 =
    // 11458.8000045, float 11458.7998046875. Qd = 30 + 89.9999986: the q
    // bottom at 1619.9999986, float 1620; Rh = 900 - 150.0000057: the apex at
    // 870.0000043, float 870; Sd = 120 + 324.0000057: the nadir at 1944.
    QTest::newRow("1:1, lead I, ninth complex")
        << 60 << tenths << 1 << 9
        << std::vector<Operation>{
               line(10665.599609375f, 1500, 11265.599609375f, 1500),
               arc(11307.599609375f, 1500, 42, 1),
               line(11349.599609375f, 1500, 11458.7998046875f, 1500),
               line(11458.7998046875f, 1500, 11488.7998046875f, 1620),
               line(11488.7998046875f, 1620, 11533.7998046875f, 870),
               line(11533.7998046875f, 870, 11608.7998046875f, 1944),
               line(11608.7998046875f, 1944, 11638.7998046875f, 1500),
               line(11638.7998046875f, 1500, 11758.7998046875f, 1500),
               arc(11878.7998046875f, 1500, 120, 0.5f),
           };

    // At k = 40: P = 28, PQ = 20.4 + 52.4000003 = 72.8000003, a complex
    // 888.8000003 wide; the ninth starts at 7110.4000027, float
    // 7110.39990234375 (in single precision 7110.3994140625), and
    // Q0 = 7110.4000027 + 456 + 72.8000003 = 7639.2000030, float
    // 7639.2001953125. The q bottom at 1500 + 20 + 59.9999990, the apex
    // 600 - 100.0000038 above it, the nadir at 1500 + 80 + 216.0000038.
    QTest::newRow("1:2, lead I, ninth complex")
        << 40 << tenths << 1 << 9
        << std::vector<Operation>{
               line(7110.39990234375f, 1500, 7510.39990234375f, 1500),
               arc(7538.39990234375f, 1500, 28, 1),
               line(7566.39990234375f, 1500, 7639.2001953125f, 1500),
               line(7639.2001953125f, 1500, 7659.2001953125f, 1580),
               line(7659.2001953125f, 1580, 7689.2001953125f, 1080),
               line(7689.2001953125f, 1080, 7739.2001953125f, 1796),
               line(7739.2001953125f, 1796, 7759.2001953125f, 1500),
               line(7759.2001953125f, 1500, 7839.2001953125f, 1500),
               arc(7919.2001953125f, 1500, 80, 0.5f),
           };

    // The same draws but 0.113 (0.112999998) for zubS3 = 8 - 8r = 7.0960002.
    // Lead III at k = 60: P = 42 + 39.3000003 = 81.3000003, PQ = 30.6, so
    // Q0 = 600 + 162.6000005 + 30.6 = 793.2000005, float 793.2000122. The q
    // bottom at 3700 + 120 + 65.9999971 = 3885.9999971, float 3886; Rh = 900 -
    // 389.9999986 puts the apex at 3376.0000014, float 3376; Sd = 120 +
    // 425.7600117 puts the nadir at 4245.7600117, float 4245.76025390625 (a
    // float step there is 1/2048; Sd computed in single precision is
    // 545.7600098, whose nadir rounds to 4245.759765625).
    QTest::newRow("1:1, lead III, first complex")
        << 60 << std::vector<float>{0.3f, 0.7f, 0.1f, 0.6f, 0.2f, 0.113f, 0.35f} << 3 << 1
        << std::vector<Operation>{
               line(0, 3700, 600, 3700),
               arc(681.29998779296875f, 3700, 81.30000305175781f, 1),
               line(762.5999755859375f, 3700, 793.20001220703125f, 3700),
               line(793.20001220703125f, 3700, 823.20001220703125f, 3886),
               line(823.20001220703125f, 3886, 868.20001220703125f, 3376),
               line(868.20001220703125f, 3376, 943.20001220703125f, 4245.76025390625f),
               line(943.20001220703125f, 4245.76025390625f, 973.20001220703125f, 3700),
               line(973.20001220703125f, 3700, 1093.199951171875f, 3700),
               arc(1213.199951171875f, 3700, 120, 0.5f),
           };

    // Draws 0.37, 0.71, 0.13, 0.59, 0.23, 0.91 and 0.33 (0.370000005,
    // 0.709999979, 0.129999995, 0.589999974, 0.230000004, 0.910000026,
    // 0.330000013): zubQ1 = 1.35999999, zubR1 = 2.42000017, zubS1 = 5.2200003,
    // zubR3 = 6.25999997 the larger, zubP3 = 0.668999991, pq1 = 1.337999982.
    const std::vector<float> hundredths = {0.37f, 0.71f, 0.13f, 0.59f, 0.23f, 0.91f, 0.33f};

    // Lead I at k = 60: P = 42, PQ = 30.6 + 80.2799989 = 110.8799989, so
    // Q0 = 684 + 110.8799989 = 794.8799989, float 794.8800049. The q bottom
    // at 1500 + 30 + 81.5999994 = 1611.5999994; Rh = 900 - 145.2000010 puts
    // the apex at 856.8000004, float 856.7999878; Sd = 120 + 313.2000160 puts
    // the nadir at 1933.2000160, float 1933.2000732421875 (Sd computed in
    // single precision, 433.2000122, gives 1933.199951171875).
    QTest::newRow("1:1, lead I, first complex")
        << 60 << hundredths << 1 << 1
        << std::vector<Operation>{
               line(0, 1500, 600, 1500),
               arc(642, 1500, 42, 1),
               line(684, 1500, 794.8800048828125f, 1500),
               line(794.8800048828125f, 1500, 824.8800048828125f, 1611.5999755859375f),
               line(824.8800048828125f, 1611.5999755859375f, 869.8800048828125f,
                    856.7999877929688f),
               line(869.8800048828125f, 856.7999877929688f, 944.8800048828125f,
                    1933.2000732421875f),
               line(944.8800048828125f, 1933.2000732421875f, 974.8800048828125f, 1500),
               line(974.8800048828125f, 1500, 1094.8800048828125f, 1500),
               arc(1214.8800048828125f, 1500, 120, 0.5f),
           };

    // At k = 100: P = 70, PQ = 51 + 133.7999982 = 184.7999982, a complex
    // 1000 + 140 + 184.7999982 + 900 = 2224.7999982 wide; the fourth starts at
    // 3 x that, 6674.3999945, float 6674.39990234375, and Q0 = 6674.3999945 +
    // 1140 + 184.7999982 = 7999.1999927, float 7999.2001953125 (in single
    // precision 7999.19970703125). The q bottom at 1500 + 50 + 135.999999 =
    // 1685.999999, float 1686; Rh = 1500 - 242.0000172 = 1257.9999828 puts
    // the apex at 428.0000162, whose nearest float is 428.000030517578125
    // (a float step there is 1/32768); Sd = 200 + 522.0000267: the nadir at 2222.
    QTest::newRow("2:1, lead I, fourth complex")
        << 100 << hundredths << 1 << 4
        << std::vector<Operation>{
               line(6674.39990234375f, 1500, 7674.39990234375f, 1500),
               arc(7744.39990234375f, 1500, 70, 1),
               line(7814.39990234375f, 1500, 7999.2001953125f, 1500),
               line(7999.2001953125f, 1500, 8049.2001953125f, 1686),
               line(8049.2001953125f, 1686, 8124.2001953125f, 428.000030517578125f),
               line(8124.2001953125f, 428.000030517578125f, 8249.2001953125f, 2222),
               line(8249.2001953125f, 2222, 8299.2001953125f, 1500),
               line(8299.2001953125f, 1500, 8499.2001953125f, 1500),
               arc(8699.2001953125f, 1500, 200, 0.5f),
           };
}

// A running sum or a wave size computed in single precision lands a float
// step off: only an exact comparison sees it.
void TestTracing::coordinatesAreDoublesRoundedOnHandOver() {
    QFETCH(int, masshtab);
    QFETCH(std::vector<float>, draws);
    QFETCH(int, lead);
    QFETCH(int, pass);
    QFETCH(std::vector<Operation>, complex);

    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    tracing.setMasshtab(masshtab);
    chart.ops.clear();
    ScriptedRandom random(draws);
    tracing.newTracing(random);
    QCOMPARE(random.used, draws.size());

    // Each pass draws a complex of lead I and one of lead III, nine operations each.
    const std::vector<Operation> trace = traceOf(chart);
    QCOMPARE(trace.size(), std::size_t(9 * 18));
    const std::size_t first = std::size_t(pass - 1) * 18 + (lead == 3 ? 9 : 0);
    for (std::size_t i = 0; i < complex.size(); ++i) {
        QVERIFY2(trace[first + i] == complex[i],
                 qPrintable(QString("operation %1: ").arg(i + 1) + exactly(trace[first + i]) +
                            " != " + exactly(complex[i])));
    }
}

void TestTracing::drawsGiveTheListedFactors() {
    TracingState s;
    ScriptedRandom random({0.5f, 0.25f, 0.5f, 0.5f, 0.75f, 0.5f, 0.5f});
    drawWaveFactors(s, random);

    QCOMPARE(s.zubQ1, 1.1);
    QCOMPARE(s.zubR1, 6.1);
    QCOMPARE(s.zubS1, 3.0f);
    QCOMPARE(s.zubQ3, 1.3);
    QCOMPARE(s.zubR3, 2.1);
    QCOMPARE(s.zubS3, 4.0f);
    QCOMPARE(s.zubP1, 0.55);
    QCOMPARE(s.pq3, 1.1);
    QCOMPARE(s.zubP3, 0.0);
    QCOMPARE(s.pq1, 0.0);
    // A reseed before each of the six draws, none before the seventh.
    QCOMPARE(random.reseedsBeforeDraw, (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));

    // Drawn at 60 twips per cell: a P wave of radius 42 + 33 = 75 and a PQ
    // segment of 30.6 in lead I, of radius 42 and 30.6 + 66 = 96.6 in lead III.
    TracingState drawn = defaults();
    ScriptedRandom again({0.5f, 0.25f, 0.5f, 0.5f, 0.75f, 0.5f, 0.5f});
    drawWaveFactors(drawn, again);
    RecordingSurface chart;
    Tracing tracing(chart, drawn);
    tracing.stroit();
    const std::vector<Operation> trace = traceOf(chart);
    QCOMPARE(trace[1].kind, Operation::Arc);
    QCOMPARE(trace[1].x2, 75.0f);
    QVERIFY(std::abs(trace[2].x2 - trace[2].x1 - 30.6f) < 1e-3f);
    QCOMPARE(trace[10].kind, Operation::Arc);
    QCOMPARE(trace[10].x2, 42.0f);
    QVERIFY(std::abs(trace[11].x2 - trace[11].x1 - 96.6f) < 1e-3f);
}

void TestTracing::eachDrawGoesToItsOwnFactor_data() {
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<std::vector<double>>("factors"); // Q1 R1 S1 Q3 R3 S3 P1 P3 pq1 pq3

    // Six different draws, so that drawing any two factors in the other order shows.
    QTest::newRow("lead I's R lower")
        << std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 0.5f}
        << std::vector<double>{1.85, 6.1, 3.75, 1.3, 3.1, 1, 0.55, 0, 0, 1.1};
    QTest::newRow("lead III's R lower")
        << std::vector<float>{0.875f, 0.75f, 0.625f, 0.375f, 0.25f, 0.125f, 0.25f}
        << std::vector<double>{0.35, 2.1, 2.25, 1.55, 6.1, 7, 0, 0.725, 1.45, 0};
}

void TestTracing::eachDrawGoesToItsOwnFactor() {
    QFETCH(std::vector<float>, draws);
    QFETCH(std::vector<double>, factors);

    TracingState s;
    ScriptedRandom random(draws);
    drawWaveFactors(s, random);

    QCOMPARE(random.used, draws.size());
    const double got[] = {s.zubQ1, s.zubR1, s.zubS1, s.zubQ3, s.zubR3,
                          s.zubS3, s.zubP1, s.zubP3, s.pq1,   s.pq3};
    const char *names[] = {"zubQ1", "zubR1", "zubS1", "zubQ3", "zubR3",
                           "zubS3", "zubP1", "zubP3", "pq1",   "pq3"};
    for (std::size_t i = 0; i < factors.size(); ++i) {
        QVERIFY2(std::abs(got[i] - factors[i]) < 1e-12,
                 qPrintable(QString("%1 = %2, not %3").arg(names[i]).arg(got[i]).arg(factors[i])));
    }
}

void TestTracing::equalRWavesDrawNoSeventhValue() {
    TracingState s;
    s.zubP3 = 0.7; // left over from an earlier tracing
    s.pq1 = 1.4;
    ScriptedRandom random({0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f});
    drawWaveFactors(s, random);

    QCOMPARE(s.zubR1, s.zubR3);
    QCOMPARE(random.used, std::size_t(6));
    QCOMPARE(s.zubP1, 0.0);
    QCOMPARE(s.zubP3, 0.0);
    QCOMPARE(s.pq1, 0.0);
    QCOMPARE(s.pq3, 0.0);
}

void TestTracing::extremeDraws() {
    TracingState s;
    ScriptedRandom zero({0, 0, 0, 0, 0, 0});
    drawWaveFactors(s, zero);
    QCOMPARE(s.zubQ1, 2.1);
    QCOMPARE(s.zubR1, 8.1);
    QCOMPARE(s.zubS1, 6.0f);

    const float almostOne = std::nextafter(1.0f, 0.0f);
    ScriptedRandom top({almostOne, almostOne, almostOne, almostOne, almostOne, 0.0f, 0.0f});
    drawWaveFactors(s, top);
    QVERIFY(s.zubQ1 > 0.1 && s.zubQ1 < 0.1001);
    QVERIFY(s.zubR1 > 0.1 && s.zubR1 < 0.1001);
    QVERIFY(s.zubS1 > 0 && s.zubS1 < 0.0001f);
    // zubR3 equals zubR1 here, so the P waves stay flat.
    QCOMPARE(s.zubP1 + s.zubP3, 0.0);
}

void TestTracing::everyTracingKeepsBothLeadsInStep() {
    ClockRandomSource random;
    TracingState s;
    int widenedI = 0;
    int widenedIII = 0;
    for (int i = 0; i < 2000; ++i) {
        drawWaveFactors(s, random);
        QVERIFY(s.zubP1 == 0 || s.zubP3 == 0);
        // Hence 2 zubP1 + pq1 = 2 zubP3 + pq3: both leads' complexes equally wide.
        QCOMPARE(s.pq3, 2 * s.zubP1);
        QCOMPARE(s.pq1, 2 * s.zubP3);
        QVERIFY(s.zubQ1 > 0.1 && s.zubQ1 <= 2.1);
        QVERIFY(s.zubQ3 > 0.3 && s.zubQ3 <= 2.3);
        QVERIFY(s.zubS3 >= 0 && s.zubS3 <= 8);
        QVERIFY(s.zubP1 == 0 || (s.zubP1 > 0.2 && s.zubP1 <= 0.9));
        widenedI += s.zubP1 != 0;
        widenedIII += s.zubP3 != 0;
    }
    // A source that restarted on each reseed would nearly always draw zubR1 == zubR3.
    QVERIFY(widenedI > 500);
    QVERIFY(widenedIII > 500);
}

void TestTracing::traceStaysInsideTheChart() {
    ClockRandomSource random;
    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    tracing.setMasshtab(100);
    for (int i = 0; i < 50; ++i) {
        tracing.newTracing(random);
        for (const Operation &op : traceOf(chart)) {
            if (op.kind != Operation::Line) {
                continue;
            }
            for (float y : {op.y1, op.y2}) {
                const bool leadI = y < 2400;
                QVERIFY2(leadI ? (y > 70 && y <= 2300) : (y > 2440 && y <= 4700),
                         qPrintable(describe(op)));
            }
        }
        chart.ops.clear();
    }
}

void TestTracing::grid_data() {
    QTest::addColumn<int>("masshtab");
    QTest::addColumn<int>("lines");

    QTest::newRow("1:1") << 60 << 80;
    QTest::newRow("2:1") << 100 << 48;
    QTest::newRow("1:2") << 40 << 120;
}

void TestTracing::grid() {
    QFETCH(int, masshtab);
    QFETCH(int, lines);

    RecordingSurface chart;
    TracingState s = defaults();
    s.masshtab = masshtab;
    Tracing tracing(chart, s);
    tracing.setka();

    std::vector<Operation> expected;
    expected.push_back(chart.ops.front());
    for (int k = 1; k <= lines; ++k) {
        expected.push_back(Operation::of(Operation::ProcessEvents));
        if (k % 5 == 0) {
            expected.push_back(Operation::penWidth(2));
        }
        const float p = static_cast<float>(k * masshtab);
        expected.push_back(Operation::line(0, p, chartWidth, p, gridColour));
        expected.push_back(Operation::line(p, 0, p, chartHeight, gridColour));
        expected.push_back(Operation::penWidth(1));
    }
    QCOMPARE(chart.ops.front().kind, Operation::Clear);
    QCOMPARE(chart.ops.size(), expected.size());
    QVERIFY(chart.ops == expected);
    QCOMPARE(chart.only(Operation::Line).back().x1, 4800.0f);
}

void TestTracing::gridClearsFirstAndLeavesPenWidthOne() {
    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    ScriptedRandom random({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    tracing.newTracing(random);

    const std::vector<Operation> picture = chart.picture();
    QCOMPARE(picture.front().kind, Operation::Clear);
    // Nothing after the grid touches the pen: the trace is drawn 1 pixel wide.
    const std::vector<Operation> widths = chart.only(Operation::PenWidth);
    QCOMPARE(widths.back().width, 1);
    QVERIFY(chart.only(Operation::PenColour).empty());
    const auto lastWidth = std::find_if(chart.ops.rbegin(), chart.ops.rend(),
                                        [](auto &op) { return op.kind == Operation::PenWidth; });
    const auto firstTrace = std::find_if(chart.ops.begin(), chart.ops.end(), [](auto &op) {
        return op.kind == Operation::Line && !op.colour;
    });
    QVERIFY(lastWidth.base() <= firstTrace);
}

void TestTracing::ninePassesEachLettingEventsRun() {
    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    tracing.stroit();

    // 80 grid passes of two lines and 9 trace passes of nine operations per lead.
    QCOMPARE(chart.only(Operation::ProcessEvents).size(), std::size_t(80 + 9));
    int sinceEvents = -1;
    for (const Operation &op : chart.ops) {
        if (op.kind == Operation::ProcessEvents) {
            QVERIFY(sinceEvents == -1 || sinceEvents == 2 || sinceEvents == 18);
            sinceEvents = 0;
        } else if (op.kind == Operation::Line || op.kind == Operation::Arc) {
            ++sinceEvents;
        }
    }
    QCOMPARE(sinceEvents, 18);
}

void TestTracing::scaleRoundTripGivesTheSamePicture() {
    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    ScriptedRandom random({0.5f, 0.25f, 0.5f, 0.5f, 0.75f, 0.5f, 0.5f});
    tracing.newTracing(random);
    const std::vector<Operation> before = chart.picture();

    tracing.setMasshtab(100);
    const std::vector<Operation> large = traceOf(chart);
    tracing.setMasshtab(60);
    QVERIFY(chart.picture() == before);
    tracing.setMasshtab(60);
    QVERIFY(chart.picture() == before);

    // At "2:1" every x is 100/60 times as large and the baselines stay.
    const std::vector<Operation> normal = traceOf(chart);
    for (std::size_t i = 0; i < normal.size(); ++i) {
        QVERIFY(std::abs(large[i].x1 - normal[i].x1 * 100 / 60) < 0.01f);
    }
    QCOMPARE(large.front().y1, 1500.0f);
}

void TestTracing::newTracingKeepsTheScale() {
    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    tracing.setMasshtab(40);
    ScriptedRandom random({0.5f, 0.25f, 0.5f, 0.5f, 0.75f, 0.5f, 0.5f});
    tracing.newTracing(random);

    QCOMPARE(tracing.state().masshtab, 40);
    QCOMPARE(tracing.state().baza1, 1500);
    QCOMPARE(tracing.state().baza3, 3700);
    QCOMPARE(chart.only(Operation::Line)[1].x1, 40.0f); // first grid line
}

void TestTracing::commandDuringDrawing_data() {
    QTest::addColumn<int>("interruptAt"); // which processEvents call brings the command

    QTest::newRow("first grid pass") << 1;
    QTest::newRow("middle of the grid") << 40;
    QTest::newRow("last grid pass") << 80;
    QTest::newRow("first trace pass") << 81;
    QTest::newRow("last trace pass") << 89;
}

void TestTracing::commandDuringDrawing() {
    QFETCH(int, interruptAt);

    RecordingSurface clean;
    Tracing reference(clean);
    reference.loadDefaults();
    reference.setMasshtab(100);

    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    int calls = 0;
    chart.onProcessEvents = [&] {
        if (++calls == interruptAt) {
            tracing.setMasshtab(100);
        }
    };
    tracing.stroit();

    QVERIFY(chart.picture() == clean.picture());
    QVERIFY(std::abs(tracing.state().xpos1 - reference.state().xpos1) < 1e-9);
}

void TestTracing::queuedCommandsNeverNest() {
    // A backlog of commands, each window-event pass bringing one to four of
    // them, as a queue of real clicks drains through the drawing's passes.
    SeededRandom random;
    std::mt19937 pick(7);
    std::deque<int> queue; // 0: new tracing, else the scale
    const int scales[] = {0, 40, 60, 100};
    for (int i = 0; i < 20000; ++i) {
        queue.push_back(scales[std::uniform_int_distribution<int>(0, 3)(pick)]);
    }

    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    tracing.newTracing(random);
    int depth = 0;
    int deepest = 0;
    int delivered = 0;
    chart.onProcessEvents = [&] {
        deepest = std::max(deepest, ++depth);
        // Nested any deeper, the old way would recurse once per command.
        for (int n = std::uniform_int_distribution<int>(1, 4)(pick);
             n > 0 && !queue.empty() && depth == 1; --n) {
            const int command = queue.front();
            queue.pop_front();
            ++delivered;
            if (command == 0) {
                tracing.newTracing(random);
            } else {
                tracing.setMasshtab(command);
            }
        }
        --depth;
    };
    tracing.stroit();

    QCOMPARE(deepest, 1);
    QCOMPARE(delivered, 20000);
    QVERIFY(queue.empty());
    QVERIFY(sinceLastClear(chart) == cleanDrawingOf(tracing.state()));
}

void TestTracing::actionWaitsForTheWholeDrawing_data() {
    QTest::addColumn<int>("requestAt");    // which processEvents call asks for the action
    QTest::addColumn<bool>("alsoRescale"); // a scale command follows in the same events,
                                           // which the action's window would take

    QTest::newRow("first grid pass") << 1 << false;
    QTest::newRow("middle of the grid") << 40 << false;
    QTest::newRow("last trace pass") << 89 << false;
    QTest::newRow("grid, then a scale") << 30 << true;
    QTest::newRow("trace, then a scale") << 85 << true;
}

void TestTracing::actionWaitsForTheWholeDrawing() {
    QFETCH(int, requestAt);
    QFETCH(bool, alsoRescale);

    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    int calls = 0;
    int ran = 0;
    std::vector<Operation> seenByAction;
    std::size_t eventsWhenRequested = 0;
    chart.onProcessEvents = [&] {
        if (++calls != requestAt) {
            return;
        }
        tracing.whenDrawn([&] {
            ++ran;
            seenByAction = chart.ops;
            QVERIFY(!tracing.drawing());
        });
        eventsWhenRequested = chart.only(Operation::ProcessEvents).size();
        QCOMPARE(ran, 0); // not inside the drawing
        if (alsoRescale) {
            tracing.setMasshtab(100);
        }
    };
    tracing.stroit();

    QCOMPARE(ran, 1);
    // The action saw the chart whole, and no later events ran before it:
    // what it shows must not be answered by the drawing meanwhile.
    RecordingSurface seen;
    seen.ops = seenByAction;
    QVERIFY(sinceLastClear(seen) == sinceLastClear(chart));
    RecordingSurface clean;
    clean.ops = cleanDrawingOf(tracing.state());
    QVERIFY(seen.picture() == clean.picture());
    QCOMPARE(chart.only(Operation::ProcessEvents).size(), eventsWhenRequested);
    QCOMPARE(tracing.state().masshtab, 60);

    // With no drawing running, the action runs at once.
    tracing.whenDrawn([&] { ++ran; });
    QCOMPARE(ran, 2);
}

void TestTracing::clockSourceDoesNotRestartWithinOneTick() {
    ClockRandomSource random([] { return std::uint64_t(42); });
    std::vector<float> draws;
    for (int i = 0; i < 6; ++i) {
        random.reseed();
        draws.push_back(random.next());
    }
    std::sort(draws.begin(), draws.end());
    QVERIFY(std::adjacent_find(draws.begin(), draws.end()) == draws.end());

    // Two reseeds in a row with the same reading still move the sequence on.
    ClockRandomSource a([] { return std::uint64_t(7); });
    ClockRandomSource b([] { return std::uint64_t(7); });
    a.reseed();
    b.reseed();
    b.reseed();
    QVERIFY(a.next() != b.next());
}

void TestTracing::clockSourceStaysInUnitInterval() {
    ClockRandomSource random;
    double sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        sum += r;
    }
    QVERIFY(std::abs(sum / n - 0.5) < 0.01);
}

QTEST_GUILESS_MAIN(TestTracing)
#include "tst_tracing.moc"
