// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixels.h"
#include "retainedsurface.h"
#include "surfaceframe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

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

// At a ratio that is not whole (the 1.5 run), every other logical pixel edge
// lies inside a device pixel, which the ink of both neighbours shares: checks
// of which whole logical pixels a stroke covers hold at whole ratios only.
bool wholeRatio() {
    const qreal ratio = qGuiApp->devicePixelRatio();
    return ratio == std::floor(ratio);
}
constexpr const char *sharedDevicePixels =
    "a logical pixel's edge inside a device pixel: strokes cover parts of their neighbours";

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

// The share of the pen in a pixel of black drawn on the background.
double inkOf(QColor c) {
    return 1.0 - c.redF();
}

// A surface whose corner lies well inside its view, so that a repaint that
// forgets where the picture lies in the view shows.
class OffsetView : public QWidget {
public:
    static constexpr QPoint corner{30, 20};
    OffsetView()
        : surface(this, corner, QSize(321, 337), background, pen) {
        setFixedSize(390, 380);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
    }
    RetainedSurface surface;

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        surface.paint(painter, event->rect());
    }
};

// The rectangles a widget was asked to paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *watched)
        : widget(watched) {
        widget->installEventFilter(this);
    }
    ~PaintWatch() override { stop(); }
    void stop() { widget->removeEventFilter(this); }
    QList<QRect> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            painted.append(static_cast<QPaintEvent *>(event)->rect());
        }
        return false;
    }

private:
    QWidget *widget;
};

// What the screen holds of a shown top-level widget: the offscreen platform's
// backing store, which keeps each paint until the next one over it. Null at
// other ratios than 1, where the platform hands out only a logical size's worth
// of the window's device pixels.
QImage onScreen(QWidget &widget) {
    if (widget.devicePixelRatioF() != 1) {
        return {};
    }
    return widget.screen()
        ->grabWindow(widget.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget as it was, with the rectangles it was asked to repaint painted
// again by its own paint, each alone, as a repaint puts them on the screen.
QImage withRepaints(QWidget &widget, QImage before, const QList<QRect> &repaints) {
    for (const QRect &area : repaints) {
        widget.render(&before, area.topLeft(), QRegion(area));
    }
    return before;
}

// The whole widget painted afresh, as the screen should now show it.
QImage paintedAfresh(QWidget &widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT

private slots:
    void gridLinesLandOnTheirPixelColumn_data();
    void gridLinesLandOnTheirPixelColumn();
    void penWidthIsWholePixels();
    void straightLineBands_data();
    void straightLineBands();
    void slantedLineBand_data();
    void slantedLineBand();
    void arcAspectBelowAndAboveOne();
    void upperHalfArc();
    void shortArcsKeepToTheirSweep_data();
    void shortArcsKeepToTheirSweep();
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
    void repaintReachesTheScreen_data();
    void repaintReachesTheScreen();
    void repaintStaysNearWhatChanged();
    void untouchedSurfaceShowsWhatAClearedOneShows();
    void imageFollowsTheDevicePixelRatio();
    void clearRepaintsTheWholePicture_data();
    void clearRepaintsTheWholePicture();
    void framePaintsEveryPixelOfItsRectangle_data();
    void framePaintsEveryPixelOfItsRectangle();
    void regionIsPaintedRectangleByRectangle();
    void pictureFollowsAChangeOfRatio_data();
    void pictureFollowsAChangeOfRatio();
    void pictureScaledPastTheKeptOperations();
};

void TestSurface::gridLinesLandOnTheirPixelColumn_data() {
    QTest::addColumn<int>("masshtab");
    QTest::addColumn<int>("column"); // of the seventh line, at 15 twips a pixel

    QTest::newRow("1:1") << 60 << 28;  // 420 twips
    QTest::newRow("2:1") << 100 << 46; // 700 twips: 46 2/3 pixels
    QTest::newRow("1:2") << 40 << 18;  // 280 twips: 18 2/3 pixels
}

void TestSurface::gridLinesLandOnTheirPixelColumn() {
    if (!wholeRatio()) {
        QSKIP(sharedDevicePixels);
    }
    QFETCH(int, masshtab);
    QFETCH(int, column);
    Fixture f;
    const float p = float(7 * masshtab);
    f.surface.drawLine(p, 0, p, 5055, gridColour);
    f.surface.drawLine(0, p, 4815, p, gridColour);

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

void TestSurface::straightLineBands_data() {
    QTest::addColumn<QRectF>("line"); // its ends, in twips
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("band"); // the logical pixels it covers

    // From the pixel that holds one end to the pixel that holds the other,
    // widened to the pen: a pixel either side at width 3, the one after at width 2.
    const QRectF across(QPointF(1507.5, 1512), QPointF(3000, 1512));
    QTest::newRow("across, width 1") << across << 1 << QRect(100, 100, 101, 1);
    QTest::newRow("across, width 2") << across << 2 << QRect(100, 100, 102, 2);
    QTest::newRow("across, width 3") << across << 3 << QRect(99, 99, 103, 3);
    const QRectF upwards(QPointF(1515, 3014.9), QPointF(1515, 1500));
    QTest::newRow("down the edge of a pixel, drawn upwards, width 1")
        << upwards << 1 << QRect(101, 100, 1, 101);
    QTest::newRow("down the edge of a pixel, drawn upwards, width 2")
        << upwards << 2 << QRect(101, 100, 2, 102);
    QTest::newRow("down the edge of a pixel, drawn upwards, width 3")
        << upwards << 3 << QRect(100, 99, 3, 103);
    QTest::newRow("within one pixel, width 3")
        << QRectF(QPointF(3000, 3000), QPointF(3000.5, 3000)) << 3 << QRect(199, 199, 3, 3);
}

// Straight lines cover whole pixels, wholly in the pen, at any ratio.
void TestSurface::straightLineBands() {
    if (!wholeRatio()) {
        QSKIP(sharedDevicePixels);
    }
    QFETCH(QRectF, line);
    QFETCH(int, width);
    QFETCH(QRect, band);
    Fixture f;
    f.surface.setPenWidth(width);
    f.surface.drawLine(float(line.left()), float(line.top()), float(line.right()),
                       float(line.bottom()), std::nullopt);
    QCOMPARE(f.inked(), band);
    const QImage &image = f.surface.image();
    const double r = image.devicePixelRatio();
    QCOMPARE(countPixels(image, band, [](QColor c) { return c == pen; }),
             int(std::lround(band.width() * band.height() * r * r)));
}

void TestSurface::slantedLineBand_data() {
    QTest::addColumn<int>("width");
    // A one-pixel pen is drawn as a thin line, one pixel of ink per column.
    QTest::newRow("width 2") << 2;
    QTest::newRow("width 3, as the axis vector") << 3;
}

// A slant runs between the middles of the pixels that hold its ends, as thick
// as its pen across its own direction, and stops square at its ends. Measured
// column by column: the ink in each column and where its middle lies.
void TestSurface::slantedLineBand() {
    QFETCH(int, width);
    Fixture f;
    f.surface.setPenWidth(width);
    f.surface.drawLine(1500, 3000, 4000, 1200, std::nullopt);
    const QImage &image = f.surface.image();
    const double r = image.devicePixelRatio();

    // From the middle of pixel (100, 200) to the middle of pixel (266, 80).
    const QPointF from(100.5, 200.5);
    const QPointF to(266.5, 80.5);
    const double slope = (to.y() - from.y()) / (to.x() - from.x());
    const double thickness =
        width * std::hypot(to.x() - from.x(), to.y() - from.y()) / (to.x() - from.x());
    for (int x = int(110 * r); x < int(256 * r); ++x) {
        double ink = 0;
        double moment = 0;
        for (int y = 0; y < image.height(); ++y) {
            const double share = inkOf(image.pixelColor(x, y));
            ink += share;
            moment += share * (y + 0.5) / r;
        }
        const double middle = from.y() + ((x + 0.5) / r - from.x()) * slope;
        const QString where = QStringLiteral("device column %1: ink %2 pixels, middle at %3")
                                  .arg(x)
                                  .arg(ink / r)
                                  .arg(moment / ink);
        QVERIFY2(std::abs(ink / r - thickness) < 0.1, qPrintable(where));
        QVERIFY2(std::abs(moment / ink - middle) < 0.1, qPrintable(where));
    }
    // Nothing a little past either end, on the line's own course.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    for (const QPointF &past : {from - 1.2 * along, to + 1.2 * along}) {
        const QPoint device(int(past.x() * r), int(past.y() * r));
        QCOMPARE(image.pixelColor(device), background);
    }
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

void TestSurface::shortArcsKeepToTheirSweep_data() {
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<double>("sweep"); // counter-clockwise, radians
    QTest::addColumn<int>("width");

    const float turn = float(2 * std::numbers::pi);
    for (const int width : {1, 3}) {
        QTest::addRow("0.2 to 0.9, width %d", width) << 0.2f << 0.9f << 0.7 << width;
        QTest::addRow("6.0 to 0.4, across 0, width %d", width)
            << 6.0f << 0.4f << double(0.4f + turn - 6.0f) << width;
        QTest::addRow("-0.3 to 0.3, width %d", width) << -0.3f << 0.3f << 0.6 << width;
        QTest::addRow("3.0 to 3.5, below the centre line, width %d", width)
            << 3.0f << 3.5f << 0.5 << width;
        QTest::addRow("2.0 to 2.05, a few pixels, width %d", width)
            << 2.0f << 2.05f << double(2.05f - 2.0f) << width;
        QTest::addRow("0.5 to a turn and 0.9, width %d", width)
            << 0.5f << 0.9f + turn << double(0.9f + turn - turn - 0.5f) << width;
        QTest::addRow("-0.2 to -6.0, width %d", width)
            << -0.2f << -6.0f << double(-6.0f + turn + 0.2f) << width;
    }
}

// An arc of less than a radian is that piece of the circle and no more: every
// pixel it sets lies on the circle within the arc's angles, it reaches both
// ends, and it holds as much ink as its length and width give.
void TestSurface::shortArcsKeepToTheirSweep() {
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(double, sweep);
    QFETCH(int, width);
    Fixture f;
    f.surface.setPenWidth(width);
    f.surface.drawArc(2400, 2400, 900, ArcAngles{start, end}, 1.0f);
    const QImage &image = f.surface.image();
    const double r = image.devicePixelRatio();

    // Centre in the middle of pixel (160, 160), radius 60 pixels.
    const QPointF centre(160.5, 160.5);
    const double radius = 60;
    const double reach = width / 2.0 + 1; // the pen and its antialiased edge
    auto angleFromStart = [&](QPointF p) {
        const double a = std::atan2(centre.y() - p.y(), p.x() - centre.x()) - double(start);
        const double turn = 2 * std::numbers::pi;
        return std::fmod(std::fmod(a, turn) + turn, turn);
    };
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double share = inkOf(image.pixelColor(x, y));
            if (share == 0) {
                continue;
            }
            ink += share / (r * r);
            const QPointF p((x + 0.5) / r, (y + 0.5) / r);
            const QPointF d = p - centre;
            const double distance = std::hypot(d.x(), d.y());
            const double a = angleFromStart(p);
            const double slack = reach / radius;
            const QString where = QStringLiteral("logical (%1, %2), %3 pixels out, %4 rad on")
                                      .arg(p.x())
                                      .arg(p.y())
                                      .arg(distance)
                                      .arg(a);
            QVERIFY2(std::abs(distance - radius) <= reach, qPrintable(where));
            QVERIFY2(a <= sweep + slack || a >= 2 * std::numbers::pi - slack, qPrintable(where));
        }
    }
    for (const double a : {double(start), double(start) + sweep}) {
        const QPointF endPoint = centre + radius * QPointF(std::cos(a), -std::sin(a));
        const QRect near(QPoint(int(endPoint.x()) - 1, int(endPoint.y()) - 1), QSize(3, 3));
        QVERIFY2(anyPixel(image, near, [](QColor c) { return inkOf(c) >= 0.3; }),
                 qPrintable(QStringLiteral("no ink near the end at %1 rad").arg(a)));
    }
    const double length = radius * sweep;
    // A one-pixel arc is drawn thin: a pixel of ink per step along the
    // steeper axis, down to 0.7 of its length at 45 degrees.
    QVERIFY2(ink >= 0.68 * width * length - 2 && ink <= 1.15 * width * length + 2,
             qPrintable(QStringLiteral("%1 pixels of ink for %2 of length").arg(ink).arg(length)));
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
    if (!wholeRatio()) {
        QSKIP(sharedDevicePixels);
    }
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
    if (!wholeRatio()) {
        QSKIP(sharedDevicePixels);
    }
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
    if (!wholeRatio()) {
        QSKIP(sharedDevicePixels);
    }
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
    QTest::addColumn<bool>("translucent"); // a pen that blends, which only the painter can do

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
    // Pixels 100 and 103 across and down: at ratio 1.5 an even pixel's edge
    // is a whole device pixel and an odd one's falls between two, so with an
    // odd width and an even one the points meet every mix of whole and
    // fractional edges.
    const QList<QPointF> mixed{{1500, 1500}, {1545, 1500}, {1500, 1545}, {1545, 1545}};
    for (const int width : {1, 2, 3}) {
        QTest::addRow("width %d, fractional twips", width) << width << false << inside << false;
        QTest::addRow("width %d, at and past the edges", width) << width << false << edges << false;
        QTest::addRow("width %d, antialiased painter", width)
            << width << true << inside + edges << false;
        QTest::addRow("width %d, whole and fractional edges", width)
            << width << false << mixed << false;
        QTest::addRow("width %d, translucent pen", width)
            << width << false << inside + edges + mixed << true;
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
    QFETCH(bool, translucent);
    Fixture f;
    // A translucent pen comes only from the view's palette, never from the drawing.
    const QColor glaze(20, 60, 200, 100);
    RetainedSurface glazed(&f.view, QPoint(), QSize(321, 337), background, glaze);
    RetainedSurface &surface = translucent ? glazed : f.surface;
    QImage expected(surface.image().size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(surface.image().devicePixelRatio());
    expected.fill(background);
    QPainter reference(&expected);

    surface.setPenWidth(width);
    if (antialiased) {
        // Wholly outside the picture: it leaves no pixel.
        surface.drawLine(-3000, -3000, -1500, -1000, std::nullopt);
        reference.setRenderHint(QPainter::Antialiasing);
    }
    const Rgb inks[] = {{0, 255, 0}, {200, 30, 90}};
    for (qsizetype i = 0; i < points.size(); ++i) {
        const Rgb ink = inks[i % 2];
        const auto x = float(points[i].x());
        const auto y = float(points[i].y());
        if (!translucent) {
            surface.setPenColour(ink);
        }
        surface.drawPoint(x, y);
        reference.fillRect(surface.pointBand(x, y),
                           translucent ? glaze : QColor(ink.r, ink.g, ink.b));
    }
    reference.end();

    QVERIFY(boundsOfPixels(surface.image(), [](QColor c) { return c != background; }).isValid());
    const QString difference = firstDifference(surface.image(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSurface::drawingPastTheEdgeIsClipped() {
    if (!wholeRatio()) {
        QSKIP(sharedDevicePixels);
    }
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

void TestSurface::repaintReachesTheScreen_data() {
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<bool>("offset"); // the picture well inside its view, not in a frame
    QTest::addColumn<int>("width");

    // Widths 3, the axis vector's, and 9, which reaches further past the
    // geometry than any slack that happens to cover a 3-pixel pen.
    for (const int width : {3, 9}) {
        for (const bool offset : {false, true}) {
            const char *view = offset ? "inside a wider view" : "in a sunken frame";
            for (const char *drawing :
                 {"the axis vector", "a wide arc", "a wide ellipse across the corner",
                  "a wide vertical line", "a wide point", "a wide slant, then a thin point",
                  "wide points in the far corners", "a cleared picture"}) {
                QTest::addRow("%s, %s, width %d", drawing, view, width)
                    << QString::fromLatin1(drawing) << offset << width;
            }
        }
    }
}

// After a burst of drawing, the view repaints only round what changed; what
// that repaint puts on the screen is what painting the whole view afresh
// gives, wide pens, antialiased edges and clipped edges included.
void TestSurface::repaintReachesTheScreen() {
    QFETCH(QString, drawing);
    QFETCH(bool, offset);
    QFETCH(int, width);
    SurfaceFrame frame(QSize(321, 337), QFrame::WinPanel | QFrame::Sunken, background);
    OffsetView wider;
    QWidget &view = offset ? static_cast<QWidget &>(wider) : frame;
    RetainedSurface &surface = offset ? wider.surface : frame.surface();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (drawing == "a cleared picture") {
        surface.setPenWidth(width);
        surface.drawLine(300, 300, 4500, 4700, std::nullopt);
        surface.drawArc(2400, 2400, 2000, std::nullopt, 1.0f);
    }
    const QImage before = paintedAfresh(view);
    if (view.devicePixelRatioF() == 1) {
        QTRY_COMPARE(onScreen(view), before);
    }
    QTest::qWait(20); // the first paints done, and nothing more to come

    PaintWatch watch(&view);
    surface.setPenColour({255, 0, 0});
    surface.setPenWidth(width);
    if (drawing == "the axis vector") {
        surface.drawLine(1500, 3000, 4000, 1200, std::nullopt);
        surface.drawArc(4000, 1200, 40, std::nullopt, 5);
    } else if (drawing == "a wide arc") {
        surface.drawArc(2400, 2400, 900, ArcAngles{0.3f, 2.0f}, 1.0f);
    } else if (drawing == "a wide ellipse across the corner") {
        surface.drawArc(4815, 0, 600, std::nullopt, 0.5f);
    } else if (drawing == "a wide vertical line") {
        surface.setPenWidth(width - 1);
        surface.drawLine(1507, 300, 1507, 4000, std::nullopt);
    } else if (drawing == "a wide point") {
        surface.drawPoint(3000.5f, 1000);
    } else if (drawing == "a wide slant, then a thin point") {
        surface.drawLine(600, 4000, 900, 3000, std::nullopt);
        surface.setPenWidth(1);
        surface.drawPoint(4000, 500);
    } else if (drawing == "wide points in the far corners") {
        surface.drawPoint(0, 0);
        surface.drawPoint(4814, 5054);
    } else {
        surface.clear();
    }
    QTRY_VERIFY(!watch.painted.isEmpty());
    QTest::qWait(20); // and no second repaint to come
    watch.stop();

    const QImage expected = paintedAfresh(view);
    const QImage repainted = withRepaints(view, before, watch.painted);
    QCOMPARE(repainted.size(), expected.size());
    QString difference = firstDifference(repainted, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("repainted: ") + difference));
    const QImage shown = onScreen(view);
    if (!shown.isNull()) {
        QCOMPARE(shown.size(), expected.size());
        difference = firstDifference(shown, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("on screen: ") + difference));
    }
}

// A dot repaints a few pixels round it, not the whole view: on a real display
// a repaint costs more than the drawing.
void TestSurface::repaintStaysNearWhatChanged() {
    SurfaceFrame view(QSize(321, 337), QFrame::WinPanel | QFrame::Sunken, background);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(20);
    PaintWatch watch(&view);
    view.surface().drawPoint(3000, 1500);
    QTRY_VERIFY(!watch.painted.isEmpty());
    QTest::qWait(20);
    const QPoint dot = view.contentsRect().topLeft() + QPoint(200, 100);
    const QRect near(dot - QPoint(8, 8), QSize(17, 17));
    for (const QRect &painted : watch.painted) {
        QVERIFY2(near.contains(painted), qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                                                        .arg(painted.x())
                                                        .arg(painted.y())
                                                        .arg(painted.width())
                                                        .arg(painted.height())));
    }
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

void TestSurface::clearRepaintsTheWholePicture_data() {
    QTest::addColumn<bool>("offset");   // the picture well inside its view, not in a frame
    QTest::addColumn<bool>("drawn");    // dots in its corners first, or nothing ever drawn
    QTest::addColumn<QRect>("picture"); // where the picture lies in its view
    // A sunken window panel's frame is 2 pixels wide: the picture inside a
    // 321 x 337 frame is 317 x 333. The wider view holds a 321 x 337 picture
    // at (30, 20).
    const QRect framed(2, 2, 317, 333);
    const QRect inside(30, 20, 321, 337);
    QTest::newRow("in a sunken frame, corners drawn") << false << true << framed;
    QTest::newRow("in a sunken frame, never drawn") << false << false << framed;
    QTest::newRow("inside a wider view, corners drawn") << true << true << inside;
    QTest::newRow("inside a wider view, never drawn") << true << false << inside;
}

// Clearing changes every pixel of the picture at once, so its repaint takes in
// the whole picture to its last row and column, however thin the pen: a dot in
// a corner, beyond any slack a repaint leaves round what it was told, goes too.
void TestSurface::clearRepaintsTheWholePicture() {
    QFETCH(bool, offset);
    QFETCH(bool, drawn);
    QFETCH(QRect, picture);
    SurfaceFrame frame(QSize(321, 337), QFrame::WinPanel | QFrame::Sunken, background);
    OffsetView wider;
    QWidget &view = offset ? static_cast<QWidget &>(wider) : frame;
    RetainedSurface &surface = offset ? wider.surface : frame.surface();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (drawn) {
        // The first and last pixels of each row and column, 15 twips each.
        const float right = float(picture.width() - 1) * 15;
        const float bottom = float(picture.height() - 1) * 15;
        for (const QPointF corner :
             {QPointF(0, 0), QPointF(right, 0), QPointF(0, bottom), QPointF(right, bottom)}) {
            surface.drawPoint(float(corner.x()), float(corner.y()));
        }
    }
    const QImage before = paintedAfresh(view);
    QTest::qWait(20); // the first paints done, and nothing more to come

    PaintWatch watch(&view);
    surface.setPenWidth(1);
    surface.clear();
    QTRY_VERIFY(!watch.painted.isEmpty());
    QTest::qWait(20);
    watch.stop();

    QRegion repainted;
    for (const QRect &area : watch.painted) {
        repainted += area;
    }
    QVERIFY2((QRegion(picture) - repainted).isEmpty(),
             qPrintable(QStringLiteral("repainted %1,%2 to %3,%4")
                            .arg(repainted.boundingRect().left())
                            .arg(repainted.boundingRect().top())
                            .arg(repainted.boundingRect().right())
                            .arg(repainted.boundingRect().bottom())));
    const QImage expected = paintedAfresh(view);
    const QString difference = firstDifference(withRepaints(view, before, watch.painted), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A colour no frame, palette or drawing here uses.
const QColor unpainted(1, 2, 3);

// `widget` painted over an image of `unpainted`, its background left out, as
// Qt paints a widget that says it is opaque.
QImage paintedOverUnpainted(QWidget &widget, const QRegion &region = {}) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage canvas(
        QSize(int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio))),
        QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(unpainted);
    // The region's corner lands on the target's point given.
    widget.render(&canvas, region.boundingRect().topLeft(), region, {});
    return canvas;
}

void TestSurface::framePaintsEveryPixelOfItsRectangle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("sunken panel, nothing drawn") << int(QFrame::WinPanel | QFrame::Sunken) << false;
    QTest::newRow("sunken panel, drawn on") << int(QFrame::WinPanel | QFrame::Sunken) << true;
    QTest::newRow("no frame, nothing drawn") << int(QFrame::NoFrame) << false;
    QTest::newRow("no frame, drawn on") << int(QFrame::NoFrame) << true;
}

void TestSurface::framePaintsEveryPixelOfItsRectangle() {
    // Nothing beneath the frame is painted before it (the main window's
    // picture lies beneath the chart), so a pixel it left out would show
    // whatever the screen held there: at ratios such as 2 and 1.5 the frame's
    // lines alone leave gaps.
    QFETCH(int, style);
    QFETCH(bool, drawn);
    SurfaceFrame frame(QSize(321, 337), style, background);
    if (drawn) {
        frame.surface().setPenWidth(3);
        frame.surface().drawLine(0, 0, 4815, 5055, std::nullopt);
        frame.surface().drawPoint(2000, 2000);
    }
    const QImage painted = paintedOverUnpainted(frame);
    const QRect left = boundsOfPixels(painted, [](QColor c) { return c == unpainted; });
    QVERIFY2(!left.isValid(), qPrintable(QStringLiteral("unpainted at %1, %2, %3 x %4")
                                             .arg(left.x())
                                             .arg(left.y())
                                             .arg(left.width())
                                             .arg(left.height())));
}

void TestSurface::regionIsPaintedRectangleByRectangle() {
    // A paint region of several rectangles, as a parent's is round opaque
    // children, gets the picture in each of them and nothing outside them.
    // Even coordinates stay on whole device pixels at ratio 1.5 too.
    Fixture f;
    f.surface.setPenWidth(5);
    for (int i = 0; i < 12; ++i) {
        f.surface.drawLine(float(i * 400), 0, float(4815 - i * 400), 5055, std::nullopt);
    }
    QRegion region;
    region += QRect(10, 10, 50, 40);
    region += QRect(100, 20, 30, 200);
    region += QRect(200, 250, 80, 60);
    region += QRect(300, 300, 20, 36);
    const QImage whole = paintedOverUnpainted(f.view);
    const QImage parts = paintedOverUnpainted(f.view, region);
    const qreal ratio = parts.devicePixelRatio();
    for (int y = 0; y < parts.height(); ++y) {
        for (int x = 0; x < parts.width(); ++x) {
            const QPoint logical(int(x / ratio), int(y / ratio));
            const QRgb expected = region.contains(logical) ? whole.pixel(x, y) : unpainted.rgb();
            if (parts.pixel(x, y) != expected) {
                QFAIL(qPrintable(
                    QStringLiteral("device pixel (%1, %2) is %3, not %4")
                        .arg(x)
                        .arg(y)
                        .arg(QColor(parts.pixel(x, y)).name(), QColor(expected).name())));
            }
        }
    }
}

namespace {

// The widget painted whole into an image at `ratio`, as a screen of that
// ratio shows it.
QImage shownAt(QWidget &widget, qreal ratio) {
    QImage canvas(
        QSize(int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio))),
        QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(unpainted);
    widget.render(&canvas);
    return canvas;
}

// Every kind of operation, with several pen widths and colours, in two parts
// between which a change of ratio can fall. Each part starts as a freshly
// opened painter would (a fill, then an arc), so that where the drawing's
// painter was closed between them cannot matter.
// A bare surface in a view that says it is shown at `ratio`, whatever the
// screen's: its image is made at that ratio from the start.
class ViewAtRatio : public QWidget {
public:
    explicit ViewAtRatio(qreal shownAt)
        : ratio(shownAt)
        , surface(this, QPoint(), QSize(321, 337), background, pen) {
        setFixedSize(321, 337);
    }
    const qreal ratio; // before the surface, which asks for it
    RetainedSurface surface;

protected:
    int metric(PaintDeviceMetric metric) const override {
        if (metric == PdmDevicePixelRatioScaled) {
            return int(std::lround(ratio * devicePixelRatioFScale()));
        }
        return QWidget::metric(metric);
    }
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        surface.paint(painter, event->rect());
    }
};

void drawFirstPart(Surface &s) {
    s.drawLine(0, 600, 4815, 600, gridColour);
    s.drawLine(900, 0, 900, 5055, gridColour);
    s.setPenWidth(2);
    s.drawArc(2000, 1500, 600, ArcAngles{0, 3.1415f}, 0.5f);
    s.drawLine(300, 300, 4000, 2500, std::nullopt);
    s.setPenColour({0, 255, 0});
    for (int i = 0; i < 200; ++i) {
        s.drawPoint(1000 + float(i) * 7.5f, 3000 + float(i) * 3.3f);
    }
}

void drawSecondPart(Surface &s) {
    s.setPenWidth(1);
    s.drawArc(3000, 4000, 40, std::nullopt, 5);
    s.setPenColour({255, 0, 0});
    s.drawLine(2500, 2500, 3300, 4100, std::nullopt);
    s.drawLine(100, 4500, 4700, 4500, std::nullopt);
    s.setPenWidth(3);
    s.drawPoint(3500, 1000);
}

} // namespace

void TestSurface::pictureFollowsAChangeOfRatio_data() {
    QTest::addColumn<qreal>("to");
    QTest::addColumn<bool>("midway"); // the change falls between the two parts
    for (const qreal to : {2.0, 1.5, 1.25, 0.75, 3.0}) {
        QTest::addRow("to %g, after the drawing", to) << to << false;
        QTest::addRow("to %g, during the drawing", to) << to << true;
    }
}

void TestSurface::pictureFollowsAChangeOfRatio() {
    // Shown at another ratio than it was drawn at (a browser zoom, a denser
    // screen), the picture is the one a surface shown at that ratio from the
    // start holds, not the old one scaled; and back at the first ratio, the
    // one it held before.
    QFETCH(qreal, to);
    QFETCH(bool, midway);
    Fixture changed;
    ViewAtRatio fresh(to);
    Fixture stayed;
    QCOMPARE(fresh.surface.image().devicePixelRatio(), to);
    const qreal own = changed.view.devicePixelRatioF();
    drawFirstPart(changed.surface);
    shownAt(changed.view, own);
    if (midway) {
        shownAt(changed.view, to);
    }
    drawSecondPart(changed.surface);
    drawFirstPart(fresh.surface);
    drawSecondPart(fresh.surface);
    drawFirstPart(stayed.surface);
    drawSecondPart(stayed.surface);

    const QImage shown = shownAt(changed.view, to);
    const QImage expected = shownAt(fresh, to);
    QCOMPARE(shown.size(), expected.size());
    QString difference = firstDifference(shown, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    difference = firstDifference(shownAt(changed.view, own), shownAt(stayed.view, own));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The pen carries on as it was set, whatever was drawn again meanwhile.
    QCOMPARE(changed.surface.penWidth(), 3);
    QCOMPARE(changed.surface.penColour(), QColor(255, 0, 0));
}

void TestSurface::pictureScaledPastTheKeptOperations() {
    // More operations since the last clear than are kept to be drawn again:
    // at a new ratio the picture is the old one scaled, still all there.
    Fixture f;
    const qreal own = f.view.devicePixelRatioF();
    f.surface.setPenWidth(6);
    f.surface.drawLine(0, 1500, 4815, 1500, std::nullopt); // logical rows 98 to 103
    f.surface.setPenWidth(1);
    for (std::size_t i = 0; i < RetainedSurface::keptOperations; ++i) {
        f.surface.drawPoint(-1000, -1000); // outside the picture
    }
    shownAt(f.view, own);
    const qreal to = 2 * own;
    const QImage shown = shownAt(f.view, to);
    QCOMPARE(shown.pixelColor(QPointF(160, 100.5).toPoint() * to), pen);
    QCOMPARE(shown.pixelColor(QPoint(160, 90) * to), background);
    QCOMPARE(f.surface.image().devicePixelRatio(), to);

    // A clear() starts keeping them again: the next change draws anew.
    f.surface.clear();
    f.surface.drawLine(0, 1500, 4815, 1500, std::nullopt);
    Fixture fresh;
    shownAt(fresh.view, own);
    fresh.surface.drawLine(0, 1500, 4815, 1500, std::nullopt);
    const QString difference = firstDifference(shownAt(f.view, own), shownAt(fresh.view, own));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
