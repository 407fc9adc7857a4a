// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartlayout.h"
#include "clockrandomsource.h"
#include "recordingsurface.h"
#include "scriptedrandom.h"
#include "tracing.h"
#include "wavefactors.h"

#include <QTest>

#include <cmath>
#include <deque>
#include <random>

namespace {

// The chart as its layout states it: values the grid tests check, so written
// out here rather than taken from the program.
constexpr int chartWidth = 4815;
constexpr int chartHeight = 5055;
constexpr Rgb gridColour{224, 224, 224};

// The trace's own operations: everything but the grid, the pen and the events.
std::vector<Operation> traceOf(const RecordingSurface &s) {
    std::vector<Operation> trace;
    for (const Operation &op : s.picture()) {
        const bool gridLine = op.kind == Operation::Line && op.colour == chartLayout::gridColour;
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

// One lead's wave sizes in twips, from the factors, in double precision.
struct LeadSizes {
    double p, pq, qd, rh, sd;
};

LeadSizes leadISizes(const TracingState &s) {
    const double k = s.masshtab;
    return {0.7 * k + s.zubP1 * k, 0.51 * k + s.pq1 * k, 0.5 * k + s.zubQ1 * k,
            15 * k - s.zubR1 * k, 2 * k + static_cast<double>(s.zubS1) * k};
}

LeadSizes leadIIISizes(const TracingState &s) {
    const double k = s.masshtab;
    return {0.7 * k + s.zubP3 * k, 0.51 * k + s.pq3 * k, 2 * k + s.zubQ3 * k, 15 * k - s.zubR3 * k,
            2 * k + static_cast<double>(s.zubS3) * k};
}

// One complex as the surface must receive it: every coordinate a running sum
// in double precision, rounded to float only when handed over. Returns the
// next complex's start.
double expectComplex(std::vector<Operation> &out, double x, double b, double k, double izolin,
                     const LeadSizes &w) {
    auto f = [](double v) { return static_cast<float>(v); };
    const double q0 = x + izolin + 2 * w.p + w.pq;
    const double qx = q0 + 0.5 * k;
    const double apex = qx + 0.75 * k;
    const double nadir = apex + (0.75 * k + 0.5 * k);
    const double back = nadir + 0.5 * k;
    const double qy = b + w.qd;
    out.push_back(Operation::line(f(x), f(b), f(x + izolin), f(b)));
    out.push_back(Operation::arc(f(x + izolin + w.p), f(b), f(w.p), ArcAngles{0.0f, 3.1415f}, 1));
    out.push_back(Operation::line(f(x + izolin + 2 * w.p), f(b), f(q0), f(b)));
    out.push_back(Operation::line(f(q0), f(b), f(qx), f(qy)));
    out.push_back(Operation::line(f(qx), f(qy), f(apex), f(qy - w.rh)));
    out.push_back(Operation::line(f(apex), f(qy - w.rh), f(nadir), f(qy - w.qd + w.sd)));
    out.push_back(Operation::line(f(nadir), f(qy - w.qd + w.sd), f(back), f(b)));
    out.push_back(Operation::line(f(back), f(b), f(back + 2 * k), f(b)));
    out.push_back(Operation::arc(f(back + 2 * k + 4 * k / 2), f(b), f(4 * k / 2),
                                 ArcAngles{0.0f, 3.1415f}, f(1 / 2.0)));
    return back + 2 * k + 2 * (4 * k / 2);
}

// Coordinates to the last bit of a float, so that one step shows.
QString exactly(const Operation &op) {
    QString text = op.kind == Operation::Arc ? QStringLiteral("arc") : QStringLiteral("line");
    for (float v : {op.x1, op.y1, op.x2, op.y2, op.aspect}) {
        text += QLatin1Char(' ') + QString::number(v, 'g', 9);
    }
    return text;
}

// The whole trace of `s`, nine passes of lead I and lead III in turn.
std::vector<Operation> expectedTrace(const TracingState &s) {
    std::vector<Operation> out;
    const double k = s.masshtab;
    double x1 = 0;
    double x3 = 0;
    for (int pass = 1; pass <= 9; ++pass) {
        x1 = expectComplex(out, x1, s.baza1, k, 10 * k, leadISizes(s));
        x3 = expectComplex(out, x3, s.baza3, k, 10 * k, leadIIISizes(s));
    }
    return out;
}
} // namespace

class TestTracing : public QObject {
    Q_OBJECT

private slots:
    void workedExampleFirstPass();
    void randomTracingsHandOverDoublesRounded_data();
    void randomTracingsHandOverDoublesRounded();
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

void TestTracing::randomTracingsHandOverDoublesRounded_data() {
    QTest::addColumn<int>("masshtab");

    QTest::newRow("1:1") << 60;
    QTest::newRow("2:1") << 100;
    QTest::newRow("1:2") << 40;
}

// A wave size computed in single precision lands a float step off now and
// then: only an exact comparison over many tracings sees it.
void TestTracing::randomTracingsHandOverDoublesRounded() {
    QFETCH(int, masshtab);

    SeededRandom random;
    RecordingSurface chart;
    Tracing tracing(chart);
    tracing.loadDefaults();
    tracing.setMasshtab(masshtab);
    for (int i = 0; i < 500; ++i) {
        chart.ops.clear();
        tracing.newTracing(random);
        const std::vector<Operation> trace = traceOf(chart);
        const std::vector<Operation> expected = expectedTrace(tracing.state());
        QCOMPARE(trace.size(), expected.size());
        for (std::size_t j = 0; j < trace.size(); ++j) {
            QVERIFY2(trace[j] == expected[j],
                     qPrintable(QString("tracing %1, operation %2: ").arg(i).arg(j) +
                                exactly(trace[j]) + " != " + exactly(expected[j])));
        }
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

    // At 60 twips per cell: P wave 150 and PQ 30.6 in lead I, 84 and 96.6 in lead III.
    const int k = 60;
    QCOMPARE(2 * (0.7 * k + s.zubP1 * k), 150.0);
    QVERIFY(std::abs((0.51 * k + s.pq1 * k) - 30.6) < 1e-9);
    QVERIFY(std::abs(2 * (0.7 * k + s.zubP3 * k) - 84) < 1e-9);
    QVERIFY(std::abs((0.51 * k + s.pq3 * k) - 96.6) < 1e-9);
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
        QCOMPARE(s.pq3, 2 * s.zubP1);
        QCOMPARE(s.pq1, 2 * s.zubP3);
        QCOMPARE(2 * s.zubP1 + s.pq1, 2 * s.zubP3 + s.pq3);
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
