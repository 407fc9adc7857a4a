// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixels.h"
#include "retainedsurface.h"
#include "surfaceframe.h"
#include "twips.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

const QColor background(255, 192, 255);
const QColor pen(Qt::black);
constexpr Rgb gridColour{224, 224, 224};

// A bare surface of 321 × 337 logical pixels, the size of the chart.
struct Fixture {
    SurfaceFrame view{QSize(321, 337), QFrame::NoFrame, background};
    RetainedSurface &surface = view.surface();

    QColor at(int x, int y) { return colourAt(surface.image(), QPoint(x, y)); }

    // The logical pixels that differ from the background.
    QRect inked() {
        return boundsOfPixels(surface.image(), [](QColor c) { return c != background; });
    }
};

// Where two images of the same size first differ, or an empty text.
QString firstDifference(const QImage &actual, const QImage &expected) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("device pixel (%1, %2) is %3, the painter gives %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(actual.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
            }
        }
    }
    return {};
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT

private slots:
    void gridLinesLandOnTheirPixelColumn_data();
    void gridLinesLandOnTheirPixelColumn();
    void penWidthIsWholePixels();
    void arcAspectBelowAndAboveOne();
    void upperHalfArc();
    void arcRunsCounterClockwiseWhateverTheOrder_data();
    void arcRunsCounterClockwiseWhateverTheOrder();
    void joinsStayOnTheBaselineRow_data();
    void joinsStayOnTheBaselineRow();
    void joinShortByARoundingErrorMeetsItsLine();
    void pointHasThePenWidthAndColour();
    void pointsMatchAPainterFill_data();
    void pointsMatchAPainterFill();
    void drawingPastTheEdgeIsClipped();
    void clearKeepsThePen();
    void pictureSurvivesRepaintAndHiding();
    void untouchedSurfaceShowsWhatAClearedOneShows();
    void imageFollowsTheDevicePixelRatio();
};

void TestSurface::gridLinesLandOnTheirPixelColumn_data() {
    QTest::addColumn<int>("masshtab");
    QTest::newRow("1:1") << 60;
    QTest::newRow("2:1") << 100;
    QTest::newRow("1:2") << 40;
}

void TestSurface::gridLinesLandOnTheirPixelColumn() {
    QFETCH(int, masshtab);
    Fixture f;
    const float p = float(7 * masshtab);
    f.surface.drawLine(p, 0, p, 5055, gridColour);
    f.surface.drawLine(0, p, 4815, p, gridColour);

    const int column = int(p / twips::perPixel);
    QCOMPARE(f.at(column, 100), QColor(224, 224, 224));
    QCOMPARE(f.at(column - 1, 100), background);
    QCOMPARE(f.at(column + 1, 100), background);
    QCOMPARE(f.at(100, column), QColor(224, 224, 224));
    QCOMPARE(f.inked().width(), 321);
}

void TestSurface::penWidthIsWholePixels() {
    Fixture f;
    f.surface.setPenWidth(2);
    f.surface.drawLine(1500, 0, 1500, 5055, std::nullopt);
    QCOMPARE(f.inked().width(), 2);
    QCOMPARE(f.at(100, 50), pen);

    Fixture g;
    g.surface.setPenWidth(3);
    g.surface.drawLine(0, 1500, 4815, 1500, std::nullopt);
    QCOMPARE(g.inked().height(), 3);
}

void TestSurface::arcAspectBelowAndAboveOne() {
    // Radius 2k with aspect 0.5 is 4k wide and k high (k = 300 twips, 20 pixels).
    Fixture flat;
    flat.surface.drawArc(2400, 2400, 600, std::nullopt, 0.5f);
    const QRect wide = flat.inked();
    QVERIFY2(std::abs(wide.width() - 80) <= 2, qPrintable(QString::number(wide.width())));
    QVERIFY2(std::abs(wide.height() - 40) <= 2, qPrintable(QString::number(wide.height())));

    // Aspect 5: the radius is the vertical one and the horizontal is a fifth of it.
    Fixture tall;
    tall.surface.drawArc(2400, 2400, 600, std::nullopt, 5.0f);
    const QRect high = tall.inked();
    QVERIFY(std::abs(high.width() - 16) <= 2);
    QVERIFY(std::abs(high.height() - 80) <= 2);
    QVERIFY(std::abs(high.center().y() - 160) <= 1);
}

void TestSurface::upperHalfArc() {
    Fixture f;
    f.surface.drawArc(2400, 2400, 900, ArcAngles{0.0f, 3.1415f}, 1.0f);
    const QRect half = f.inked();
    // Centre at pixel (160, 160), radius 60: the arc stands above the centre line.
    QVERIFY(half.bottom() <= 161);
    QVERIFY(std::abs(half.top() - 100) <= 1);
    QVERIFY(std::abs(half.width() - 120) <= 2);
}

void TestSurface::arcRunsCounterClockwiseWhateverTheOrder_data() {
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<QRect>("within"); // the half of the circle the arc must keep to

    // Centre at pixel (160, 160), radius 60.
    QTest::newRow("left to right: the lower half") << 3.1415f << 0.0f << QRect(90, 159, 141, 72);
    QTest::newRow("down to up: the right half") << 4.7123f << 1.5708f << QRect(159, 90, 72, 141);
    QTest::newRow("up to down: the left half") << 1.5708f << 4.7123f << QRect(90, 90, 72, 141);
}

void TestSurface::arcRunsCounterClockwiseWhateverTheOrder() {
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(QRect, within);
    Fixture f;
    f.surface.drawArc(2400, 2400, 900, ArcAngles{start, end}, 1.0f);
    const QRect drawn = f.inked();
    QVERIFY2(within.contains(drawn), qPrintable(QStringLiteral("drawn in %1,%2 %3x%4")
                                                    .arg(drawn.x())
                                                    .arg(drawn.y())
                                                    .arg(drawn.width())
                                                    .arg(drawn.height())));
    QVERIFY(drawn.width() * drawn.height() > 50 * 100);
}

void TestSurface::joinsStayOnTheBaselineRow_data() {
    QTest::addColumn<float>("k");
    QTest::addColumn<float>("baseline");

    // Lead III's baseline at 1:1 is 246.67 pixels down: not a whole pixel.
    for (const int k : {60, 100, 40}) {
        for (const int baseline : {1500, 3700}) {
            const QString scale = k == 60 ? "1:1" : k == 100 ? "2:1" : "1:2";
            QTest::addRow("%s, baseline %d", qPrintable(scale), baseline)
                << float(k) << float(baseline);
        }
    }
}

void TestSurface::joinsStayOnTheBaselineRow() {
    // A wave that starts or ends on the baseline meets it on the baseline's own
    // pixel row, where the baseline itself is drawn, and goes no further.
    QFETCH(float, k);
    QFETCH(float, baseline);
    const float x = 10 * k;
    const float b = baseline;
    const int row = int(std::floor(b / 15.0));
    {
        Fixture f; // P wave: an arc above the baseline, ending on it
        f.surface.drawArc(x + 2 * k, b, 2.0f * k, ArcAngles{0.0f, 3.1415927f}, 0.5f);
        QCOMPARE(f.inked().bottom(), row);
    }
    {
        Fixture f; // R wave rising from the baseline
        f.surface.drawLine(x, b, x + k, b - 5.0f * k, std::nullopt);
        QCOMPARE(f.inked().bottom(), row);
    }
    {
        Fixture f; // s wave climbing back to the baseline
        f.surface.drawLine(x - k, b + 3.0f * k, x, b, std::nullopt);
        QCOMPARE(f.inked().top(), row);
    }
    {
        Fixture f; // the baseline itself
        f.surface.drawLine(0, b, x, b, std::nullopt);
        QCOMPARE(f.inked().top(), row);
        QCOMPARE(f.inked().bottom(), row);
    }
}

void TestSurface::joinShortByARoundingErrorMeetsItsLine() {
    // The tracing hands over sums in single precision: a P wave whose centre
    // comes out one float step short still starts in the isoline's last column.
    const float centre = std::nextafter(642.0f, 0.0f);
    Fixture f;
    f.surface.drawArc(centre, 3700, 42, ArcAngles{0.0f, 3.1415f}, 1.0f);
    QCOMPARE(f.inked().left(), 40);
    Fixture line;
    line.surface.drawLine(0, 3700, std::nextafter(600.0f, 0.0f), 3700, std::nullopt);
    QCOMPARE(line.inked().right(), 40);
}

void TestSurface::pointHasThePenWidthAndColour() {
    Fixture f;
    f.surface.setPenColour({0, 255, 0});
    f.surface.drawPoint(1500, 750);
    QCOMPARE(f.inked(), QRect(100, 50, 1, 1));
    QCOMPARE(f.at(100, 50), QColor(0, 255, 0));

    f.surface.setPenWidth(3);
    f.surface.drawPoint(3000, 3000);
    QCOMPARE(f.inked(), QRect(100, 50, 102, 152)); // 199 to 201 around pixel 200
}

void TestSurface::pointsMatchAPainterFill_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("antialiased"); // the painter left antialiased by a slant
    QTest::addColumn<QList<QPointF>>("points");

    // Neighbours close enough to overlap at width 3, on fractions of a twip and
    // on either side of a pixel's edge (15 twips), including one a rounding
    // error short of it.
    const QList<QPointF> inside{{1507.5, 752.25}, {1514.99, 752.9},  {1515, 767.5},
                                {1529.9, 781.7},  {3000.4, 3000.6},  {3014.999f, 2999.2},
                                {14.99, 29.999},  {2222.2, 3333.33}, {2236.7, 3348.1}};
    // On, beside and past each edge of the 321 × 337 picture (4815 × 5055 twips).
    const QList<QPointF> edges{{0, 0},        {4814.9, 5054.9}, {4800, 5040},  {4815, 2000},
                               {-0.5, 2000},  {2000, -0.01},    {2000, 5055},  {-15, -15},
                               {-7.5, 5047},  {4807, -7.5},     {1e7f, 1e7f},  {-1e7f, 3000},
                               {15, 5039.99}, {4799.99, 15},    {4814, 1500.5}};
    for (const int width : {1, 2, 3}) {
        QTest::addRow("width %d, fractional twips", width) << width << false << inside;
        QTest::addRow("width %d, at and past the edges", width) << width << false << edges;
        QTest::addRow("width %d, antialiased painter", width) << width << true << inside + edges;
    }
}

void TestSurface::pointsMatchAPainterFill() {
    // Points may bypass the painter; whatever the route, they set exactly the
    // pixels that a painter's fill of their band sets, at any device pixel
    // ratio (this test also runs at 2 and 1.5), clipped at the edges, in the
    // order drawn.
    QFETCH(int, width);
    QFETCH(bool, antialiased);
    QFETCH(QList<QPointF>, points);
    Fixture f;
    QImage expected(f.surface.image().size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(f.surface.image().devicePixelRatio());
    expected.fill(background);
    QPainter reference(&expected);

    f.surface.setPenWidth(width);
    if (antialiased) {
        // Wholly outside the picture: it leaves no pixel.
        f.surface.drawLine(-3000, -3000, -1500, -1000, std::nullopt);
        reference.setRenderHint(QPainter::Antialiasing);
    }
    const Rgb inks[] = {{0, 255, 0}, {200, 30, 90}};
    for (qsizetype i = 0; i < points.size(); ++i) {
        const Rgb ink = inks[i % 2];
        const auto x = float(points[i].x());
        const auto y = float(points[i].y());
        f.surface.setPenColour(ink);
        f.surface.drawPoint(x, y);
        reference.fillRect(f.surface.pointBand(x, y), QColor(ink.r, ink.g, ink.b));
    }
    reference.end();

    QVERIFY(f.inked().isValid());
    const QString difference = firstDifference(f.surface.image(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSurface::drawingPastTheEdgeIsClipped() {
    Fixture f;
    f.surface.setPenWidth(3);
    f.surface.drawLine(-20000, -400, 90000, 2725, std::nullopt);
    f.surface.drawArc(-100, 6000, 3000, std::nullopt, 1.0f);
    f.surface.drawPoint(-15, 1e7f);
    const QRect all(0, 0, 321, 337);
    QVERIFY(all.contains(f.inked()));
    QCOMPARE(f.surface.image().deviceIndependentSize(), QSizeF(321, 337));
}

void TestSurface::clearKeepsThePen() {
    Fixture f;
    f.surface.setPenWidth(3);
    f.surface.setPenColour({255, 0, 0});
    f.surface.drawLine(0, 0, 4000, 4000, std::nullopt);
    f.surface.clear();
    QVERIFY(f.inked().isEmpty());
    QCOMPARE(f.surface.penWidth(), 3);
    QCOMPARE(f.surface.penColour(), QColor(255, 0, 0));
}

void TestSurface::pictureSurvivesRepaintAndHiding() {
    SurfaceFrame view(QSize(321, 337), QFrame::WinPanel | QFrame::Sunken, background);
    view.surface().drawLine(1500, 0, 1500, 5055, gridColour);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The drawing starts at the inside corner of the frame.
    const QPoint inside = view.contentsRect().topLeft();
    const QImage first = view.grab().toImage();
    QCOMPARE(colourAt(first, inside + QPoint(100, 10)), QColor(224, 224, 224));
    QCOMPARE(colourAt(first, inside + QPoint(101, 10)), background);

    view.hide();
    view.showMinimized();
    view.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage again = view.grab().toImage();
    QCOMPARE(again, first);
}

void TestSurface::untouchedSurfaceShowsWhatAClearedOneShows() {
    // Nothing drawn yet, or everything cleared away: the same pixels, frame
    // and all, also around an opaque child that the paint leaves out.
    struct View {
        SurfaceFrame frame{QSize(321, 337), QFrame::WinPanel | QFrame::Sunken, background};
        QLabel child{QStringLiteral("0"), &frame};
        View() {
            child.setAutoFillBackground(true);
            child.setGeometry(40, 50, 30, 20);
        }
    };
    View fresh;
    View cleared;
    cleared.frame.surface().setPenWidth(3);
    cleared.frame.surface().drawLine(0, 0, 4000, 3000, std::nullopt);
    cleared.frame.surface().drawPoint(1500, 1500);
    cleared.frame.surface().clear();

    const QImage shown = fresh.frame.grab().toImage();
    const QImage expected = cleared.frame.grab().toImage();
    QCOMPARE(shown.size(), expected.size());
    const QString difference = firstDifference(shown, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QPoint inside = fresh.frame.contentsRect().topLeft() + QPoint(150, 150);
    QCOMPARE(shown.pixelColor(inside * shown.devicePixelRatio()), background);
}

void TestSurface::imageFollowsTheDevicePixelRatio() {
    Fixture f;
    const QImage &img = f.surface.image();
    QCOMPARE(img.devicePixelRatio(), f.view.devicePixelRatioF());
    QCOMPARE(img.size(), QSize(321, 337) * f.view.devicePixelRatioF());
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
