// SPDX-License-Identifier: GPL-3.0-or-later
#include "axisdiagram.h"
#include "expectedmarkers.h"
#include "focusmark.h"
#include "marker.h"
#include "markerdrag.h"
#include "namedchild.h"
#include "outline.h"
#include "picturerenditions.h"
#include "recordingsurface.h"
#include "retainedsurface.h"
#include "shapewidget.h"
#include "surfaceframe.h"
#include "textlabel.h"
#include "twips.h"

#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

using namespace expectedMarkers;

constexpr Rgb green{0, 255, 0};
constexpr Rgb red{255, 0, 0};

// The diagram on a bare window, drawing on a recording surface.
struct Fixture {
    QWidget window;
    RecordingSurface surface;
    AxisDiagram diagram{&window, surface};
    Marker *bal1 = namedChild<Marker>(window, "bal1");
    Marker *bal2 = namedChild<Marker>(window, "bal2");
    TextLabel *Label1 = namedChild<TextLabel>(window, "Label1");
    TextLabel *Label2 = namedChild<TextLabel>(window, "Label2");

    Fixture() {
        window.resize(631, 389);
        diagram.initReadouts();
    }

    void place(Marker *m, float left, float top) {
        m->setLeft(left);
        m->setTop(top);
    }
};

// The colour a shape's outline is drawn in: its own, or the window's text
// colour where the layout gives none.
QColor lineColourOr(const QWidget &window, QColor own) {
    return own.isValid() ? own : window.palette().color(QPalette::WindowText);
}

const QString markerStem = QStringLiteral(":/diagram/marker");

// A marker painted on a clear image of the given density, as the screen would.
QImage paintedMarker(Marker *marker, double ratio) {
    const int side = int(std::ceil(marker->width() * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    marker->render(&image);
    return image;
}

bool blue(QColor c) {
    return c.blue() >= 200 && c.red() <= 30 && c.green() <= 30 && c.alpha() >= 240;
}

double coverage(const QImage &image, int x, int y) {
    return image.rect().contains(x, y) ? image.pixelColor(x, y).alphaF() : 0;
}

// The colour of a painted pixel, whatever its coverage.
bool paintedIn(const QImage &image, QPointF at, QColor colour) {
    const QColor c = image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
    auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    return c.alpha() > 60 && near(c.red(), colour.red()) && near(c.green(), colour.green()) &&
           near(c.blue(), colour.blue());
}

// How many pixels of outline a straight scan from `from` in steps of `step` crosses.
double thicknessAlong(const QImage &image, QPoint from, QPoint step, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += coverage(image, from.x() + i * step.x(), from.y() + i * step.y());
    }
    return sum;
}

// The diagram over a retained drawing, as on the main window's own area, on a
// shown and active window so that the markers can take the keyboard focus.
struct FocusFixture {
    SurfaceFrame window{QSize(631, 389), QFrame::NoFrame, QPalette().color(QPalette::Window)};
    AxisDiagram diagram{&window, window.surface()};
    Marker *bal1 = namedChild<Marker>(window, "bal1");
    Marker *bal2 = namedChild<Marker>(window, "bal2");

    FocusFixture() {
        diagram.initReadouts();
        // Something of the window's own drawing beneath bal1 and round it.
        window.surface().setPenColour(green);
        window.surface().setPenWidth(3);
        const float across = bal1->top() + Marker::side / 2;
        window.surface().drawLine(bal1->left() - 300, across, bal1->left() + 500, across, {});
        // The window itself holds the focus at first, as the chart does in the
        // main window: otherwise its activation would hand it to bal1.
        window.setFocus();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("diagram window not active");
        }
    }

    // The window as the screen shows it: by default at the screen's density.
    QImage shown(double ratio = 0) {
        if (ratio == 0) {
            ratio = window.devicePixelRatioF();
        }
        const QSizeF device = QSizeF(window.size()) * ratio;
        QImage image(QSize(int(std::ceil(device.width())), int(std::ceil(device.height()))),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        window.render(&image);
        return image;
    }

    QColor dot() const { return window.palette().color(QPalette::WindowText); }
};

// Whether a picture of the window shows a focus mark round `marker` (logical
// pixels) that a picture without it lacks: something changed on each of its
// four sides, only in the three pixels round the marker, never on the ball,
// and every changed device pixel wholly in the mark's colour, unblended.
// Empty when it does, else what is wrong.
QString markProblems(const QImage &with, const QImage &without, QRect marker, QColor dot) {
    if (with.size() != without.size()) {
        return QStringLiteral("pictures of different sizes");
    }
    const double ratio = with.devicePixelRatio();
    const QRectF ball(marker);
    const QRectF reach = ball.adjusted(-3, -3, 3, 3);
    int changed = 0;
    bool left = false, right = false, above = false, below = false;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) {
                continue;
            }
            const QPointF at((x + 0.5) / ratio, (y + 0.5) / ratio);
            const QString where = QStringLiteral(" at device pixel %1, %2").arg(x).arg(y);
            if (ball.contains(at) || !reach.contains(at)) {
                return QStringLiteral("changed beyond the mark's place") + where;
            }
            if (with.pixelColor(x, y) != dot) {
                return QStringLiteral("not in the mark's colour: ") + with.pixelColor(x, y).name() +
                       where;
            }
            ++changed;
            left = left || at.x() < ball.left();
            right = right || at.x() > ball.right();
            above = above || at.y() < ball.top();
            below = below || at.y() > ball.bottom();
        }
    }
    // Twenty pixels at least: plain to see, not a stray pixel or two.
    if (changed < int(20 * ratio * ratio)) {
        return QStringLiteral("%1 device pixels changed: no mark to see").arg(changed);
    }
    if (!(left && right && above && below)) {
        return QStringLiteral("the mark misses a side");
    }
    return {};
}

// The widget a mouse press is delivered to: the first to see it.
class PressWatch : public QObject {
public:
    PressWatch() { qApp->installEventFilter(this); }
    ~PressWatch() override { qApp->removeEventFilter(this); }
    QObject *reached = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!reached && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            reached = watched;
        }
        return false;
    }
};
} // namespace

class TestDiagram : public QObject {
    Q_OBJECT

private slots:
    void axisLines_data();
    void axisLines();
    void circleAndFrame_data();
    void circleAndFrame();
    void outlinesToThePixel_data();
    void outlinesToThePixel();
    void textPlaces_data();
    void textPlaces();
    void markerValues_data();
    void markerValues();
    void readoutsAtStart();
    void workedExampleBal2();
    void workedExampleBal1();
    void workedExampleLowerEndAndBack();
    void limits_data();
    void limits();
    void bal2EndRulesAtTheirLimits_data();
    void bal2EndRulesAtTheirLimits();
    void onlyTheLeftButtonAloneDrags();
    void markersIgnoreTheOtherAxis();
    void pointerShapeFollowsPressAndRelease();
    void constructionAtStartPositions();
    void constructionTwiceGivesOnePicture();
    void axisVectorOnlyWhenConstructed();
    void clearBringsMarkersBackUnchanged();
    void renditionForDensity_data();
    void renditionForDensity();
    void markerRenditionsLoad_data();
    void markerRenditionsLoad();
    void renditionsMustAllBeThereAtTheirSizes_data();
    void renditionsMustAllBeThereAtTheirSizes();
    void markerIsTheBandedBlueBall();
    void markerPaintsItsRenditionPixelForPixel_data();
    void markerPaintsItsRenditionPixelForPixel();
    void focusedMarkerShowsAMark_data();
    void focusedMarkerShowsAMark();
    void markGoesWithTheFocus_data();
    void markGoesWithTheFocus();
    void markFollowsItsMarker_data();
    void markFollowsItsMarker();
    void markHidesWithItsMarker();
    void markTakesNoPresses();
    void markDotsEveryOtherPixelOfItsSquare_data();
    void markDotsEveryOtherPixelOfItsSquare();
};

void TestDiagram::axisLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QColor>("colour"); // invalid: the default line colour
    QTest::addColumn<int>("width");

    const QColor red(255, 0, 0);
    QTest::newRow("Line1") << "Line1" << QPointF(7080, 840) << QPointF(7080, 4320) << QColor() << 1;
    QTest::newRow("Line2") << "Line2" << QPointF(5370, 2580) << QPointF(8790, 2580) << red << 1;
    QTest::newRow("Line3") << "Line3" << QPointF(8640, 1800) << QPointF(5520, 3360) << QColor()
                           << 1;
    QTest::newRow("Line4") << "Line4" << QPointF(7920, 1080) << QPointF(6240, 4080) << red << 1;
    QTest::newRow("Line5") << "Line5" << QPointF(6240, 1080) << QPointF(7920, 4080) << QColor()
                           << 1;
    QTest::newRow("Line6") << "Line6" << QPointF(8520, 3480) << QPointF(5640, 1680) << QColor()
                           << 1;
}

void TestDiagram::axisLines() {
    QFETCH(QString, name);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QColor, colour);
    QFETCH(int, width);

    Fixture f;
    auto *shape = namedChild<ShapeWidget>(f.window, qPrintable(name));
    const QColor expected = lineColourOr(f.window, colour);
    QCOMPARE(shape->lineColour(), expected);
    QVERIFY(shape->testAttribute(Qt::WA_TransparentForMouseEvents));

    const QImage image = paintedAlone(&f.window, shape);
    // Pixel centres along the line, in window pixels.
    const QPointF a = twips::toPixels(from) + QPointF(0.5, 0.5);
    const QPointF b = twips::toPixels(to) + QPointF(0.5, 0.5);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF unit = d / length;
    for (double t : {0.02, 0.25, 0.5, 0.75, 0.98}) {
        const QPointF at = a + t * d;
        QVERIFY2(paintedIn(image, at, expected), qPrintable(QString("at %1 of the line").arg(t)));
    }
    // Nothing beyond either end.
    for (const QPointF &beyond : {a - 3 * unit, b + 3 * unit}) {
        QCOMPARE(coverage(image, int(beyond.x()), int(beyond.y())), 0.0);
    }
    // Across the middle, along the axis nearer to the perpendicular.
    const QPoint mid(int(std::floor(a.x() + d.x() / 2)), int(std::floor(a.y() + d.y() / 2)));
    const bool flat = std::abs(d.x()) >= std::abs(d.y());
    const QPoint start = flat ? mid - QPoint(0, 10) : mid - QPoint(10, 0);
    const double across = thicknessAlong(image, start, flat ? QPoint(0, 1) : QPoint(1, 0), 21);
    const double slanted = width * length / (flat ? std::abs(d.x()) : std::abs(d.y()));
    QVERIFY2(std::abs(across - slanted) < 0.35, qPrintable(QString::number(across)));
}

void TestDiagram::circleAndFrame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("outer"); // the outline's outer edge, in twips
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("width");

    // The circle's diameter is the smaller side of its box, centred in it.
    QTest::newRow("Shape1 circle")
        << "Shape1" << QRectF(7087.5 - 1747.5, 840, 3495, 3495) << QColor() << 3;
    QTest::newRow("Shape2 frame") << "Shape2" << QRectF(5040, 120, 4335, 5055)
                                  << QColor(128, 128, 128) << 2;
}

void TestDiagram::circleAndFrame() {
    QFETCH(QString, name);
    QFETCH(QRectF, outer);
    QFETCH(QColor, colour);
    QFETCH(int, width);

    Fixture f;
    auto *shape = namedChild<ShapeWidget>(f.window, qPrintable(name));
    const QColor expected = lineColourOr(f.window, colour);
    QCOMPARE(shape->lineColour(), expected);

    const QImage image = paintedAlone(&f.window, shape);
    const QRectF px(twips::toPixels(outer.topLeft()), twips::toPixels(outer.bottomRight()));
    const QPoint c = px.center().toPoint();
    // From outside in, on each side, through the middle: the outline's edge
    // lies at the box's side, and it is `width` pixels thick.
    struct Side {
        QPoint from;
        QPoint step;
        double edge;
    };
    const Side sides[] = {
        {QPoint(int(px.left()) - 6, c.y()), QPoint(1, 0), px.left()},
        {QPoint(int(px.right()) + 6, c.y()), QPoint(-1, 0), px.right()},
        {QPoint(c.x(), int(px.top()) - 6), QPoint(0, 1), px.top()},
        {QPoint(c.x(), int(px.bottom()) + 6), QPoint(0, -1), px.bottom()},
    };
    for (const Side &side : sides) {
        QPoint at = side.from;
        int steps = 0;
        while (coverage(image, at.x(), at.y()) == 0 && steps < 40) {
            at += side.step;
            ++steps;
        }
        const double found = side.step.x() != 0 ? at.x() : at.y();
        QVERIFY2(std::abs(found - side.edge) <= 1.5,
                 qPrintable(QString("edge at %1, not %2").arg(found).arg(side.edge)));
        QVERIFY(
            paintedIn(image, QPointF(at + side.step * (width / 2)) + QPointF(0.5, 0.5), expected));
        const double thickness = thicknessAlong(image, side.from, side.step, 6 + 8);
        QVERIFY2(std::abs(thickness - width) < 0.35, qPrintable(QString::number(thickness)));
    }
    // The interior is transparent.
    QCOMPARE(coverage(image, c.x(), c.y() + 40), 0.0);
}

void TestDiagram::outlinesToThePixel_data() {
    QTest::addColumn<QString>("name"); // none: a shape made here, as the main window's Shape3
    QTest::addColumn<QRectF>("box");   // the outline's bounding box, in twips
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("colour"); // invalid: the default line colour
    QTest::addColumn<double>("ratio");

    for (const double ratio : {1.0, 2.0}) {
        // The circle's diameter is the smaller side of its box, centred in it.
        QTest::addRow("Shape1, circle of width 3, ratio %g", ratio)
            << "Shape1" << QRectF(7087.5 - 1747.5, 840, 3495, 3495) << 3 << QColor() << ratio;
        QTest::addRow("Shape2, frame of width 2, ratio %g", ratio)
            << "Shape2" << QRectF(5040, 120, 4335, 5055) << 2 << QColor(128, 128, 128) << ratio;
        QTest::addRow("Shape3's frame of width 1, ratio %g", ratio)
            << QString() << QRectF(120, 5280, 2295, 495) << 1 << QColor() << ratio;
    }
}

// Whatever its width, an outline lies inside its box: its outer pixels are
// those that hold the box's edges, the pen inside them. A frame is crisp, every
// pixel of it wholly in its colour; the circle's antialiased edge is as thick
// as its pen where it meets each side. Checked at ratio 2 too, where the
// painter's own rounding would show a half-pixel slip as a whole device pixel.
void TestDiagram::outlinesToThePixel() {
    QFETCH(QString, name);
    QFETCH(QRectF, box);
    QFETCH(int, width);
    QFETCH(QColor, colour);
    QFETCH(double, ratio);

    Fixture f;
    ShapeWidget *shape = nullptr;
    if (name.isEmpty()) {
        shape = new ShapeWidget(ShapeWidget::Kind::Rectangle, box.topLeft(), box.bottomRight(),
                                colour, width, &f.window);
    } else {
        shape = namedChild<ShapeWidget>(f.window, qPrintable(name));
    }
    const QColor expected = lineColourOr(f.window, colour);
    QCOMPARE(shape->lineColour(), expected);

    const QImage image = paintedAlone(&f.window, shape, ratio);
    const QRect outer = outerPixels(box);
    const QString problems = name == "Shape1" ? circleProblems(image, outer, width, expected)
                                              : frameProblems(image, outer, width, expected);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestDiagram::textPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("place"); // empty size: sizes itself to its text
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("opaque");

    QTest::newRow("Label5") << "Label5"
                            << "+ 30" << QRectF(8640, 3480, 495, 255) << 8.25 << false << true
                            << false;
    QTest::newRow("Label6") << "Label6"
                            << "+ 60" << QRectF(7800, 4200, 495, 255) << 8.25 << false << true
                            << false;
    QTest::newRow("Label7") << "Label7"
                            << "+ 90" << QRectF(6840, 4440, 495, 255) << 8.25 << false << true
                            << false;
    QTest::newRow("Label4") << "Label4"
                            << "I отведение" << QRectF(7680, 2640, 855, 255) << 6.75 << false
                            << false << false;
    QTest::newRow("Label3") << "Label3"
                            << "III отведение" << QRectF(5640, 4200, 855, 255) << 6.75 << false
                            << false << false;
    QTest::newRow("Label1") << "Label1"
                            << "0" << QRectF(9000, 2520, 0, 0) << 9.75 << true << false << true;
    QTest::newRow("Label2") << "Label2"
                            << "-21" << QRectF(8040, 840, 0, 0) << 9.75 << true << false << true;
}

void TestDiagram::textPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRectF, place);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, opaque);

    Fixture f;
    auto *label = namedChild<TextLabel>(f.window, qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), twips::toPixelRect(place.x(), place.y(), 0, 0).topLeft());
    if (place.isEmpty()) {
        QCOMPARE(label->size(), label->sizeHint());
    } else {
        QCOMPARE(label->geometry(),
                 twips::toPixelRect(place.x(), place.y(), place.width(), place.height()));
    }
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->autoFillBackground(), opaque);
}

void TestDiagram::markerValues_data() {
    QTest::addColumn<bool>("isBal1");
    QTest::addColumn<float>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text"); // as the read-out shows it

    QTest::newRow("bal1 zero point") << true << 7020.0f << 0 << "0";
    QTest::newRow("bal1 start") << true << 7030.0f << 0 << "0";
    QTest::newRow("bal1 last of zero") << true << 7093.0f << 0 << "0";
    QTest::newRow("bal1 first of one") << true << 7094.0f << 1 << "1";
    QTest::newRow("bal1 just short of zero") << true << 7000.0f << -1 << "-1";
    QTest::newRow("bal1 right limit") << true << bal1RightEnd.left << 21 << "21";
    QTest::newRow("bal1 left limit") << true << bal1LeftEnd.left << -23 << "-23";
    QTest::newRow("bal2 zero point") << false << 2520.0f << 0 << "0";
    QTest::newRow("bal2 just short of zero") << false << 2519.0f << -1 << "-1";
    QTest::newRow("bal2 upper end") << false << bal2UpperEnd.top << -21 << "-21";
    QTest::newRow("bal2 lower end") << false << bal2LowerEnd.top << 20 << "20";
    QTest::newRow("bal2 after 300 down") << false << 1380.0f << -17 << "-17";
}

void TestDiagram::markerValues() {
    QFETCH(bool, isBal1);
    QFETCH(float, position);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(isBal1 ? bal1Value(position) : bal2Value(position), value);
    QCOMPARE(QString::fromStdString(valueText(value)), text);
}

void TestDiagram::readoutsAtStart() {
    Fixture f;
    QCOMPARE(f.Label1->text(), QStringLiteral("0"));
    QCOMPARE(f.Label2->text(), QStringLiteral("-21"));
    QVERIFY(f.bal1->toolTip().isEmpty());
    QVERIFY(f.bal2->toolTip().isEmpty());
    QCOMPARE(f.diagram.state().nach1, 0.0f);
    QCOMPARE(f.diagram.state().nach3, 0.0f);
    QCOMPARE(f.diagram.state().postroeno, 0);
    // The read-out sizes itself to its text.
    QCOMPARE(f.Label1->size(), f.Label1->sizeHint());
}

void TestDiagram::workedExampleBal2() {
    Fixture f;
    Marker *bal2 = f.bal2;
    emit bal2->mouseDown(1, 40, 80);
    QCOMPARE(f.diagram.state().nach3, 80.0f);

    emit bal2->mouseMove(1, 40, 380);
    QCOMPARE(f.Label2->text(), QStringLiteral("-21")); // from the top before the move
    QCOMPARE(bal2->top(), 1380.0f);
    QCOMPARE(bal2->left(), 7632.0f);

    emit bal2->mouseUp(1, 40, 380);
    QCOMPARE(f.Label2->text(), QStringLiteral("-21")); // a release does not refresh
    emit bal2->mouseMove(0, 40, 80);
    QCOMPARE(f.Label2->text(), QStringLiteral("-17"));
    QCOMPARE(bal2->toolTip(), QStringLiteral("-17"));
    QCOMPARE(bal2->top(), 1380.0f);
}

void TestDiagram::workedExampleBal1() {
    Fixture f;
    Marker *bal1 = f.bal1;
    emit bal1->mouseDown(1, 50, 20);
    QCOMPARE(f.diagram.state().nach1, 50.0f);

    emit bal1->mouseMove(1, 790, 20);
    QCOMPARE(bal1->left(), 7770.0f);
    QCOMPARE(f.Label1->text(), QStringLiteral("0"));
    emit bal1->mouseMove(1, 50, 20);
    QCOMPARE(f.Label1->text(), QStringLiteral("10"));
    QCOMPARE(bal1->toolTip(), QStringLiteral("10"));

    emit bal1->mouseMove(1, 2050, 20); // would bring it to 9770
    QCOMPARE(bal1->left(), bal1RightEnd.left);
    QCOMPARE(bal1->top(), 2520.0f);
    emit bal1->mouseMove(0, 50, 20);
    QCOMPARE(f.Label1->text(), QStringLiteral("21"));
}

void TestDiagram::workedExampleLowerEndAndBack() {
    Fixture f;
    Marker *bal2 = f.bal2;
    f.place(bal2, 6276.8f, 3800);
    emit bal2->mouseDown(1, 80, 80);
    emit bal2->mouseMove(1, 80, 380);
    QCOMPARE(bal2->top(), bal2LowerEnd.top);
    QCOMPARE(bal2->left(), bal2LowerEnd.left);
    emit bal2->mouseMove(0, 80, 80);
    QCOMPARE(f.Label2->text(), QStringLiteral("20"));

    // Back up, it runs 12.8 twips to the right of its first path...
    emit bal2->mouseMove(1, 80, 80 - 2880);
    QCOMPARE(bal2->top(), bal2UpperEnd.top);
    QVERIFY(std::abs(bal2->left() - 7812.8f) < 0.01f);
    // ...until the upper end rule puts it back on the end.
    emit bal2->mouseMove(1, 80, 70);
    QCOMPARE(bal2->top(), bal2UpperEnd.top);
    QCOMPARE(bal2->left(), bal2UpperEnd.left);
}

void TestDiagram::limits_data() {
    QTest::addColumn<bool>("isBal1");
    QTest::addColumn<float>("startLeft");
    QTest::addColumn<float>("startTop");
    QTest::addColumn<float>("motion"); // pointer motion along the marker's own axis
    QTest::addColumn<float>("endLeft");
    QTest::addColumn<float>("endTop");

    QTest::newRow("bal1 past the right end")
        << true << 8600.0f << 2520.0f << 500.0f << bal1RightEnd.left << bal1RightEnd.top;
    QTest::newRow("bal1 past the left end")
        << true << 5400.0f << 2520.0f << -100.0f << bal1LeftEnd.left << bal1LeftEnd.top;
    QTest::newRow("bal1 exactly at the end")
        << true << 8600.0f << 2520.0f << 40.0f << bal1RightEnd.left << bal1RightEnd.top;
    QTest::newRow("bal2 past the upper end")
        << false << 7632.0f << 1380.0f << -1000.0f << bal2UpperEnd.left << bal2UpperEnd.top;
    QTest::newRow("bal2 past the lower end")
        << false << 6276.8f << 3800.0f << 1000.0f << bal2LowerEnd.left << bal2LowerEnd.top;
    // Top exactly at the upper end: strict comparison, the rule does not act.
    QTest::newRow("bal2 top equal to the end")
        << false << 7812.8f << 1090.0f << -10.0f << 7818.4f << 1080.0f;
    // Past the lower end but right of it: only one condition holds.
    QTest::newRow("bal2 below but right of the end")
        << false << 6300.0f << 3950.0f << 50.0f << 6272.0f << 4000.0f;
    // Left exactly at an end while top is past it: strict, so neither rule acts.
    QTest::newRow("bal2 below the lower end, left equal to it")
        << false << 6256.0f << 3900.0f << 100.0f << 6200.0f << 4000.0f;
    QTest::newRow("bal2 above the upper end, left equal to it")
        << false << 7744.0f << 1120.0f << -100.0f << 7800.0f << 1020.0f;
}

void TestDiagram::limits() {
    QFETCH(bool, isBal1);
    QFETCH(float, startLeft);
    QFETCH(float, startTop);
    QFETCH(float, motion);
    QFETCH(float, endLeft);
    QFETCH(float, endTop);

    Fixture f;
    Marker *m = isBal1 ? f.bal1 : f.bal2;
    f.place(m, startLeft, startTop);
    emit m->mouseDown(1, 60, 60);
    if (isBal1) {
        emit m->mouseMove(1, 60 + motion, 60);
    } else {
        emit m->mouseMove(1, 60, 60 + motion);
    }
    QVERIFY2(std::abs(m->left() - endLeft) < 0.01f, qPrintable(QString::number(m->left())));
    QCOMPARE(m->top(), endTop);
}

void TestDiagram::bal2EndRulesAtTheirLimits_data() {
    QTest::addColumn<float>("left"); // where bal2 stands when the end rules read it
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("endLeft");
    QTest::addColumn<float>("endTop");

    // Each coordinate of each end exactly on its limit and one float step past
    // it, the other coordinate well past: a rule acts only when both of its
    // comparisons hold strictly.
    const float infinity = std::numeric_limits<float>::infinity();
    struct End {
        const char *name;
        float left, top;
        float outLeft, outTop; // the direction past the end, for each coordinate
    };
    const End ends[] = {{"upper", bal2UpperEnd.left, bal2UpperEnd.top, 1, -1},
                        {"lower", bal2LowerEnd.left, bal2LowerEnd.top, -1, 1}};
    for (const End &e : ends) {
        const float pastLeft = e.left + 50 * e.outLeft;
        const float pastTop = e.top + 50 * e.outTop;
        const float shortLeft = e.left - 50 * e.outLeft;
        const float shortTop = e.top - 50 * e.outTop;
        const float nextLeft = std::nextafter(e.left, e.outLeft * infinity);
        const float nextTop = std::nextafter(e.top, e.outTop * infinity);
        QTest::addRow("%s end, top on its limit", e.name) << pastLeft << e.top << pastLeft << e.top;
        QTest::addRow("%s end, top just past", e.name) << pastLeft << nextTop << e.left << e.top;
        QTest::addRow("%s end, left on its limit", e.name)
            << e.left << pastTop << e.left << pastTop;
        QTest::addRow("%s end, left just past", e.name) << nextLeft << pastTop << e.left << e.top;
        QTest::addRow("%s end, both on their limits", e.name) << e.left << e.top << e.left << e.top;
        QTest::addRow("%s end, both just past", e.name) << nextLeft << nextTop << e.left << e.top;
        // One comparison alone never acts, however far past.
        QTest::addRow("%s end, only the top past", e.name)
            << shortLeft << pastTop << shortLeft << pastTop;
        QTest::addRow("%s end, only the left past", e.name)
            << pastLeft << shortTop << pastLeft << shortTop;
    }
}

// A drag step of no motion leaves bal2 where it stands and then applies the
// end rules to that very place, so each limit can be met exactly.
void TestDiagram::bal2EndRulesAtTheirLimits() {
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(float, endLeft);
    QFETCH(float, endTop);

    Fixture f;
    f.place(f.bal2, left, top);
    emit f.bal2->mouseDown(1, 60, 60);
    emit f.bal2->mouseMove(1, 60, 60);
    // Exactly, not within QCOMPARE's tolerance for floats: a float step counts.
    const QString at = QStringLiteral("at (%1, %2)")
                           .arg(double(f.bal2->left()), 0, 'g', 9)
                           .arg(double(f.bal2->top()), 0, 'g', 9);
    QVERIFY2(f.bal2->left() == endLeft && f.bal2->top() == endTop, qPrintable(at));
}

void TestDiagram::onlyTheLeftButtonAloneDrags() {
    Fixture f;
    Marker *bal1 = f.bal1;
    emit bal1->mouseDown(1, 50, 0);
    emit bal1->mouseDown(2, 120, 0); // a right press keeps the grab offset
    QCOMPARE(f.diagram.state().nach1, 50.0f);
    QCOMPARE(bal1->cursor().shape(), Qt::CrossCursor);

    emit bal1->mouseMove(1 | 2, 500, 0);
    emit bal1->mouseMove(2, 500, 0);
    emit bal1->mouseMove(4, 500, 0);
    QCOMPARE(bal1->left(), 7030.0f);
    QCOMPARE(bal1->toolTip(), QStringLiteral("0")); // but every move refreshes

    Marker *bal2 = f.bal2;
    emit bal2->mouseDown(4, 0, 99);
    QCOMPARE(f.diagram.state().nach3, 0.0f); // unset counts as 0
    emit bal2->mouseMove(1, 0, 100);
    QCOMPARE(bal2->top(), 1180.0f);
}

void TestDiagram::markersIgnoreTheOtherAxis() {
    Fixture f;
    emit f.bal2->mouseDown(1, 30, 80);
    emit f.bal2->mouseMove(1, 900, 80);
    QCOMPARE(f.bal2->left(), 7800.0f);
    QCOMPARE(f.bal2->top(), 1080.0f);

    emit f.bal1->mouseDown(1, 50, 30);
    emit f.bal1->mouseMove(1, 50, 900);
    QCOMPARE(f.bal1->left(), 7030.0f);
    QCOMPARE(f.bal1->top(), 2520.0f);
}

void TestDiagram::pointerShapeFollowsPressAndRelease() {
    Fixture f;
    for (Marker *m : {f.bal1, f.bal2}) {
        for (int button : {1, 2, 4}) {
            emit m->mouseDown(button, 10, 10);
            QCOMPARE(m->cursor().shape(), Qt::CrossCursor);
            emit m->mouseUp(button == 1 ? 2 : 1, 10, 10);
            QCOMPARE(m->cursor().shape(), Qt::ArrowCursor);
        }
    }
}

void TestDiagram::constructionAtStartPositions() {
    Fixture f;
    f.diagram.postroenie();
    QCOMPARE(f.diagram.state().postroeno, 1);

    const std::vector<Operation> &ops = f.surface.ops;
    QCOMPARE(ops.size(), std::size_t(3 + 10000));
    QCOMPARE(ops[0].kind, Operation::Clear);
    QCOMPARE(ops[1].kind, Operation::PenWidth);
    QCOMPARE(ops[1].width, 1);
    QCOMPARE(ops[2].kind, Operation::PenColour);
    QCOMPARE(*ops[2].colour, green);

    // bal1's centre is (7112.5, 2602.5), bal2's (7882.5, 1162.5).
    QVERIFY(ops[3] == Operation::point(7112.5f, 2603.5f));
    QVERIFY(ops[4] == Operation::point(7112.5f, 2601.5f));
    QVERIFY(ops[5] == Operation::point(7883.5f, 1163.125f));
    QVERIFY(ops[6] == Operation::point(7881.5f, 1161.875f));
    QVERIFY(ops[9999] == Operation::point(7112.5f, 5102.5f));
    QVERIFY(ops[10000] == Operation::point(7112.5f, 102.5f));
    QVERIFY(ops[10001] == Operation::point(10382.5f, 2725.0f));
    QVERIFY(ops[10002] == Operation::point(5382.5f, -400.0f));
    for (const Operation &op : f.surface.only(Operation::Point)) {
        QVERIFY(!(op == Operation::point(7112.5f, 2602.5f)) &&
                !(op == Operation::point(7882.5f, 1162.5f)));
    }
    QVERIFY(f.bal1->isHidden());
    QVERIFY(f.bal2->isHidden());
}

void TestDiagram::constructionTwiceGivesOnePicture() {
    Fixture f;
    f.diagram.postroenie();
    const std::vector<Operation> once = f.surface.picture();
    f.diagram.osVector(100, 100);
    f.diagram.postroenie();
    QVERIFY(f.surface.picture() == once);
}

void TestDiagram::axisVectorOnlyWhenConstructed() {
    Fixture f;
    f.diagram.osVector(7500, 2000);
    QVERIFY(f.surface.ops.empty());

    f.diagram.postroenie();
    f.surface.ops.clear();
    f.diagram.osVector(7500, 2000);
    f.diagram.osVector(-300, 9000); // released outside the window
    QCOMPARE(f.surface.ops.size(), std::size_t(8));
    QCOMPARE(f.surface.ops[0].width, 3);
    QCOMPARE(*f.surface.ops[1].colour, red);
    const Operation &vector = f.surface.ops[2];
    QCOMPARE(vector.kind, Operation::Line);
    QCOMPARE(QPointF(vector.x1, vector.y1), QPointF(7102, 2602));
    QCOMPARE(QPointF(vector.x2, vector.y2), QPointF(7500, 2000));
    QVERIFY(!vector.colour);
    const Operation &mark = f.surface.ops[3];
    QCOMPARE(mark.kind, Operation::Arc);
    QCOMPARE(QPointF(mark.x1, mark.y1), QPointF(7500, 2000));
    QCOMPARE(mark.x2, 40.0f);
    QCOMPARE(mark.aspect, 5.0f);
    QVERIFY(!mark.angles);
    QCOMPARE(QPointF(f.surface.ops[6].x2, f.surface.ops[6].y2), QPointF(-300, 9000));

    f.diagram.ochistit();
    f.surface.ops.clear();
    f.diagram.osVector(7500, 2000);
    QVERIFY(f.surface.ops.empty());
}

void TestDiagram::clearBringsMarkersBackUnchanged() {
    Fixture f;
    f.window.show();
    emit f.bal1->mouseDown(1, 50, 0);
    emit f.bal1->mouseMove(1, 790, 0);
    emit f.bal1->mouseMove(0, 50, 0);
    f.diagram.postroenie();
    f.surface.ops.clear();

    f.diagram.ochistit();
    QCOMPARE(f.diagram.state().postroeno, 0);
    QCOMPARE(f.surface.ops.size(), std::size_t(1));
    QCOMPARE(f.surface.ops[0].kind, Operation::Clear);
    QVERIFY(f.bal1->isVisible());
    QVERIFY(f.bal2->isVisible());
    QCOMPARE(f.bal1->left(), 7770.0f);
    QCOMPARE(f.Label1->text(), QStringLiteral("10"));
    QCOMPARE(f.bal1->toolTip(), QStringLiteral("10"));
    QCOMPARE(f.diagram.state().nach1, 50.0f);

    // Clear with nothing constructed changes nothing else either.
    f.diagram.ochistit();
    QCOMPARE(f.bal1->left(), 7770.0f);
    QVERIFY(f.bal2->isVisible());
}

void TestDiagram::renditionForDensity_data() {
    QTest::addColumn<double>("deviceRatio");
    QTest::addColumn<double>("chosen");

    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("1.25") << 1.25 << 1.25;
    QTest::newRow("1.4, the next denser") << 1.4 << 1.5;
    QTest::newRow("1.5") << 1.5 << 1.5;
    QTest::newRow("2") << 2.0 << 2.0;
    QTest::newRow("2.5, the next denser") << 2.5 << 3.0;
    QTest::newRow("3") << 3.0 << 3.0;
    QTest::newRow("4, beyond all: the densest") << 4.0 << 3.0;
    QTest::newRow("0.75, below all: the least dense") << 0.75 << 1.0;
    QTest::newRow("1.25 short by a rounding error") << 1.25 - 1e-12 << 1.25;
    QTest::newRow("a hair above 1.25") << 1.26 << 1.5;
}

void TestDiagram::renditionForDensity() {
    QFETCH(double, deviceRatio);
    QFETCH(double, chosen);
    QCOMPARE(PictureRenditions::ratioFor(deviceRatio), chosen);
    // The image handed out is that rendition, carrying its ratio.
    const QImage image = PictureRenditions(markerStem).rendition(deviceRatio);
    QVERIFY(!image.isNull());
    QCOMPARE(image.devicePixelRatio(), chosen);
}

void TestDiagram::markerRenditionsLoad_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("side"); // the marker's 11 pixels times the ratio, rounded up

    QTest::newRow("1") << 1.0 << 11;
    QTest::newRow("1.25") << 1.25 << 14;
    QTest::newRow("1.5") << 1.5 << 17;
    QTest::newRow("2") << 2.0 << 22;
    QTest::newRow("3") << 3.0 << 33;
}

void TestDiagram::markerRenditionsLoad() {
    QFETCH(double, ratio);
    QFETCH(int, side);
    const PictureRenditions ball(markerStem);
    QVERIFY(ball.isValid());
    // Drawn for the marker's own size: at ratio 1, one picture pixel per screen pixel.
    QCOMPARE(ball.size(), twips::toPixelSize(Marker::side, Marker::side));
    const QImage image = ball.rendition(ratio);
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(image.devicePixelRatio(), ratio);
    QVERIFY(image.hasAlphaChannel());
}

void TestDiagram::renditionsMustAllBeThereAtTheirSizes_data() {
    QTest::addColumn<QString>("spoilt");   // the rendition altered, by its file suffix
    QTest::addColumn<QSize>("spoiltSize"); // empty: the file is left out
    QTest::addColumn<bool>("valid");

    QTest::newRow("all five at their sizes") << QString() << QSize() << true;
    QTest::newRow("1.5 missing") << QStringLiteral("150") << QSize() << false;
    QTest::newRow("1 missing: no size to go by") << QStringLiteral("100") << QSize() << false;
    QTest::newRow("2 left from an older, smaller picture")
        << QStringLiteral("200") << QSize(8, 6) << false;
    QTest::newRow("1.25 rounded down, not up") << QStringLiteral("125") << QSize(12, 8) << false;
}

void TestDiagram::renditionsMustAllBeThereAtTheirSizes() {
    QFETCH(QString, spoilt);
    QFETCH(QSize, spoiltSize);
    QFETCH(bool, valid);

    // A 10 x 7 picture: 12.5 x 8.75 pixels at 1.25 need a 13 x 9 canvas.
    const QList<std::pair<QString, QSize>> sizes{{"100", {10, 7}},
                                                 {"125", {13, 9}},
                                                 {"150", {15, 11}},
                                                 {"200", {20, 14}},
                                                 {"300", {30, 21}}};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString stem = dir.filePath(QStringLiteral("picture"));
    for (const auto &[suffix, size] : sizes) {
        const QSize written = suffix == spoilt ? spoiltSize : size;
        if (written.isEmpty()) {
            continue;
        }
        QImage image(written, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(QStringLiteral("%1-%2.png").arg(stem, suffix)));
    }
    QCOMPARE(PictureRenditions(stem).isValid(), valid);
}

void TestDiagram::markerIsTheBandedBlueBall() {
    Fixture f;
    const QImage one = paintedMarker(f.bal1, 1);

    // Down the middle column, under the ring: the bands, lightest in the middle.
    const QList<QColor> bands{QColor(0x1D3C96), QColor(0x274FC6), QColor(0x2F5EEC),
                              QColor(0x3264FB), QColor(0x3264FB), QColor(0x3264FB),
                              QColor(0x2F5EEC), QColor(0x274FC6), QColor(0x1D3C96)};
    for (int y = 1; y <= 9; ++y) {
        QCOMPARE(one.pixelColor(5, y), bands[y - 1]);
    }
    QCOMPARE(one.pixelColor(2, 5), QColor(0x3264FB));
    // The ring: a one-pixel line of blue all round, barely tinted by the bands.
    for (QPoint ring :
         {QPoint(5, 0), QPoint(0, 5), QPoint(10, 5), QPoint(5, 10), QPoint(2, 1), QPoint(8, 9)}) {
        QVERIFY2(blue(one.pixelColor(ring)),
                 qPrintable(one.pixelColor(ring).name(QColor::HexArgb)));
    }
    // Clear outside the disc.
    for (QPoint corner : {QPoint(0, 0), QPoint(10, 0), QPoint(0, 10), QPoint(10, 10)}) {
        QCOMPARE(one.pixelColor(corner).alpha(), 0);
    }

    // At twice the density the ring is pure blue.
    const QImage two = paintedMarker(f.bal1, 2);
    for (QPoint ring : {QPoint(11, 1), QPoint(1, 11), QPoint(20, 11), QPoint(11, 20)}) {
        QCOMPARE(two.pixelColor(ring), QColor(0, 0, 255));
    }
    QCOMPARE(two.pixelColor(11, 11), QColor(0x3264FB));
    QCOMPARE(two.pixelColor(0, 0).alpha(), 0);
}

void TestDiagram::markerPaintsItsRenditionPixelForPixel_data() {
    QTest::addColumn<double>("ratio");
    for (double ratio : PictureRenditions::ratios) {
        QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
}

void TestDiagram::markerPaintsItsRenditionPixelForPixel() {
    QFETCH(double, ratio);
    Fixture f;
    const QImage painted = paintedMarker(f.bal1, ratio);
    const QImage rendition = PictureRenditions(markerStem)
                                 .rendition(ratio)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Neither scaled nor smoothed: sharp at every density it was rendered for. The
    // last, partly covered column and row at 1.25 and 1.5 are left out.
    const int whole = int(Marker::side / twips::perPixel * ratio);
    int differing = 0;
    for (int y = 0; y < whole; ++y) {
        for (int x = 0; x < whole; ++x) {
            differing += painted.pixel(x, y) != rendition.pixel(x, y) ? 1 : 0;
        }
    }
    QCOMPARE(differing, 0);
}

void TestDiagram::focusedMarkerShowsAMark_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<double>("ratio"); // 0: the screen's

    for (double ratio : {0.0, 1.0, 2.0}) {
        const QString at =
            ratio == 0 ? QStringLiteral("on screen") : QStringLiteral("at ratio %1").arg(ratio);
        QTest::addRow("Tab to bal1, %s", qPrintable(at)) << "Tab"
                                                         << "bal1" << ratio;
        QTest::addRow("Backtab to bal2, %s", qPrintable(at)) << "Backtab"
                                                             << "bal2" << ratio;
    }
    QTest::newRow("a click's focus on bal2") << "click"
                                             << "bal2" << 0.0;
    QTest::newRow("Tab on from bal1 to bal2") << "Tab twice"
                                              << "bal2" << 0.0;
}

// The mark shows whatever gave the marker the focus, and at every density it
// is sharp: each changed device pixel is wholly the mark's. The window's own
// drawing beneath is left as it was.
void TestDiagram::focusedMarkerShowsAMark() {
    QFETCH(QString, how);
    QFETCH(QString, focused);
    QFETCH(double, ratio);
    FocusFixture f;
    const QImage before = f.shown(ratio);
    const QImage retained = f.window.surface().image();

    if (how == "click") {
        f.bal2->setFocus(Qt::MouseFocusReason);
    } else {
        const Qt::Key key = how == "Backtab" ? Qt::Key_Backtab : Qt::Key_Tab;
        for (int i = how == "Tab twice" ? 2 : 1; i > 0; --i) {
            QTest::keyClick(&f.window, key);
        }
    }
    Marker *marker = focused == "bal1" ? f.bal1 : f.bal2;
    QCOMPARE(QApplication::focusWidget(), marker);

    const QString problems = markProblems(f.shown(ratio), before, marker->geometry(), f.dot());
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QCOMPARE(f.window.surface().image(), retained);
}

void TestDiagram::markGoesWithTheFocus_data() {
    QTest::addColumn<QString>("leave");
    QTest::newRow("focus cleared") << "clear";
    QTest::newRow("another window active") << "window";
    QTest::newRow("back again on the window's return") << "return";
}

// Once the focus has left the marker, the window is pixel for pixel as it was
// before the marker had it.
void TestDiagram::markGoesWithTheFocus() {
    QFETCH(QString, leave);
    FocusFixture f;
    const QImage before = f.shown();
    QTest::keyClick(&f.window, Qt::Key_Tab);
    const QImage marked = f.shown();
    const QString problems = markProblems(marked, before, f.bal1->geometry(), f.dot());
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    QWidget other;
    if (leave == "clear") {
        f.bal1->clearFocus();
    } else {
        other.setGeometry(f.window.geometry().translated(0, f.window.height() + 40));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QVERIFY(!f.bal1->hasFocus());
    QCOMPARE(f.shown(), before);

    if (leave == "return") {
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QCOMPARE(QApplication::focusWidget(), f.bal1);
        QCOMPARE(f.shown(), marked);
    }
}

void TestDiagram::markFollowsItsMarker_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("how");
    for (const char *name : {"bal1", "bal2"}) {
        QTest::addRow("%s by the arrow keys", name) << name << "keys";
        QTest::addRow("%s dragged", name) << name << "drag";
        QTest::addRow("%s by a screen reader", name) << name << "reader";
    }
}

// However the focused marker moves, the mark is round where it now stands, and
// nothing of it stays where it stood.
void TestDiagram::markFollowsItsMarker() {
    QFETCH(QString, marker);
    QFETCH(QString, how);
    FocusFixture f;
    Marker *m = marker == "bal1" ? f.bal1 : f.bal2;
    m->setFocus(Qt::TabFocusReason);
    QVERIFY(m->hasFocus());
    const QRect from = m->geometry();

    const bool down = m == f.bal2; // bal2 starts at its upper end
    if (how == "keys") {
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(m, down ? Qt::Key_Down : Qt::Key_Right);
        }
    } else if (how == "drag") {
        emit m->mouseDown(1, 0, 0);
        emit m->mouseMove(1, down ? 0 : 600, down ? 600 : 0);
        emit m->mouseUp(1, down ? 0 : 600, down ? 600 : 0);
    } else {
        m->requestSteps(6);
    }
    QVERIFY(m->geometry() != from);
    QVERIFY(!m->geometry().intersects(from.adjusted(-3, -3, 3, 3)));
    QVERIFY(m->hasFocus());

    const QImage marked = f.shown();
    m->clearFocus();
    const QString problems = markProblems(marked, f.shown(), m->geometry(), f.dot());
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// "Построение" hides the markers and their marks; "Очистить" brings the
// markers back, and a mark only round one that holds the focus.
void TestDiagram::markHidesWithItsMarker() {
    FocusFixture f;
    f.diagram.ochistit(); // as after a construction cleared, with nothing drawn
    const QImage plain = f.shown();
    f.diagram.postroenie();
    const QImage constructed = f.shown();
    const QImage retained = f.window.surface().image();
    f.diagram.ochistit();
    QCOMPARE(f.shown(), plain);

    QTest::keyClick(&f.window, Qt::Key_Tab);
    QVERIFY(f.bal1->hasFocus());
    const QString problems = markProblems(f.shown(), plain, f.bal1->geometry(), f.dot());
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    f.diagram.postroenie();
    QVERIFY(f.bal1->isHidden());
    QCOMPARE(f.window.surface().image(), retained);
    QCOMPARE(f.shown(), constructed);
    // With no other stop on this window, Qt leaves the focus with the last
    // marker hidden; shown again, that marker shows its mark, as the arrow
    // keys move it. (The main window hands the focus on to the chart.)
    f.diagram.ochistit();
    QCOMPARE(QApplication::focusWidget(), f.bal2);
    const QString back = markProblems(f.shown(), plain, f.bal2->geometry(), f.dot());
    QVERIFY2(back.isEmpty(), qPrintable(back));
    f.bal2->clearFocus();
    QCOMPARE(f.shown(), plain);
}

// A press on the mark's dots reaches what lies beneath, here the window's own
// area; one on the ball still reaches the marker.
void TestDiagram::markTakesNoPresses() {
    FocusFixture f;
    const QImage before = f.shown();
    QTest::keyClick(&f.window, Qt::Key_Tab);
    const QRect ball = f.bal1->geometry();
    const QString problems = markProblems(f.shown(), before, ball, f.dot());
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    QWindow *handle = f.window.windowHandle();
    QSignalSpy downs(f.bal1, &Marker::mouseDown);
    for (QPoint dot : {ball.topLeft() - QPoint(2, 2), ball.bottomRight() + QPoint(2, 2),
                       QPoint(ball.left() - 2, ball.center().y() + 1)}) {
        PressWatch watch;
        QTest::mousePress(handle, Qt::LeftButton, {}, dot);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, dot);
        QCOMPARE(watch.reached, &f.window);
    }
    QCOMPARE(downs.size(), 0);

    PressWatch watch;
    QTest::mousePress(handle, Qt::LeftButton, {}, ball.center());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, ball.center());
    QCOMPARE(watch.reached, f.bal1);
    QCOMPARE(downs.size(), 1);
}

void TestDiagram::markDotsEveryOtherPixelOfItsSquare_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 2.0}) {
        QTest::addRow("bal1 at ratio %g", ratio) << "bal1" << ratio;
        QTest::addRow("bal2 at ratio %g", ratio) << "bal2" << ratio;
    }
}

// The ball is 165 twips, 11 pixels, square. One pixel clear of it all round
// lies the square of the dots, 15 pixels a side from 2 pixels above and left
// of the ball to 12 pixels below and right of its corner: a dot on every other
// pixel of each side from its first corner, so 8 a side, all four corners
// among them, 28 in all. Nothing else changes, the clear ring included.
void TestDiagram::markDotsEveryOtherPixelOfItsSquare() {
    QFETCH(QString, marker);
    QFETCH(double, ratio);
    FocusFixture f;
    // The marks in a colour of their own: bal2's track runs along a line in the
    // window's text colour, and a dot on it would not show.
    const QColor ink(10, 200, 130);
    for (FocusMark *mark : f.window.findChildren<FocusMark *>()) {
        QPalette palette = mark->palette();
        palette.setColor(QPalette::WindowText, ink);
        mark->setPalette(palette);
    }
    const QImage before = f.shown(ratio);
    QTest::keyClick(&f.window, marker == "bal1" ? Qt::Key_Tab : Qt::Key_Backtab);
    Marker *m = marker == "bal1" ? f.bal1 : f.bal2;
    QCOMPARE(QApplication::focusWidget(), m);
    const QRect ball = m->geometry();
    QCOMPARE(ball.size(), QSize(11, 11));

    QSet<QPoint> dots;
    for (int along = 0; along <= 14; along += 2) {
        const QPoint corner = ball.topLeft() - QPoint(2, 2);
        dots << corner + QPoint(along, 0) << corner + QPoint(along, 14) << corner + QPoint(0, along)
             << corner + QPoint(14, along);
    }

    const QImage marked = f.shown(ratio);
    QCOMPARE(marked.size(), before.size());
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            const QPoint logical(int(x / ratio), int(y / ratio));
            const bool dot = dots.contains(logical);
            if (marked.pixel(x, y) != (dot ? ink.rgb() : before.pixel(x, y))) {
                QFAIL(qPrintable(QStringLiteral("%1 pixels right and %2 down from the ball's "
                                                "corner %3 a dot")
                                     .arg(logical.x() - ball.left())
                                     .arg(logical.y() - ball.top())
                                     .arg(dot ? "should be" : "should not be")));
            }
        }
    }
}

QTEST_MAIN(TestDiagram)
#include "tst_diagram.moc"
