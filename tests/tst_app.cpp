// SPDX-License-Identifier: GPL-3.0-or-later
#include "axisdiagram.h"
#include "clientarea.h"
#include "expectedlayout.h"
#include "expectedmarkers.h"
#include "form1.h"
#include "form2.h"
#include "inputblocker.h"
#include "mainwindowcontrols.h"
#include "marker.h"
#include "markerdrag.h"
#include "modal.h"
#include "modalactivation.h"
#include "namedchild.h"
#include "outline.h"
#include "pixels.h"
#include "retainedsurface.h"
#include "shapewidget.h"
#include "surfaceframe.h"
#include "takespress.h"
#include "textlabel.h"
#include "wine.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <optional>
#include <random>
#include <set>

namespace {

using namespace expectedMarkers;

const QColor chartBackground = expectedLayout::colour("chart.background");

bool blank(RetainedSurface &s) {
    const QImage &img = s.image();
    const QColor background = img.pixelColor(0, 0);
    return !anyPixel(img, [&](QColor c) { return c != background; });
}

// Whether the window's own drawing has `colour` at a point in twips, or at a
// pixel next to it (slanted strokes are smoothed).
bool clientHas(Form1 &form, double x, double y, QColor colour) {
    const QPoint at(int(x / 15), int(y / 15)); // 15 twips a pixel
    return anyPixel(MainWindowControls(form).client->surface().image(),
                    QRect(at - QPoint(1, 1), QSize(3, 3)), [&](QColor c) { return c == colour; });
}

// The chart as one clean drawing of the window's current state leaves it.
QImage cleanChart(const Form1 &form) {
    const SurfaceFrame *chart = MainWindowControls(form).Pic1;
    SurfaceFrame fresh(chart->size(), chart->frameStyle(), chartBackground);
    Tracing tracing(fresh.surface(), form.tracing().state());
    tracing.stroit();
    return fresh.surface().image();
}

// Where a point in twips of the client area lies in the window, for the
// QWindow overloads of the mouse functions, which route like a real pointer.
QPoint inWindow(Form1 &form, double x, double y) {
    // At 15 twips a pixel, to the nearest whole pixel.
    const QPoint local(int(std::lround(x / 15)), int(std::lround(y / 15)));
    return form.centralWidget()->mapTo(&form, local);
}

void clickAt(Form1 &form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(form.windowHandle(), button, {}, at);
    QTest::mouseRelease(form.windowHandle(), button, {}, at);
}

// Alt with a Cyrillic letter, through the shortcut map as a real key would go.
void sendAltKey(QWidget *target, char16_t letter) {
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter), QString(QChar(letter).toLower()),
                        Qt::AltModifier);
}

struct Shown {
    Form1 form;
    const MainWindowControls ui{form};
    Shown() {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) {
            qFatal("main window not active");
        }
    }
};

// As Shown, with an about window that holds for six readings of its clock.
struct ShownWithQuickHold {
    double now = 0;
    Form1 form{[this] { return now += 1; }};
    const MainWindowControls ui{form};
    ShownWithQuickHold() {
        form.show();
        if (!QTest::qWaitForWindowActive(&form)) {
            qFatal("main window not active");
        }
    }
};

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void stateAfterStart();
    void windowIsFixedAndTitled();
    void minimisingKeepsTheDrawings();
    void nativeStyleOnWindows();
    void layoutPositions();
    void controlPlaces_data();
    void controlPlaces();
    void linesInPlace_data();
    void linesInPlace();
    void outlinesInPlace_data();
    void outlinesInPlace();
    void menuEntries();
    void theoryChangesNothing();
    void newTracingFromTheMenu();
    void scaleOptions();
    void accessKeysPressTheButtons();
    void routingOfPressesAndReleases_data();
    void routingOfPressesAndReleases();
    void pressesThatAct_data();
    void pressesThatAct();
    void noPressActsWhereInputCannot();
    void releaseOutsideTheWindowStillDraws();
    void dragThroughRealEvents();
    void vectorOnTheRealSurface();
    void tracingLeavesTheDiagramAlone();
    void stackingOrder();
    void focusOrder();
    void accessibleNames();
    void calculationPanelIsModalAndFresh();
    void keysStayWithTheModalWindow();
    void aboutWindowFromTheMenu();
    void scaleChosenInTheMiddleOfADrawing();
    void modalWindowWaitsForTheWholeChart_data();
    void modalWindowWaitsForTheWholeChart();
    void inputBehindAModalCommandMeetsItsWindow_data();
    void inputBehindAModalCommandMeetsItsWindow();
    void closingInTheMiddleOfADrawing();
    void eventStorm();
    void inputWaitsForEveryBlocker_data();
    void inputWaitsForEveryBlocker();
    void keysLeftUntakenByABlocker_data();
    void keysLeftUntakenByABlocker();
    void menuStaysShutWhileBlocked_data();
    void menuStaysShutWhileBlocked();
    void entryChosenDirectlyClosesTheMenu_data();
    void entryChosenDirectlyClosesTheMenu();
};

void TestApp::stateAfterStart() {
    Form1 form;
    const MainWindowControls ui(form);
    for (QPushButton *option : {ui.Option1, ui.Option2, ui.Option3}) {
        QVERIFY(option->isEnabled());
        QVERIFY(option->isCheckable());
    }
    QVERIFY(ui.Option1->isChecked());
    QVERIFY(!ui.Option2->isChecked() && !ui.Option3->isChecked());
    QCOMPARE(form.tracing().state().masshtab, 60);
    QCOMPARE(form.tracing().state().baza1, expectedLayout::number("lead1.baseline"));
    QCOMPARE(form.tracing().state().baza3, expectedLayout::number("lead3.baseline"));

    // The chart holds a tracing: grid and black trace on the pink background.
    const QImage &chart = ui.Pic1->surface().image();
    const QColor grid = expectedLayout::colour("chart.grid");
    QVERIFY(anyPixel(chart, [&](QColor c) { return c == grid; }));
    QVERIFY(anyPixel(chart, [](QColor c) { return c.value() < 60; }));

    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));
    QCOMPARE(ui.Label2->text(), QStringLiteral("-21"));
    QVERIFY(blank(ui.client->surface()));
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
}

void TestApp::windowIsFixedAndTitled() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    QCOMPARE(ui.client->size(), expectedLayout::rect("client").size());
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form.windowTitle(), expectedLayout::text("window.caption"));
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));
    // A dense screen gets a drawing of its own size rather than an enlarged 32.
    for (const qreal ratio : {1.5, 2.0}) {
        const QPixmap dense = form.windowIcon().pixmap(QSize(32, 32), ratio);
        QCOMPARE(dense.size(), QSize(32, 32) * ratio);
        QCOMPARE(dense.devicePixelRatio(), ratio);
    }

    const QSize before = form.size();
    form.resize(before + QSize(100, 100));
    QCOMPARE(form.size(), before);
}

void TestApp::minimisingKeepsTheDrawings() {
    if (runningUnderWine()) {
        QSKIP("Wine under a window manager now and then never maps a restored window again");
    }
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    ui.Command1->click();
    const QImage chart = ui.Pic1->surface().image().copy();
    const QImage own = ui.client->surface().image().copy();
    form.showMinimized();
    form.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(ui.Pic1->surface().image(), chart);
    QCOMPARE(ui.client->surface().image(), own);
}

void TestApp::nativeStyleOnWindows() {
#ifdef Q_OS_WIN
    // The style plugin is deployed beside the program; without it Qt falls
    // back to Fusion, which looks foreign on Windows.
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
#else
    QSKIP("Windows only");
#endif
}

void TestApp::layoutPositions() {
    Form1 form;
    const MainWindowControls ui(form);
    QCOMPARE(ui.Option3->text(), QStringLiteral("1:2"));
    QCOMPARE(ui.Option1->text(), QStringLiteral("1:1"));
    QCOMPARE(ui.Option2->text(), QStringLiteral("2:1"));
    QCOMPARE(ui.Command1->text(), QStringLiteral("&Построение"));
    QCOMPARE(ui.Command2->text(), QStringLiteral("&Очистить"));
    QCOMPARE(ui.Label8->text(), QStringLiteral(" I"));
    QCOMPARE(ui.Label9->text(), QStringLiteral(" III"));
    QCOMPARE(ui.Label8->parentWidget(), ui.Pic1);
    QVERIFY(!ui.Label8->autoFillBackground());
    QVERIFY(ui.Label8->font().bold() && ui.Label8->font().italic());

    // No text is clipped.
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(w)) {
            QVERIFY2(label->width() >= label->sizeHint().width() - 1 &&
                         label->height() >= label->sizeHint().height() - 1,
                     qPrintable(label->text()));
        }
    }
    for (QPushButton *b : {ui.Option1, ui.Option2, ui.Option3, ui.Command1, ui.Command2}) {
        const int textWidth = b->fontMetrics().horizontalAdvance(b->text().remove('&'));
        QVERIFY2(textWidth < b->width() - 4, qPrintable(b->text()));
    }
}

// Every place of the layout at 15 twips a pixel, worked out by hand: a
// control takes the pixels from its left and top to just before its right and
// bottom. Self-sizing texts give their corner only.
void TestApp::controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // in the client area; empty size: sized to its text

    QTest::newRow("Pic1") << "Pic1" << QRect(8, 8, 321, 337);
    // Inside the chart, from the inner corner of its two-pixel border.
    QTest::newRow("Label8") << "Label8" << QRect(10, 83, 0, 0);
    QTest::newRow("Label9") << "Label9" << QRect(10, 230, 0, 0);
    QTest::newRow("Option3") << "Option3" << QRect(16, 360, 41, 17);
    QTest::newRow("Option1") << "Option1" << QRect(64, 360, 41, 17);
    QTest::newRow("Option2") << "Option2" << QRect(112, 360, 41, 17);
    QTest::newRow("Command1") << "Command1" << QRect(376, 360, 100, 22);
    QTest::newRow("Command2") << "Command2" << QRect(488, 360, 100, 22);
    QTest::newRow("Label3") << "Label3" << QRect(376, 280, 57, 17);
    QTest::newRow("Label4") << "Label4" << QRect(512, 176, 57, 17);
    QTest::newRow("Label5") << "Label5" << QRect(576, 232, 33, 17);
    QTest::newRow("Label6") << "Label6" << QRect(520, 280, 33, 17);
    QTest::newRow("Label7") << "Label7" << QRect(456, 296, 33, 17);
    QTest::newRow("Label1") << "Label1" << QRect(600, 168, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(536, 56, 0, 0);
    // bal1's left, 7030 twips, is 468 2/3 pixels: the nearest whole pixel.
    QTest::newRow("bal1") << "bal1" << QRect(469, 168, 11, 11);
    QTest::newRow("bal2") << "bal2" << QRect(520, 72, 11, 11);
}

void TestApp::controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);

    Shown s;
    QCOMPARE(s.ui.client->size(), expectedLayout::rect("client").size());
    auto *control = namedChild<QWidget>(s.form, qPrintable(name));
    const QRect got(control->mapTo(s.ui.client, QPoint()), control->size());
    if (place.isEmpty()) {
        QCOMPARE(got.topLeft(), place.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(got, place);
    }
}

namespace {

// How much of a pixel is painted, 0 outside the image.
int coverageAt(const QImage &image, QPoint at) {
    return image.rect().contains(at) ? qAlpha(image.pixel(at)) : 0;
}

// The first painted pixel outside `keep`, or nothing.
std::optional<QPoint> paintedOutside(const QImage &image, QRect keep) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!keep.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

QString where(QPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

// The axis lines, by the pixels they paint. A line's ends lie in the middle
// of the pixels that hold them, and its flat ends stop there: it paints from
// the pixel of one end to the pixel of the other and nothing beyond.
void TestApp::linesInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("from"); // the pixels holding the ends, twips / 15
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QColor>("colour"); // invalid: the window's line colour

    const QColor red(255, 0, 0);
    QTest::newRow("Line1") << "Line1" << QPoint(472, 56) << QPoint(472, 288) << QColor();
    QTest::newRow("Line2") << "Line2" << QPoint(358, 172) << QPoint(586, 172) << red;
    QTest::newRow("Line3") << "Line3" << QPoint(576, 120) << QPoint(368, 224) << QColor();
    QTest::newRow("Line4") << "Line4" << QPoint(528, 72) << QPoint(416, 272) << red;
    QTest::newRow("Line5") << "Line5" << QPoint(416, 72) << QPoint(528, 272) << QColor();
    QTest::newRow("Line6") << "Line6" << QPoint(568, 232) << QPoint(376, 112) << QColor();
}

void TestApp::linesInPlace() {
    QFETCH(QString, name);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QColor, colour);

    Shown s;
    auto *line = namedChild<ShapeWidget>(s.form, qPrintable(name));
    const QColor expected =
        colour.isValid() ? colour : s.ui.client->palette().color(QPalette::WindowText);
    const QImage image = paintedAlone(s.ui.client, line);

    const std::optional<QPoint> stray = paintedOutside(
        image, QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))));
    QVERIFY2(!stray, qPrintable(QStringLiteral("painted at ") + where(stray.value_or(QPoint()))));
    // Each end's pixel holds half the line's width at least a quarter covered,
    // and so does every pixel the line passes through the middle of.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const QPointF centre = QPointF(from) + QPointF(0.5, 0.5) + t * QPointF(to - from);
        const QPoint pixel(int(centre.x()), int(centre.y()));
        QVERIFY2(coverageAt(image, pixel) >= 64,
                 qPrintable(QStringLiteral("%1 of the way, at %2: coverage %3")
                                .arg(t)
                                .arg(where(pixel))
                                .arg(coverageAt(image, pixel))));
        QVERIFY2(nearColour(image.pixelColor(pixel), expected),
                 qPrintable(image.pixelColor(pixel).name()));
    }
    // A level or upright line is one whole pixel wide between its ends.
    if (from.x() == to.x() || from.y() == to.y()) {
        const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
        for (QPoint at = from + step; at != to; at += step) {
            QVERIFY2(coverageAt(image, at) >= 250, qPrintable(where(at)));
        }
    }
}

// The circle and the frames, by the pixels they paint. An outline reaches
// from the pixel that holds its box's left or top edge to the one that holds
// its right or bottom edge, and its pen lies inside those.
void TestApp::outlinesInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("outer"); // the pixels the outline reaches
    QTest::addColumn<int>("pen");
    QTest::addColumn<QColor>("colour"); // invalid: the window's line colour

    // Box 5160..9015 by 840..4335 twips; the circle is its height across,
    // centred: 5340..8835 twips, pixels 356 to 589 and 56 to 289.
    QTest::newRow("Shape1 circle")
        << "Shape1" << QRect(QPoint(356, 56), QPoint(589, 289)) << 3 << QColor();
    // 5040..9375 by 120..5175 twips.
    QTest::newRow("Shape2 frame") << "Shape2" << QRect(QPoint(336, 8), QPoint(625, 345)) << 2
                                  << QColor(128, 128, 128);
    // 120..2415 by 5280..5775 twips.
    QTest::newRow("Shape3 frame") << "Shape3" << QRect(QPoint(8, 352), QPoint(161, 385)) << 1
                                  << QColor();
}

void TestApp::outlinesInPlace() {
    QFETCH(QString, name);
    QFETCH(QRect, outer);
    QFETCH(int, pen);
    QFETCH(QColor, colour);

    Shown s;
    auto *shape = namedChild<ShapeWidget>(s.form, qPrintable(name));
    const QColor expected =
        colour.isValid() ? colour : s.ui.client->palette().color(QPalette::WindowText);
    const QImage image = paintedAlone(s.ui.client, shape);

    const std::optional<QPoint> stray = paintedOutside(image, outer);
    QVERIFY2(!stray, qPrintable(QStringLiteral("painted at ") + where(stray.value_or(QPoint()))));
    // Through the middle of each side, from the outer pixel inwards: `pen`
    // pixels wholly covered, then nothing.
    const QPoint middle((outer.left() + outer.right()) / 2, (outer.top() + outer.bottom()) / 2);
    struct Side {
        QPoint edge;
        QPoint inwards;
    };
    const Side sides[] = {{QPoint(outer.left(), middle.y()), QPoint(1, 0)},
                          {QPoint(outer.right(), middle.y()), QPoint(-1, 0)},
                          {QPoint(middle.x(), outer.top()), QPoint(0, 1)},
                          {QPoint(middle.x(), outer.bottom()), QPoint(0, -1)}};
    for (const Side &side : sides) {
        for (int i = 0; i <= pen; ++i) {
            const QPoint at = side.edge + i * side.inwards;
            const int coverage = coverageAt(image, at);
            QVERIFY2(i < pen ? coverage >= 240 : coverage <= 15,
                     qPrintable(QStringLiteral("coverage %1 at %2").arg(coverage).arg(where(at))));
            if (i < pen) {
                QVERIFY2(nearColour(image.pixelColor(at), expected),
                         qPrintable(image.pixelColor(at).name() + " at " + where(at)));
            }
        }
    }
    QCOMPARE(coverageAt(image, middle), 0);
}

void TestApp::menuEntries() {
    Form1 form;
    const MainWindowControls ui(form);
    const QList<QAction *> entries = ui.menyu->actions();
    QCOMPARE(ui.menyu->title(), QStringLiteral("&Меню"));
    const QStringList expected = {QStringLiteral("&Новая ЭКГ"),
                                  QStringLiteral("&Расчеты"),
                                  QString(),
                                  QStringLiteral("Теория"),
                                  QString(),
                                  QStringLiteral("&О программе...")};
    QCOMPARE(entries.size(), expected.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i]->isSeparator(), expected[i].isEmpty());
        QCOMPARE(entries[i]->text(), expected[i]);
        QVERIFY(entries[i]->shortcut().isEmpty());
        QVERIFY(!entries[i]->isCheckable());
        QVERIFY(entries[i]->isEnabled() && entries[i]->isVisible());
    }
}

void TestApp::theoryChangesNothing() {
    Form1 form;
    const MainWindowControls ui(form);
    ui.Command1->click();
    const TracingState before = form.tracing().state();
    const QImage chart = ui.Pic1->surface().image().copy();
    const QImage own = ui.client->surface().image().copy();
    ui.teoriya->trigger();
    QCOMPARE(ui.Pic1->surface().image(), chart);
    QCOMPARE(ui.client->surface().image(), own);
    QCOMPARE(form.tracing().state().zubR1, before.zubR1);
    QCOMPARE(form.diagram().state().postroeno, 1);
}

void TestApp::newTracingFromTheMenu() {
    Form1 form;
    const MainWindowControls ui(form);
    const TracingState before = form.tracing().state();
    ui.novayaekg->trigger();
    const TracingState &after = form.tracing().state();
    QVERIFY(after.zubQ1 != before.zubQ1 || after.zubR1 != before.zubR1);
    QCOMPARE(after.masshtab, 60);
}

void TestApp::scaleOptions() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    const QImage normal = ui.Pic1->surface().image().copy();

    QTest::mouseClick(ui.Option2, Qt::LeftButton);
    QCOMPARE(form.tracing().state().masshtab, 100);
    QVERIFY(ui.Option2->isChecked() && !ui.Option1->isChecked());
    QVERIFY(ui.Pic1->surface().image() != normal);

    QTest::mouseClick(ui.Option3, Qt::LeftButton);
    QCOMPARE(form.tracing().state().masshtab, 40);
    QVERIFY(ui.Option3->isChecked() && !ui.Option2->isChecked());

    QTest::mouseClick(ui.Option1, Qt::LeftButton);
    QCOMPARE(form.tracing().state().masshtab, 60);
    QCOMPARE(ui.Pic1->surface().image(), normal);
    QTest::mouseClick(ui.Option1, Qt::LeftButton); // the scale already in force
    QVERIFY(ui.Option1->isChecked());
    QCOMPARE(ui.Pic1->surface().image(), normal);

    ui.novayaekg->trigger();
    QTest::mouseClick(ui.Option2, Qt::LeftButton);
    ui.novayaekg->trigger();
    QCOMPARE(form.tracing().state().masshtab, 100);
    QVERIFY(ui.Option2->isChecked());
}

void TestApp::accessKeysPressTheButtons() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    // A button's access key animates a click, which lands a moment later.
    sendAltKey(&form, u'П');
    QTRY_COMPARE(form.diagram().state().postroeno, 1);
    QVERIFY(ui.bal1->isHidden());
    sendAltKey(&form, u'О');
    QTRY_COMPARE(form.diagram().state().postroeno, 0);
    QVERIFY(ui.bal1->isVisible());
}

void TestApp::routingOfPressesAndReleases_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("draws");
    QTest::addColumn<int>("button");

    QTest::newRow("background below the diagram") << 4000.0 << 5500.0 << true << 1;
    QTest::newRow("lead I axis") << 6000.0 << 2580.0 << true << 1;
    QTest::newRow("circle") << 7087.5 << 840.0 + 15 << true << 1;
    QTest::newRow("grey frame") << 5040.0 + 10 << 3000.0 << true << 1;
    QTest::newRow("frame of the options") << 120.0 + 5 << 5500.0 << true << 1;
    QTest::newRow("right button") << 4000.0 << 5500.0 << true << 2;
    QTest::newRow("middle button") << 4000.0 << 5500.0 << true << 4;
    QTest::newRow("read-out Label1") << 9040.0 << 2600.0 << false << 1;
    QTest::newRow("III отведение") << 5800.0 << 4300.0 << false << 1;
    QTest::newRow("angle label") << 8700.0 << 3560.0 << false << 1;
    QTest::newRow("chart") << 2000.0 << 2000.0 << false << 1;
    QTest::newRow("scale option") << 1200.0 << 5500.0 << false << 1;
}

void TestApp::routingOfPressesAndReleases() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, draws);
    QFETCH(int, button);

    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    ui.Command1->click();
    const QImage constructed = ui.client->surface().image().copy();
    clickAt(form, inWindow(form, x, y), Qt::MouseButton(button));
    QCOMPARE(ui.client->surface().image() != constructed, draws);
}

// Whether a press at a point of the main window would act, as a browser's
// page asks before it leaves a touch there to the browser: the window's own
// area acts only while the construction waits for the vector's release.
void TestApp::pressesThatAct_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("constructed");

    QTest::newRow("chart") << 2000.0 << 2000.0 << false << false;
    QTest::newRow("background below the diagram") << 4000.0 << 5500.0 << false << true;
    QTest::newRow("lead I axis") << 6000.0 << 2580.0 << false << true;
    QTest::newRow("read-out Label1") << 9040.0 << 2600.0 << false << false;
    QTest::newRow("III отведение") << 5800.0 << 4300.0 << false << false;
    QTest::newRow("scale option") << 1200.0 << 5500.0 << true << true;
    QTest::newRow("Построение") << 6390.0 << 5565.0 << true << true;
    // Hidden by the construction, with the window's own area beneath.
    QTest::newRow("bal1") << 7030.0 + 90 << 2520.0 + 90 << true << true;
    QTest::newRow("menu bar") << 300.0 << -180.0 << true << true;
}

void TestApp::pressesThatAct() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, before);
    QFETCH(bool, constructed);

    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    auto acts = [&] {
        return takesPress(QApplication::widgetAt(form.mapToGlobal(inWindow(form, x, y))));
    };
    QCOMPARE(acts(), before);
    ui.Command1->click();
    QCOMPARE(acts(), constructed);
    ui.Command2->click();
    QCOMPARE(acts(), before);
}

// Behind a modal window, while a blocker lives or on a control that is off,
// nothing acts; an open menu takes a press anywhere, which closes it.
void TestApp::noPressActsWhereInputCannot() {
    Shown s;
    const MainWindowControls &ui = s.ui;
    QList<bool> withPanel;
    QVERIFY(whileModal([&] { ui.raschety->trigger(); },
                       [&](QWidget *panel) {
                           withPanel << takesPress(panel->findChild<QLineEdit *>("q1"))
                                     << takesPress(panel) << takesPress(ui.Command1)
                                     << takesPress(ui.bal1);
                           panel->close();
                       }));
    QCOMPARE(withPanel, (QList<bool>{true, false, false, false}));
    QVERIFY(takesPress(ui.Command1));
    {
        InputBlocker blocker;
        QVERIFY(!takesPress(ui.Command1));
        QVERIFY(!takesPress(ui.bal1));
    }
    ui.Command1->setEnabled(false);
    QVERIFY(!takesPress(ui.Command1));
    ui.Command1->setEnabled(true);

    QVERIFY(!takesPress(ui.Pic1));
    QVERIFY(!takesPress(nullptr));
    ui.menyu->popup(s.form.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(ui.menyu));
    QVERIFY(takesPress(ui.Pic1));
    QVERIFY(takesPress(nullptr));
    ui.menyu->close();
    QVERIFY(!takesPress(ui.Pic1));
}

void TestApp::releaseOutsideTheWindowStillDraws() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    ui.Command1->click();
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, inWindow(form, 9300, 5600));
    // Released over the chart, then beyond the window's left edge.
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, inWindow(form, 3000, 2602));
    QVERIFY(clientHas(form, 5000, 2602, QColor(255, 0, 0)));

    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, inWindow(form, 9300, 5600));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, inWindow(form, 9300, -1500));
    QVERIFY(clientHas(form, 7102 + (9300 - 7102) * 0.5, 2602 + (-1500 - 2602) * 0.5,
                      QColor(255, 0, 0)));
}

void TestApp::dragThroughRealEvents() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    Marker *bal1 = ui.bal1;
    QWindow *window = form.windowHandle();
    const QPoint grab = inWindow(form, 7030 + 90, 2520 + 90);

    QTest::mouseMove(window, grab);
    QTest::mousePress(window, Qt::LeftButton, {}, grab);
    QCOMPARE(bal1->cursor().shape(), Qt::CrossCursor);
    // 50 pixels to the right, then far beyond the window: the marker follows and stops.
    QTest::mouseMove(window, grab + QPoint(50, 7));
    QCOMPARE(bal1->left(), 7030.0f + 750);
    QCOMPARE(bal1->top(), 2520.0f);
    QTest::mouseMove(window, grab + QPoint(900, 0));
    QCOMPARE(bal1->left(), bal1RightEnd.left);
    QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(900, 0));
    QCOMPARE(bal1->cursor().shape(), Qt::ArrowCursor);
    // The read-out trails by one event until the pointer next moves over the marker.
    QCOMPARE(ui.Label1->text(), QStringLiteral("10"));
    QTest::mouseMove(window, inWindow(form, int(bal1RightEnd.left) + 80, 2520 + 80));
    QCOMPARE(ui.Label1->text(), QStringLiteral("21"));
    QVERIFY(blank(ui.client->surface())); // a release on a marker draws nothing
}

void TestApp::vectorOnTheRealSurface() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    clickAt(form, inWindow(form, 8000, 2000));
    QVERIFY(blank(ui.client->surface()));

    ui.Command1->click();
    // The green perpendiculars through the markers' centres.
    QVERIFY(clientHas(form, 7112.5, 1000, QColor(0, 255, 0)));
    QVERIFY(clientHas(form, 7882.5 + 800, 1162.5 + 500, QColor(0, 255, 0)));

    clickAt(form, inWindow(form, 8400, 1800));
    const double midX = (7102 + 8400) / 2.0;
    const double midY = (2602 + 1800) / 2.0;
    QVERIFY(clientHas(form, midX, midY, QColor(255, 0, 0)));
    // The mark around the release point: 80 twips high, 16 wide.
    QVERIFY(clientHas(form, 8400, 1800 - 40, QColor(255, 0, 0)));
    QVERIFY(clientHas(form, 8400, 1800 + 40, QColor(255, 0, 0)));

    ui.Command2->click();
    QVERIFY(blank(ui.client->surface()));
    clickAt(form, inWindow(form, 8400, 1800));
    QVERIFY(blank(ui.client->surface()));
}

void TestApp::tracingLeavesTheDiagramAlone() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    emit ui.bal2->mouseDown(1, 0, 80);
    emit ui.bal2->mouseMove(1, 0, 380);
    ui.Command1->click();
    const QImage own = ui.client->surface().image().copy();

    ui.novayaekg->trigger();
    QTest::mouseClick(ui.Option3, Qt::LeftButton);
    QCOMPARE(ui.client->surface().image(), own);
    QCOMPARE(form.diagram().state().postroeno, 1);
    QVERIFY(ui.bal2->isHidden());
    QCOMPARE(ui.bal2->top(), 1380.0f);
    QCOMPARE(ui.Label2->text(), QStringLiteral("-21"));
}

void TestApp::stackingOrder() {
    Form1 form;
    const MainWindowControls ui(form);
    const QObjectList &children = ui.client->children();
    auto index = [&](QObject *o) { return children.indexOf(o); };
    const QList<QObject *> bottomUp = {ui.Label3, ui.Line1,  ui.Line2,  ui.Line3,  ui.Line4,
                                       ui.Line5,  ui.Line6,  ui.Shape1, ui.bal1,   ui.bal2,
                                       ui.Label1, ui.Label2, ui.Shape2, ui.Label4, ui.Label5,
                                       ui.Label6, ui.Label7, ui.Shape3};
    for (int i = 1; i < bottomUp.size(); ++i) {
        QVERIFY(index(bottomUp[i - 1]) < index(bottomUp[i]));
    }
    for (QObject *top : {static_cast<QObject *>(ui.Pic1), static_cast<QObject *>(ui.Option1),
                         static_cast<QObject *>(ui.Command1)}) {
        QVERIFY(index(top) > index(ui.Shape3));
    }
    for (ShapeWidget *shape : {ui.Shape1, ui.Shape2, ui.Line1, ui.Line6, ui.Shape3}) {
        QVERIFY(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

void TestApp::focusOrder() {
    Shown s;
    const MainWindowControls &ui = s.ui;
    QCOMPARE(QApplication::focusWidget(), ui.Pic1);
    // The option group is one stop, on the selected option, as option buttons
    // everywhere; the arrow keys move within it. The markers come after it.
    auto tabsThrough = [&](QWidget *selected) {
        ui.Pic1->setFocus();
        for (QWidget *next :
             QList<QWidget *>{ui.Command1, ui.Command2, selected, ui.bal1, ui.bal2, ui.Pic1}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != next) {
                return false;
            }
        }
        return true;
    };
    QVERIFY2(tabsThrough(ui.Option1), "at start, on 1:1");
    QTest::mouseClick(ui.Option2, Qt::LeftButton);
    QVERIFY2(tabsThrough(ui.Option2), "after 2:1 was chosen");
    QTest::mouseClick(ui.Option3, Qt::LeftButton);
    QVERIFY2(tabsThrough(ui.Option3), "after 1:2 was chosen");

    // Within the group the arrow keys move on to the next option.
    ui.Option3->setFocus();
    QTest::keyClick(ui.Option3, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), ui.Option1);
}

namespace {

QString spokenName(QObject *control) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

bool isRussian(const QString &text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

} // namespace

void TestApp::accessibleNames() {
    Shown s;
    const MainWindowControls &ui = s.ui;
    const QList<QObject *> controls = {ui.Pic1,    ui.Label8,   ui.Label9,   ui.Option1, ui.Option2,
                                       ui.Option3, ui.Command1, ui.Command2, ui.bal1,    ui.bal2,
                                       ui.Label3,  ui.Label4,   ui.client};
    for (QObject *control : controls) {
        QVERIFY2(isRussian(spokenName(control)),
                 qPrintable(QString::fromLatin1(control->metaObject()->className()) + " " +
                            spokenName(control)));
    }
    QCOMPARE(spokenName(ui.Option3), QStringLiteral("Масштаб 1:2"));
    // A marker's value is spoken as a slider's (tst_accessibility), not in its
    // name, which stays as the marker moves.
    QCOMPARE(spokenName(ui.bal1), QStringLiteral("Маркер I отведения"));
    QCOMPARE(spokenName(ui.bal2), QStringLiteral("Маркер III отведения"));
    emit ui.bal1->mouseDown(1, 50, 0);
    emit ui.bal1->mouseMove(1, 790, 0);
    QCOMPARE(spokenName(ui.bal1), QStringLiteral("Маркер I отведения"));
    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));

    // The calculation panel's boxes say which wave of which lead they hold.
    QStringList panelNames;
    QVERIFY(whileModal(
        [&] { ui.raschety->trigger(); },
        [&](QWidget *panel) {
            for (const char *name : {"q1", "r1", "s1", "q3", "r3", "s3", "otkl1", "otkl3"}) {
                auto *box = panel->findChild<QLineEdit *>(QString::fromLatin1(name));
                if (!box) {
                    QTest::qFail(qPrintable(QStringLiteral("no box %1").arg(name)), __FILE__,
                                 __LINE__);
                    break;
                }
                panelNames << spokenName(box);
            }
            panel->close();
        }));
    QCOMPARE(panelNames.size(), 8); // fewer when a box is missing
    QCOMPARE(panelNames.front(), QStringLiteral("Зубец q I отведения"));
    QCOMPARE(panelNames.back(), QStringLiteral("Отклонение III отведения"));
    for (const QString &name : panelNames) {
        QVERIFY(isRussian(name));
    }
}

void TestApp::calculationPanelIsModalAndFresh() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    QStringList seen;
    bool commandReached = false;
    auto whileShown = [&](QWidget *panel) {
        seen << panel->windowTitle();
        auto *r1 = panel->findChild<QLineEdit *>(QStringLiteral("r1"));
        seen << r1->text();
        QTest::keyClicks(r1, QStringLiteral("7"));
        seen << panel->findChild<QLineEdit *>(QStringLiteral("otkl1"))->text();
        clickAt(form, inWindow(form, 6390, 5565)); // Command1, blocked meanwhile
        commandReached = form.diagram().state().postroeno != 0;
        panel->close();
    };
    for (int showing = 0; showing < 2; ++showing) {
        QVERIFY(whileModal([&] { ui.raschety->trigger(); }, whileShown));
    }

    const QStringList expected = {QStringLiteral("Расчетная часть"), QStringLiteral("0"),
                                  QStringLiteral("7")};
    QCOMPARE(seen, expected + expected);
    QVERIFY(!commandReached);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Without a window manager that keeps a modal window in front (in a browser),
// a press on the main window makes it the active window, as activateWindow()
// does here; with the main window handing its activation on, as the web build
// has it, what is typed next still reaches the panel.
void TestApp::keysStayWithTheModalWindow() {
    Shown s;
    Form1 &form = s.form;
    handActivationToModalWindows(form);
    QString typed;
    bool panelActiveAgain = false;
    QVERIFY(whileModal([&] { s.ui.raschety->trigger(); },
                       [&](QWidget *panel) {
                           auto *q1 = panel->findChild<QLineEdit *>(QStringLiteral("q1"));
                           QVERIFY(QTest::qWaitForWindowActive(panel));
                           q1->selectAll();
                           form.activateWindow();
                           panelActiveAgain = QTest::qWaitFor(
                               [&] { return QApplication::activeWindow() == panel; }, 2000);
                           QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_7);
                           typed = q1->text();
                           panel->close();
                       }));
    QVERIFY(panelActiveAgain);
    QCOMPARE(typed, QStringLiteral("7"));
}

void TestApp::aboutWindowFromTheMenu() {
    // Each reading of the clock is one second later: the hold takes six ticks.
    double now = 0;
    int readings = 0;
    Form1 form([&] {
        ++readings;
        return now += 1;
    });
    const MainWindowControls ui(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ui.Command1->click();
    const QImage chart = ui.Pic1->surface().image().copy();
    const QImage own = ui.client->surface().image().copy();

    bool aboutWasModal = false;
    QVERIFY(whileModal([&] { ui.oprogra->trigger(); },
                       [&](QWidget *modal) {
                           aboutWasModal = qobject_cast<Form2 *>(modal) != nullptr;
                           clickAt(form, inWindow(form, 8070, 5565)); // Command2, swallowed
                       }));
    QVERIFY(aboutWasModal);
    QCOMPARE(readings, 6);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form.isVisible());
    QCOMPARE(form.diagram().state().postroeno, 1);
    QCOMPARE(ui.Pic1->surface().image(), chart);
    QCOMPARE(ui.client->surface().image(), own);

    readings = 0;
    ui.oprogra->trigger();
    untilModalClosed();
    QCOMPARE(readings, 6);
}

void TestApp::scaleChosenInTheMiddleOfADrawing() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    // Lands at the first pass of the next drawing, which lets events run.
    QTimer::singleShot(0, ui.Option2, &QPushButton::click);
    ui.novayaekg->trigger();
    QCOMPARE(form.tracing().state().masshtab, 100);
    const QImage interrupted = ui.Pic1->surface().image().copy();

    QCOMPARE(cleanChart(form), interrupted);
}

void TestApp::modalWindowWaitsForTheWholeChart_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<int>("afterPasses"); // event passes of the drawing before the command

    QTest::newRow("panel, first pass") << false << 1;
    QTest::newRow("panel, later in the grid") << false << 40;
    QTest::newRow("about, first pass") << true << 1;
    QTest::newRow("about, later in the grid") << true << 40;
}

void TestApp::modalWindowWaitsForTheWholeChart() {
    QFETCH(bool, about);
    QFETCH(int, afterPasses);
    ShownWithQuickHold s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;

    const ModalGuard guard;
    QImage whenShown;
    bool drawingWhenShown = true;
    int shown = 0;
    const DialogShown watch([&](QDialog *dialog) {
        ++shown;
        whenShown = ui.Pic1->surface().image().copy();
        drawingWhenShown = form.tracing().drawing();
        if (!about) {
            QTimer::singleShot(0, dialog, &QWidget::close);
        }
    });
    // Each re-arming lands in a later event pass of the drawing.
    QAction *command = about ? ui.oprogra : ui.raschety;
    int left = afterPasses;
    std::function<void()> later = [&] {
        if (--left > 0) {
            QTimer::singleShot(0, &form, later);
        } else {
            command->trigger();
        }
    };
    QTimer::singleShot(0, &form, later);
    ui.novayaekg->trigger();
    untilModalClosed();

    QCOMPARE(left, 0);
    QCOMPARE(shown, 1);
    QVERIFY(!drawingWhenShown);
    QCOMPARE(whenShown, cleanChart(form));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestApp::inputBehindAModalCommandMeetsItsWindow_data() {
    QTest::addColumn<bool>("about");
    QTest::newRow("panel") << false;
    QTest::newRow("about") << true;
}

// A modal command chosen during a drawing opens its window once the chart is
// whole; the input that follows it in the same event pass meets that window,
// as it would with no drawing: the buttons, the options and the access keys of
// the main window take none of it.
void TestApp::inputBehindAModalCommandMeetsItsWindow() {
    QFETCH(bool, about);
    ShownWithQuickHold s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;

    const ModalGuard guard;
    int shown = 0;
    const DialogShown watch([&](QDialog *dialog) {
        ++shown;
        if (!about) {
            QTimer::singleShot(0, dialog, &QWidget::close);
        }
    });
    const QPoint command1 = inWindow(form, 6390, 5565);
    const QPoint option2 = ui.Option2->mapTo(&form, ui.Option2->rect().center());
    QTimer::singleShot(0, &form, [&] {
        (about ? ui.oprogra : ui.raschety)->trigger();
        clickAt(form, command1);
        clickAt(form, option2);
        sendAltKey(&form, u'П');
    });
    ui.novayaekg->trigger();
    untilModalClosed();

    QCOMPARE(shown, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(form.diagram().state().postroeno, 0);
    QCOMPARE(form.tracing().state().masshtab, 60);
    QVERIFY(ui.Option1->isChecked());
    QCOMPARE(ui.Pic1->surface().image(), cleanChart(form));
    // Once the window has closed, the same input acts.
    clickAt(form, command1);
    QCOMPARE(form.diagram().state().postroeno, 1);
}

void TestApp::closingInTheMiddleOfADrawing() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    QTimer::singleShot(0, &form, &QWidget::close);
    ui.novayaekg->trigger();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.tracing().state().xpos1, form.tracing().state().xpos3);
}

namespace {

// Random user actions on the main window, from a fixed seed.
class Storm {
public:
    explicit Storm(Form1 &shown)
        : form(shown)
        , ui(shown)
        , window(shown.windowHandle()) {}

    void act() {
        switch (pick(10)) {
        case 0:
            ui.novayaekg->trigger();
            break;
        case 1:
            clickAt(form, centreOf(option()));
            break;
        case 2: // a scale option pressed in the middle of a drawing
            QTimer::singleShot(0, option(), &QPushButton::click);
            ui.novayaekg->trigger();
            break;
        case 3:
        case 4:
            drag(pick(2) ? static_cast<QWidget *>(ui.bal1) : ui.bal2);
            break;
        case 5: {
            const QPoint at(pick(800) - 80, pick(560) - 80); // anywhere, also outside
            const QPoint to(pick(800) - 80, pick(560) - 80);
            const auto button = Qt::MouseButton(1 << pick(3));
            QTest::mousePress(window, button, {}, at);
            QTest::mouseRelease(window, button, {}, to);
            break;
        }
        case 6:
            (pick(2) ? ui.Command1 : ui.Command2)->click();
            break;
        case 7:
            typeIntoThePanel();
            break;
        case 8:
            ui.teoriya->trigger();
            break;
        case 9:
            burst();
            break;
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    QPushButton *option() {
        QPushButton *options[] = {ui.Option1, ui.Option2, ui.Option3};
        return options[pick(3)];
    }

    QPoint centreOf(QWidget *w) { return w->mapTo(&form, w->rect().center()); }

    void drag(QWidget *marker) {
        if (!marker->isVisible()) {
            return;
        }
        QPoint at = centreOf(marker);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int i = pick(6); i >= 0; --i) {
            at += QPoint(pick(700) - 350, pick(700) - 350); // often past every limit
            QTest::mouseMove(window, at);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        const auto *m = static_cast<Marker *>(marker);
        seenLimits.insert({m->left(), m->top()});
    }

    // Commands queued faster than the chart is drawn: each is handled in the
    // middle of a drawing, and one of them may open the calculation panel.
    // While the panel is open the rest are swallowed, as real input would be.
    // Now and then the backlog is thousands deep, as from a real display.
    void burst() {
        for (int n = pick(40) == 0 ? 3000 + pick(1000) : pick(40) + 2; n > 0; --n) {
            const int command = pick(8);
            // Posted, as input is: each is taken up by the next event pass.
            QMetaObject::invokeMethod(
                &form,
                [this, command] {
                    if (QApplication::activeModalWidget()) {
                        return;
                    }
                    midDrawing += form.tracing().drawing();
                    if (command == 0) {
                        ui.novayaekg->trigger();
                    } else if (command == 1) {
                        typeIntoThePanel();
                    } else {
                        postClick(centreOf(option()));
                    }
                },
                Qt::QueuedConnection);
        }
        ui.novayaekg->trigger();
    }

    // A click queued as the window system queues one: a modal window, or one
    // about to open, takes it.
    void postClick(QPoint at) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(window, new QMouseEvent(type, at, window->mapToGlobal(at),
                                                                Qt::LeftButton, held, {}));
        }
    }

    void typeIntoThePanel() {
        static const char *const names[] = {"q1", "r1", "s1", "q3", "r3", "s3", "otkl1"};
        static const char *const texts[] = {"12", "1,5", "-3", "1E400", "&HFF", ".", "abc"};
        const char *name = names[pick(7)];
        const char *text = texts[pick(7)];
        QTimer::singleShot(0, &form, [this, name, text] {
            QWidget *panel = QApplication::activeModalWidget();
            if (!panel) {
                return;
            }
            auto *box = panel->findChild<QLineEdit *>(QString::fromLatin1(name));
            QTest::keyClicks(box, QString::fromLatin1(text));
            ++panelsTyped;
            panel->close();
        });
        ui.raschety->trigger();
        untilModalClosed();
    }

    Form1 &form;
    const MainWindowControls ui;
    QWindow *window;
    std::mt19937 random{20261222};

public:
    std::set<std::pair<float, float>> seenLimits; // marker positions after each drag
    int panelsTyped = 0;
    int midDrawing = 0; // queued commands handled while the chart was being drawn
};

} // namespace

void TestApp::eventStorm() {
    Shown s;
    Form1 &form = s.form;
    const MainWindowControls &ui = s.ui;
    const AxisDiagram &d = form.diagram();
    Storm storm(form);

    for (int batch = 0; batch < 200; ++batch) {
        for (int i = 0; i < 50; ++i) {
            storm.act();
        }
        // The chart shows one complete drawing of the current state.
        const QImage shown = ui.Pic1->surface().image().copy();
        QVERIFY2(cleanChart(form) == shown, qPrintable(QString::number(batch)));
        // The option shown pressed is the scale in force.
        const int pressed = ui.Option1->isChecked() ? 60 : ui.Option2->isChecked() ? 100 : 40;
        QCOMPARE(form.tracing().state().masshtab, pressed);

        // The markers stay on their paths and within their limits.
        QCOMPARE(ui.bal1->top(), 2520.0f);
        QVERIFY(ui.bal1->left() >= bal1LeftEnd.left && ui.bal1->left() <= bal1RightEnd.left);
        QVERIFY(ui.bal2->top() >= bal2UpperEnd.top && ui.bal2->top() <= bal2LowerEnd.top);
        const double offPath =
            ui.bal2->left() - (bal2UpperEnd.left - 0.56 * (ui.bal2->top() - bal2UpperEnd.top));
        QVERIFY2(offPath > -0.01 && offPath < 12.81, qPrintable(QString::number(offPath)));

        // They show while nothing is constructed, and then read out where they are.
        QCOMPARE(ui.bal1->isVisible(), d.state().postroeno == 0);
        QCOMPARE(ui.bal2->isVisible(), d.state().postroeno == 0);
        if (d.state().postroeno == 0) {
            for (Marker *m : {ui.bal1, ui.bal2}) {
                QTest::mouseMove(form.windowHandle(), m->mapTo(&form, m->rect().center()));
            }
            QCOMPARE(ui.Label1->text(), QString::number(bal1Readout(ui.bal1->left())));
            QCOMPARE(ui.Label2->text(), QString::number(bal2Readout(ui.bal2->top())));
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
    // The storm reached every end of both markers and typed into the panel.
    for (const Place end : {bal1RightEnd, bal1LeftEnd, bal2UpperEnd, bal2LowerEnd}) {
        QVERIFY(storm.seenLimits.count({end.left, end.top}) == 1);
    }
    QVERIFY(storm.panelsTyped > 200);
    QVERIFY(storm.midDrawing > 10000);
}

void TestApp::inputWaitsForEveryBlocker_data() {
    QTest::addColumn<bool>("olderGoesFirst");
    QTest::newRow("the older blocker goes first") << true;
    QTest::newRow("the newer blocker goes first") << false;
}

// Two blockers alive at once (the about window's hold and the wait for a modal
// window, say): input comes back only when both are gone, not when the first
// of them is.
void TestApp::inputWaitsForEveryBlocker() {
    QFETCH(bool, olderGoesFirst);
    QLineEdit box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(!InputBlocker::anyAlive());
    QVERIFY(takesInput(box));

    auto older = std::make_unique<InputBlocker>();
    auto newer = std::make_unique<InputBlocker>();
    QVERIFY(InputBlocker::anyAlive());
    QVERIFY(!takesInput(box));

    (olderGoesFirst ? older : newer).reset();
    QVERIFY(InputBlocker::anyAlive());
    QVERIFY(!takesInput(box));
    QTest::keyClicks(&box, QStringLiteral("12"));
    QCOMPARE(box.text(), QString());

    (olderGoesFirst ? newer : older).reset();
    QVERIFY(!InputBlocker::anyAlive());
    QVERIFY(takesInput(box));
    QTest::keyClicks(&box, QStringLiteral("34"));
    QCOMPARE(box.text(), QStringLiteral("34"));
}

namespace {

bool keyIsF5(const QKeyEvent &key) {
    return key.key() == Qt::Key_F5 && key.modifiers() == Qt::NoModifier;
}

} // namespace

void TestApp::keysLeftUntakenByABlocker_data() {
    QTest::addColumn<bool>("f5LeftUntaken");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    // A window system reads an untaken key as left to it; with no keys named
    // (the desktop) a blocker takes every key, as a widget that uses it would.
    QTest::newRow("no keys named: F5 taken") << false << int(Qt::Key_F5) << QString() << true;
    QTest::newRow("no keys named: a letter taken")
        << false << int(Qt::Key_A) << QStringLiteral("a") << true;
    QTest::newRow("F5 named: F5 left untaken") << true << int(Qt::Key_F5) << QString() << false;
    QTest::newRow("F5 named: a letter taken")
        << true << int(Qt::Key_A) << QStringLiteral("a") << true;
}

// The keys a blocker leaves untaken still reach no widget: only whether the
// window took them differs.
void TestApp::keysLeftUntakenByABlocker() {
    QFETCH(bool, f5LeftUntaken);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    InputBlocker::leaveUntaken(f5LeftUntaken ? keyIsF5 : nullptr);
    const auto noneUntaken = qScopeGuard([] { InputBlocker::leaveUntaken(nullptr); });
    QLineEdit box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QWindow *window = box.windowHandle();
    QVERIFY(window);

    auto blocker = std::make_unique<InputBlocker>();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window, &event);
        QCOMPARE(event.isAccepted(), taken);
    }
    QCOMPARE(box.text(), QString());

    // Once the blocker is gone the box has its keys again.
    blocker.reset();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(window, &letter);
    QVERIFY(letter.isAccepted());
    QCOMPARE(box.text(), QStringLiteral("b"));
}

namespace {

// Every way a menu bar's menu can be opened from outside the mouse and the keys.
enum class MenuOpening { Popup, MenuBarAction, ShowMenuAction };

void openMenu(MenuOpening way, Form1 &form, QMenu *menu) {
    QMenuBar *bar = form.menuBar();
    QAccessibleInterface *item = nullptr;
    if (way == MenuOpening::ShowMenuAction) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
        item = face ? face->child(0) : nullptr;
        QVERIFY(item && item->actionInterface());
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Меню"));
    }
    switch (way) {
    case MenuOpening::Popup:
        menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
        break;
    case MenuOpening::MenuBarAction:
        bar->setActiveAction(menu->menuAction());
        break;
    case MenuOpening::ShowMenuAction:
        item->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        break;
    }
}

} // namespace

// While the calculation panel or the about window's hold blocks the main
// window, its menu does not open, however it is asked to; once the window
// takes input again, the same request opens it.
void TestApp::menuStaysShutWhileBlocked_data() {
    QTest::addColumn<bool>("duringTheHold"); // else with the panel open
    QTest::addColumn<MenuOpening>("way");

    QTest::newRow("panel, popup()") << false << MenuOpening::Popup;
    QTest::newRow("panel, the menu bar's active action") << false << MenuOpening::MenuBarAction;
    QTest::newRow("panel, accessible ShowMenu") << false << MenuOpening::ShowMenuAction;
    QTest::newRow("hold, popup()") << true << MenuOpening::Popup;
    QTest::newRow("hold, the menu bar's active action") << true << MenuOpening::MenuBarAction;
    QTest::newRow("hold, accessible ShowMenu") << true << MenuOpening::ShowMenuAction;
}

void TestApp::menuStaysShutWhileBlocked() {
    QFETCH(bool, duringTheHold);
    QFETCH(MenuOpening, way);

    // The hold lasts until the test moves the clock on.
    double now = 0;
    Form1 form([&] { return now; });
    const MainWindowControls ui(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    bool opened = true;
    QVERIFY(whileModal([&] { (duringTheHold ? ui.oprogra : ui.raschety)->trigger(); },
                       [&](QWidget *modal) {
                           openMenu(way, form, ui.menyu);
                           QTest::qWait(50);
                           opened = ui.menyu->isVisible() || QApplication::activePopupWidget();
                           if (duringTheHold) {
                               now += 5;
                           } else {
                               modal->close();
                           }
                       }));
    QVERIFY(!opened);
    QVERIFY(!ui.menyu->isVisible());

    // Not broken for later: the pointer passing over "Меню" opens nothing by
    // itself, as before any menu was asked for, and the same request opens it.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QMenuBar *bar = form.menuBar();
    const QPoint overMenu = bar->actionGeometry(ui.menyu->menuAction()).center();
    QTest::mouseMove(form.windowHandle(), bar->mapTo(&form, overMenu));
    QTest::mouseMove(form.windowHandle(), bar->mapTo(&form, overMenu + QPoint(1, 0)));
    QTest::qWait(50);
    QVERIFY(!ui.menyu->isVisible());
    openMenu(way, form, ui.menyu);
    QTRY_VERIFY(ui.menyu->isVisible());
    ui.menyu->hide();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// A screen reader chooses an entry of the open menu by triggering it, which
// leaves a Qt menu open: the menu closes as for a click, so that no popup
// stays over the main window while the panel or the hold blocks it, taking
// the keys meant for the panel.
void TestApp::entryChosenDirectlyClosesTheMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("opensAModalWindow");

    QTest::newRow("Расчеты") << QStringLiteral("расчеты") << true;
    QTest::newRow("О программе...") << QStringLiteral("опрогра") << true;
    QTest::newRow("Теория") << QStringLiteral("теория") << false;
    QTest::newRow("Новая ЭКГ") << QStringLiteral("новаяэкг") << false;
}

void TestApp::entryChosenDirectlyClosesTheMenu() {
    QFETCH(QString, entry);
    QFETCH(bool, opensAModalWindow);

    double now = 0;
    Form1 form([&] { return now; });
    const MainWindowControls ui(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.menuBar()->setActiveAction(ui.menyu->menuAction());
    QTRY_VERIFY(ui.menyu->isVisible());
    auto *action = form.findChild<QAction *>(entry);
    QVERIFY(action);

    if (!opensAModalWindow) {
        action->trigger();
        QTRY_VERIFY(!ui.menyu->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        return;
    }
    bool popupBehind = true;
    QVERIFY(whileModal([&] { action->trigger(); },
                       [&](QWidget *modal) {
                           QTest::qWait(50);
                           popupBehind = ui.menyu->isVisible() || QApplication::activePopupWidget();
                           if (qobject_cast<Form2 *>(modal)) {
                               now += 5;
                           } else {
                               modal->close();
                           }
                       }));
    QVERIFY(!popupBehind);
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
