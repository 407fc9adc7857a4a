// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"
#include "hold.h"
#include "inputblocker.h"
#include "modal.h"
#include "namedchild.h"
#include "picturerenditions.h"
#include "pixels.h"
#include "stretchedpicture.h"
#include "titlepicture.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// A clock the test moves by hand; every reading can run a step of the script.
struct FakeClock {
    double now = 0;
    int reads = 0;
    std::function<void(int)> onRead;

    ElapsedClock clock() {
        return [this] {
            ++reads;
            if (onRead) {
                onRead(reads);
            }
            return now;
        };
    }
};

// Something that counts every input that reaches it.
struct StandIn : QMainWindow {
    QPushButton *button;
    QSpinBox *spin;
    QMenu *menu;
    int clicks = 0;

    StandIn() {
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        button = new QPushButton(QStringLiteral("&Go"));
        spin = new QSpinBox;
        layout->addWidget(button);
        layout->addWidget(spin);
        setCentralWidget(central);
        menu = menuBar()->addMenu(QStringLiteral("&Menu"));
        menu->addAction(QStringLiteral("Item"));
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
    }
};

// The about window's contents, found by their names.
struct AboutContents {
    explicit AboutContents(const Form2 &about)
        : Image2(namedChild<StretchedPicture>(about, "Image2"))
        , Image3(namedChild<TitlePicture>(about, "Image3"))
        , Image4(namedChild<TitlePicture>(about, "Image4"))
        , Image5(namedChild<TitlePicture>(about, "Image5"))
        , Label1(namedChild<QLabel>(about, "Label1"))
        , Label2(namedChild<QLabel>(about, "Label2"))
        , Label3(namedChild<QLabel>(about, "Label3"))
        , Label4(namedChild<QLabel>(about, "Label4"))
        , Timer1(namedChild<QTimer>(about, "Timer1")) {}

    StretchedPicture *Image2;
    TitlePicture *Image3, *Image4, *Image5;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QTimer *Timer1;
};

bool pureRed(QColor c) {
    return c.red() == 255 && c.green() == 0 && c.blue() == 0;
}
bool darkRed(QColor c) {
    return c.red() >= 100 && c.red() <= 160 && c.green() < 30 && c.blue() < 30;
}
bool shadowGrey(QColor c) {
    return c == QColor(128, 128, 128);
}
bool yellow(QColor c) {
    return c.red() >= 235 && c.green() >= 235 && c.blue() <= 60;
}
bool white(QColor c) {
    return c.red() >= 235 && c.green() >= 235 && c.blue() >= 235;
}
bool backgroundGrey(QColor c) {
    return c.red() >= 122 && c.red() <= 174 && std::abs(c.red() - c.blue()) <= 1 &&
           std::abs(c.red() - c.green()) <= 2;
}

enum class Input {
    ClickMainButton,
    KeyOnMainSpinBox,
    WheelOnMainSpinBox,
    EscapeOnAbout,
    ShortcutOnAbout,
    MenuKeyOnMain,
    CloseAbout
};

void give(Input input, StandIn &main, Form2 &about) {
    switch (input) {
    case Input::ClickMainButton:
        QTest::mouseClick(main.button, Qt::LeftButton);
        break;
    case Input::KeyOnMainSpinBox:
        QTest::keyClick(main.spin, Qt::Key_Up);
        break;
    case Input::WheelOnMainSpinBox: {
        const QPointF at(main.spin->rect().center());
        QWheelEvent wheel(at, main.spin->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(main.spin, &wheel);
        break;
    }
    case Input::EscapeOnAbout:
        QTest::keyClick(&about, Qt::Key_Escape);
        break;
    case Input::ShortcutOnAbout:
        QTest::keyClick(&about, Qt::Key_W, Qt::ControlModifier);
        break;
    case Input::MenuKeyOnMain:
        QTest::keyClick(main.menuBar(), Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(main.menuBar(), Qt::Key_Down);
        break;
    case Input::CloseAbout:
        about.close();
        break;
    }
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void holdEndsAtTheFirstReadingFiveSecondsOn_data();
    void holdEndsAtTheFirstReadingFiveSecondsOn();
    void execReturnsAfterFiveSecondsOfTheClock_data();
    void execReturnsAfterFiveSecondsOfTheClock();
    void realTimeAloneNeverEndsTheHold();
    void inputDuringTheHoldIsDiscarded_data();
    void inputDuringTheHoldIsDiscarded();
    void mainWindowTakesInputAgainAfterwards();
    void closeRequestsDuringTheHold_data();
    void closeRequestsDuringTheHold();
    void holdSurvivesTheWindowManager_data();
    void holdSurvivesTheWindowManager();
    void everyShowingHoldsAgain_data();
    void everyShowingHoldsAgain();
    void windowIsABorderlessCentredCard();
    void renderedCardShowsItsArtworkAndTexts();
    void contentsInPlace_data();
    void contentsInPlace();
    void titlesPaintedInPlace_data();
    void titlesPaintedInPlace();
    void backgroundPaintedInPlace();
    void titlesStaySharpOnADenseScreen();
    void titleRenditionsFitTheirBoxes_data();
    void titleRenditionsFitTheirBoxes();
    void titleLettersStayInsideTheirBoxes_data();
    void titleLettersStayInsideTheirBoxes();
    void englishLinesStandOnTheRussianBaselines_data();
    void englishLinesStandOnTheRussianBaselines();
    void titleIsRedLettersOnAClearGround_data();
    void titleIsRedLettersOnAClearGround();
};

void TestAbout::holdEndsAtTheFirstReadingFiveSecondsOn_data() {
    QTest::addColumn<QList<double>>("readings");
    QTest::addColumn<int>("endsAt"); // index of the reading that ends it, -1 for none

    QTest::newRow("exactly five seconds") << QList<double>{0, 1, 4.999, 5, 6} << 3;
    QTest::newRow("a hair short") << QList<double>{0, 4.9999999} << -1;
    QTest::newRow("first reading only starts") << QList<double>{1e6} << -1;
    QTest::newRow("one long gap") << QList<double>{3, 100} << 1;
    QTest::newRow("start late in a day count") << QList<double>{86399.5, 86404.4, 86404.5} << 2;
    QTest::newRow("large readings") << QList<double>{1e9, 1e9 + 4, 1e9 + 5} << 2;
    QTest::newRow("ticks of 10 ms") << [] {
        QList<double> r;
        for (int i = 0; i <= 600; ++i) {
            r << i / 100.0;
        }
        return r;
    }() << 500;
}

void TestAbout::holdEndsAtTheFirstReadingFiveSecondsOn() {
    QFETCH(QList<double>, readings);
    QFETCH(int, endsAt);

    Hold hold;
    int ended = -1;
    for (int i = 0; i < readings.size() && ended < 0; ++i) {
        if (hold.tick(readings[i])) {
            ended = i;
        }
    }
    QCOMPARE(ended, endsAt);
}

void TestAbout::execReturnsAfterFiveSecondsOfTheClock_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("reads");

    QTest::newRow("a second a tick") << 1000.0 << 1.0 << 6;
    QTest::newRow("half a second a tick") << 0.0 << 0.5 << 11;
    QTest::newRow("uneven steps") << 86399.9 << 0.999 << 7;
    QTest::newRow("long ticks") << 5.0 << 2.5 << 3;
}

void TestAbout::execReturnsAfterFiveSecondsOfTheClock() {
    QFETCH(double, start);
    QFETCH(double, step);
    QFETCH(int, reads);

    StandIn main; // hidden, as before a splash
    FakeClock clock;
    clock.now = start;
    Form2 about(&main, clock.clock());
    const AboutContents contents(about);
    bool shownAtFirstReading = false;
    clock.onRead = [&](int n) {
        if (n == 1) {
            shownAtFirstReading = about.isVisible() && about.windowHandle()->isExposed();
        } else {
            clock.now += step;
        }
    };

    QCOMPARE(execGuarded(about), int(QDialog::Accepted));
    QVERIFY(shownAtFirstReading);
    QCOMPARE(clock.reads, reads);
    QVERIFY(!about.isVisible());
    QVERIFY(main.isVisible());
    QVERIFY(!contents.Timer1->isActive());
}

void TestAbout::realTimeAloneNeverEndsTheHold() {
    StandIn main;
    FakeClock clock;
    clock.now = 42;
    Form2 about(&main, clock.clock());
    // The timer runs from the start, but the hold waits for the window on the screen.
    QTest::qWait(50);
    QCOMPARE(clock.reads, 0);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    // Ticks go by with the clock standing still: the window stays.
    QTRY_VERIFY(clock.reads >= 20);
    QVERIFY(about.isVisible());
    QVERIFY(!main.isVisible());

    clock.now += Hold::length;
    QTRY_VERIFY(!about.isVisible());
    QVERIFY(main.isVisible());
}

void TestAbout::inputDuringTheHoldIsDiscarded_data() {
    QTest::addColumn<Input>("input");

    QTest::newRow("click on a button of the main window") << Input::ClickMainButton;
    QTest::newRow("key on a spin box of the main window") << Input::KeyOnMainSpinBox;
    QTest::newRow("wheel on a spin box of the main window") << Input::WheelOnMainSpinBox;
    QTest::newRow("menu key on the main window") << Input::MenuKeyOnMain;
    QTest::newRow("Escape on the about window") << Input::EscapeOnAbout;
    QTest::newRow("shortcut on the about window") << Input::ShortcutOnAbout;
    QTest::newRow("closing the about window") << Input::CloseAbout;
}

void TestAbout::inputDuringTheHoldIsDiscarded() {
    QFETCH(Input, input);

    StandIn main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FakeClock clock;
    Form2 about(&main, clock.clock());
    int shortcuts = 0;
    auto *close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &about);
    close->setContext(Qt::ApplicationShortcut);
    connect(close, &QShortcut::activated, &about, [&] {
        ++shortcuts;
        about.reject();
    });

    bool shownAfterInput = false;
    int readsAtEnd = 0;
    clock.onRead = [&](int n) {
        if (n != 2) {
            return;
        }
        // Give the input from the event loop, halfway through the hold.
        QTimer::singleShot(0, &about, [&] {
            clock.now = 2.5;
            give(input, main, about);
            shownAfterInput = about.isVisible();
            clock.now = Hold::length;
            readsAtEnd = clock.reads;
        });
    };

    QCOMPARE(execGuarded(about), int(QDialog::Accepted));
    QVERIFY(shownAfterInput);
    // Closed at the very next reading: the input neither restarted nor stretched it.
    QCOMPARE(clock.reads, readsAtEnd + 1);

    QTest::qWait(50);
    QCOMPARE(main.clicks, 0);
    QCOMPARE(main.spin->value(), 0);
    QVERIFY(!main.menu->isVisible());
    QCOMPARE(shortcuts, 0);
    QVERIFY(main.isVisible());
}

void TestAbout::mainWindowTakesInputAgainAfterwards() {
    StandIn main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FakeClock clock;
    clock.onRead = [&](int) { clock.now += 1; };
    {
        Form2 about(&main, clock.clock());
        QCOMPARE(execGuarded(about), int(QDialog::Accepted));
    }
    QVERIFY(main.isVisible());
    QTest::mouseClick(main.button, Qt::LeftButton);
    QTest::keyClick(main.spin, Qt::Key_Up);
    QCOMPARE(main.clicks, 1);
    QCOMPARE(main.spin->value(), 1);
}

// A close through the window system is a user's input (a close button,
// Alt+F4), kept from every window during the hold; Qt 6 sends a window's own
// close() that way too, so the about window drops its blocker before it
// closes itself. A close event handed straight to a widget is no input and
// goes through. (The real-display exercise sends the window system's close to
// both windows.)
void TestAbout::closeRequestsDuringTheHold_data() {
    QTest::addColumn<bool>("throughTheWindowSystem");
    QTest::newRow("close() of another window: kept") << true;
    QTest::newRow("a close event handed straight: let through") << false;
}

void TestAbout::closeRequestsDuringTheHold() {
    QFETCH(bool, throughTheWindowSystem);
    struct Other : QWidget {
        int closeEvents = 0;
        void closeEvent(QCloseEvent *event) override {
            ++closeEvents;
            QWidget::closeEvent(event);
        }
    } other;
    StandIn main;
    main.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    FakeClock clock;
    Form2 about(&main, clock.clock());
    clock.onRead = [&](int n) {
        clock.now += 1;
        if (n == 2) {
            QTimer::singleShot(0, &about, [&] {
                if (throughTheWindowSystem) {
                    other.close();
                } else {
                    QCloseEvent event;
                    QCoreApplication::sendEvent(&other, &event);
                }
            });
        }
    };
    QCOMPARE(execGuarded(about), int(QDialog::Accepted));
    QCOMPARE(clock.reads, 6); // the hold neither ended early nor ran long
    QCOMPARE(other.closeEvents, throughTheWindowSystem ? 0 : 1);
    QVERIFY(other.isVisible());
    // Once the hold is over, the window closes.
    QVERIFY(other.close());
    QVERIFY(!other.isVisible());
}

// A window manager minimises and restores windows during the hold (either
// window, or both together as openbox does with a window and its transient);
// Qt then hides and shows them again on its own, and a restored window is
// put back from what it had drawn, without a paint. The hold runs on by the
// clock from the first showing all the same, keeps throwing input away, and
// ends at the reading 5 s after it began, whether or not the window is back.
void TestAbout::holdSurvivesTheWindowManager_data() {
    QTest::addColumn<bool>("aboutMinimised");
    QTest::addColumn<bool>("mainMinimised");
    QTest::addColumn<double>("restoredAt"); // seconds into the hold

    QTest::newRow("about window minimised, restored at 2 s") << true << false << 2.0;
    QTest::newRow("about window minimised, restored at 7 s") << true << false << 7.0;
    QTest::newRow("main window minimised, restored at 2 s") << false << true << 2.0;
    QTest::newRow("main window minimised, restored at 7 s") << false << true << 7.0;
    QTest::newRow("both minimised, restored at 2 s") << true << true << 2.0;
    QTest::newRow("both minimised, restored at 7 s") << true << true << 7.0;
}

void TestAbout::holdSurvivesTheWindowManager() {
    QFETCH(bool, aboutMinimised);
    QFETCH(bool, mainMinimised);
    QFETCH(double, restoredAt);

    StandIn main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Readings a quarter of a second apart from 100: the hold starts at the
    // first, 100, and ends at the first reading of 105 or more, the 21st.
    FakeClock clock;
    clock.now = 100;
    Form2 about(&main, clock.clock());
    about.setWindowModality(Qt::ApplicationModal);
    auto setMinimised = [&](bool minimised) {
        for (QWidget *w : {static_cast<QWidget *>(&about), static_cast<QWidget *>(&main)}) {
            if (w == &about ? aboutMinimised : mainMinimised) {
                w->setWindowState(minimised ? Qt::WindowMinimized : Qt::WindowNoState);
            }
        }
    };
    bool restored = false;
    clock.onRead = [&](int n) {
        if (n > 1) {
            clock.now += 0.25;
        }
        const double t = clock.now - 100;
        QTimer::singleShot(0, &about, [&, t] {
            if (t == 1.0) {
                setMinimised(true);
            } else if (t == 3.0) {
                QTest::mouseClick(main.button, Qt::LeftButton);
            } else if (t == restoredAt) {
                setMinimised(false);
                restored = true;
            }
        });
    };
    about.show();
    QTRY_VERIFY_WITH_TIMEOUT(!about.isVisible(), 3000);
    QCOMPARE(clock.reads, 21);
    QCOMPARE(restored, restoredAt < Hold::length);
    QVERIFY(main.isVisible());
    QVERIFY(!InputBlocker::anyAlive());
    QCOMPARE(main.clicks, 0);

    // Restored after the hold, the main window takes input at once.
    if (!restored) {
        setMinimised(false);
    }
    QTest::mouseClick(main.button, Qt::LeftButton);
    QCOMPARE(main.clicks, 1);
}

void TestAbout::everyShowingHoldsAgain_data() {
    QTest::addColumn<bool>("sameWindow");

    QTest::newRow("a fresh window each time") << false;
    QTest::newRow("the same window again") << true;
}

void TestAbout::everyShowingHoldsAgain() {
    QFETCH(bool, sameWindow);

    StandIn main;
    FakeClock clock;
    clock.onRead = [&](int) { clock.now += 1; };
    Form2 first(&main, clock.clock());
    QCOMPARE(execGuarded(first), int(QDialog::Accepted));
    QCOMPARE(clock.reads, 6);
    QVERIFY(main.isVisible());

    // The main window is visible now; that must not cut the next hold short.
    clock.reads = 0;
    Form2 fresh(&main, clock.clock());
    Form2 &second = sameWindow ? first : fresh;
    QCOMPARE(execGuarded(second), int(QDialog::Accepted));
    QCOMPARE(clock.reads, 6);
}

void TestAbout::windowIsABorderlessCentredCard() {
    FakeClock clock;
    Form2 about(nullptr, clock.clock());
    const AboutContents contents(about);
    QVERIFY(contents.Timer1->isActive());
    QCOMPARE(contents.Timer1->interval(), 10);

    const Qt::WindowFlags flags = about.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(about.size(), twips::toPixelSize(6180, 3450));

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((about.frameGeometry().center() - screen.center()).manhattanLength() <= 1);

    // Bottom of the stack first; every child shows the hourglass.
    const QList<QWidget *> stack{contents.Image2, contents.Label2, contents.Label1,
                                 contents.Image4, contents.Image3, contents.Image5,
                                 contents.Label3, contents.Label4};
    QCOMPARE(about.findChildren<QWidget *>(Qt::FindDirectChildrenOnly), stack);
    QCOMPARE(about.cursor().shape(), Qt::WaitCursor);
    for (QWidget *child : stack) {
        QCOMPARE(child->cursor().shape(), Qt::WaitCursor);
    }

    // The background runs 390 twips past the right edge.
    QCOMPARE(contents.Image2->geometry(), twips::toPixelRect(0, 0, 6570, 3450));
    QCOMPARE(contents.Image2->image().size(), QSize(142, 142));
    QCOMPARE(contents.Image2->image().colorCount(), 16);
    for (TitlePicture *title : {contents.Image3, contents.Image4, contents.Image5}) {
        QVERIFY(title->isValid());
    }
    for (QLabel *label : {contents.Label1, contents.Label2, contents.Label3, contents.Label4}) {
        QVERIFY(!label->text().isEmpty());
        QVERIFY(label->wordWrap());
        QVERIFY(!label->autoFillBackground());
    }
}

void TestAbout::renderedCardShowsItsArtworkAndTexts() {
    FakeClock clock;
    Form2 about(nullptr, clock.clock());
    const AboutContents contents(about);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage shot = about.grab().toImage();

    // The left margin holds nothing but the background's greys, and more than a few.
    const QRect margin(0, 0, 8, 180);
    QCOMPARE(countPixels(shot, margin, backgroundGrey),
             margin.width() * margin.height() *
                 int(shot.devicePixelRatio() * shot.devicePixelRatio()));
    QSet<QRgb> greys;
    for (int y = 0; y < 180; ++y) {
        greys.insert(shot.pixel(3, y));
    }
    QVERIFY(greys.size() >= 8);

    // Red letters with a dark-red outline and a grey shadow, in each title box.
    for (TitlePicture *title : {contents.Image3, contents.Image4, contents.Image5}) {
        const QRect box = title->geometry();
        const int red = countPixels(shot, box, pureRed);
        const int outline = countPixels(shot, box, darkRed);
        const int shadow = countPixels(shot, box, shadowGrey);
        const QString counts = QString("red %1, outline %2, shadow %3 in %4 pixels")
                                   .arg(red)
                                   .arg(outline)
                                   .arg(shadow)
                                   .arg(box.width() * box.height());
        QVERIFY2(red > 300 && outline > 50 && shadow > 30, qPrintable(counts));
        QCOMPARE(countPixels(shot, box, yellow), 0);
    }
    // No red above or below the title lines.
    QCOMPARE(countPixels(shot, QRect(0, 0, 412, 70), pureRed), 0);

    for (QLabel *label : {contents.Label1, contents.Label2, contents.Label3}) {
        QVERIFY2(countPixels(shot, label->geometry(), yellow) > 20, qPrintable(label->text()));
    }
    QVERIFY(countPixels(shot, contents.Label4->geometry(), white) > 20);
    QCOMPARE(countPixels(shot, contents.Label4->geometry(), yellow), 0);
}

// Every place of the card at 15 twips a pixel, worked out by hand: an element
// takes the pixels from its left and top to just before its right and bottom.
void TestAbout::contentsInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    QTest::newRow("Image2") << "Image2" << QRect(0, 0, 438, 230);
    QTest::newRow("Label2") << "Label2" << QRect(112, 16, 220, 21);
    QTest::newRow("Label1") << "Label1" << QRect(192, 168, 196, 37);
    QTest::newRow("Image4") << "Image4" << QRect(40, 108, 344, 24);
    QTest::newRow("Image3") << "Image3" << QRect(16, 72, 385, 33);
    QTest::newRow("Image5") << "Image5" << QRect(24, 136, 376, 24);
    QTest::newRow("Label3") << "Label3" << QRect(112, 40, 212, 17);
    QTest::newRow("Label4") << "Label4" << QRect(8, 184, 156, 49);
}

void TestAbout::contentsInPlace() {
    QFETCH(QString, name);
    QFETCH(QRect, place);

    FakeClock clock;
    Form2 about(nullptr, clock.clock());
    QCOMPARE(about.size(), QSize(412, 230));
    QCOMPARE(namedChild<QWidget>(about, qPrintable(name))->geometry(), place);
}

namespace {

// The card as it paints itself, at 15 twips a pixel whatever the screen.
QImage paintedCard(Form2 &about) {
    QImage card(about.size(), QImage::Format_ARGB32);
    card.fill(Qt::transparent);
    about.render(&card);
    return card;
}

} // namespace

// Each title line, lettered afresh at its size, shows on the card at its
// place: every pixel its letters cover wholly is on the card unchanged, a
// pixel off or a pixel larger and the edges of the letters no longer meet.
void TestAbout::titlesPaintedInPlace_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QRect>("place");

    QTest::newRow("Image3") << QStringLiteral(":/about/title1") << QRect(16, 72, 385, 33);
    QTest::newRow("Image4") << QStringLiteral(":/about/title2") << QRect(40, 108, 344, 24);
    QTest::newRow("Image5") << QStringLiteral(":/about/title3") << QRect(24, 136, 376, 24);
}

void TestAbout::titlesPaintedInPlace() {
    QFETCH(QString, stem);
    QFETCH(QRect, place);

    FakeClock clock;
    Form2 about(nullptr, clock.clock());
    const QImage card = paintedCard(about);

    TitlePicture title(stem);
    title.resize(place.size());
    QImage alone(place.size(), QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    title.render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);

    int solid = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const QRgb letter = alone.pixel(x, y);
            if (qAlpha(letter) != 255) {
                continue;
            }
            ++solid;
            const QPoint at = place.topLeft() + QPoint(x, y);
            QVERIFY2(card.pixel(at) == letter,
                     qPrintable(QStringLiteral("at %1, %2: %3 on the card, %4 lettered")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(card.pixelColor(at).name(), QColor(letter).name())));
        }
    }
    // The letters cover a good part of their box.
    QVERIFY2(solid > place.width() * place.height() / 10, qPrintable(QString::number(solid)));
}

// The background, stretched afresh over 6570 by 3450 twips, is what the card
// shows where nothing lies over it: its left margin and the strip right of
// the titles.
void TestAbout::backgroundPaintedInPlace() {
    FakeClock clock;
    Form2 about(nullptr, clock.clock());
    const QImage card = paintedCard(about);

    StretchedPicture background(QStringLiteral(":/about/background.xpm"));
    background.resize(438, 230);
    QImage alone(background.size(), QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    background.render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);

    for (const QRect &bare : {QRect(0, 0, 8, 230), QRect(401, 0, 11, 230)}) {
        for (int y = bare.top(); y <= bare.bottom(); ++y) {
            for (int x = bare.left(); x <= bare.right(); ++x) {
                QVERIFY2(card.pixel(x, y) == alone.pixel(x, y),
                         qPrintable(QStringLiteral("at %1, %2: %3 on the card, %4 stretched")
                                        .arg(x)
                                        .arg(y)
                                        .arg(card.pixelColor(x, y).name(),
                                             alone.pixelColor(x, y).name())));
            }
        }
    }
}

void TestAbout::titlesStaySharpOnADenseScreen() {
    // Share of edge pixels, neither clear nor solid: half as many at twice the
    // density for outlines, the same for an enlarged bitmap.
    auto edgeShare = [](TitlePicture &title, qreal ratio) {
        QImage image(title.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        title.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int edge = 0, ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(image.pixel(x, y));
                ink += a > 0 ? 1 : 0;
                edge += a > 0 && a < 255 ? 1 : 0;
            }
        }
        return double(edge) / ink;
    };
    TitlePicture title(QStringLiteral(":/about/title1"));
    title.resize(twips::toPixelSize(5775, 495));
    const double one = edgeShare(title, 1);
    const double two = edgeShare(title, 2);
    QVERIFY2(two < 0.7 * one, qPrintable(QString("%1 %2").arg(one).arg(two)));
}

namespace {

// The title's three lines in both languages, each with its box in twips.
void titleLines() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QSize>("box");

    QTest::newRow("first line") << QStringLiteral(":/about/title1") << QSize(5775, 495);
    QTest::newRow("second line") << QStringLiteral(":/about/title2") << QSize(5160, 360);
    QTest::newRow("third line") << QStringLiteral(":/about/title3") << QSize(5640, 360);
    QTest::newRow("English first line") << QStringLiteral(":/about/en/title1") << QSize(5775, 495);
    QTest::newRow("English second line") << QStringLiteral(":/about/en/title2") << QSize(5160, 360);
    QTest::newRow("English third line") << QStringLiteral(":/about/en/title3") << QSize(5640, 360);
}

// The rows of a rendition, in its own pixels, that its red letters cover:
// the first, the last, and the baseline, the last row that holds at least half
// as much letter as the fullest row (below it only descenders reach).
struct LetterRows {
    int top = -1, baseline = -1, bottom = -1;
};

LetterRows letterRows(const QImage &rendition) {
    const QImage image = rendition.convertToFormat(QImage::Format_ARGB32);
    QList<int> inRow(image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Letters and their outline; the shadow is grey, red as green.
            inRow[y] += c.alpha() >= 128 && c.red() - c.green() >= 40 ? 1 : 0;
        }
    }
    const int fullest = inRow.isEmpty() ? 0 : *std::max_element(inRow.begin(), inRow.end());
    LetterRows rows;
    for (int y = 0; y < image.height(); ++y) {
        if (inRow[y] > 0) {
            rows.top = rows.top < 0 ? y : rows.top;
            rows.bottom = y;
        }
        if (fullest > 0 && 2 * inRow[y] >= fullest) {
            rows.baseline = y;
        }
    }
    return rows;
}

} // namespace

void TestAbout::titleRenditionsFitTheirBoxes_data() {
    titleLines();
}

void TestAbout::titleRenditionsFitTheirBoxes() {
    QFETCH(QString, stem);
    QFETCH(QSize, box);
    // Lettered for its box, so the screen shows it unstretched.
    const PictureRenditions title(stem);
    QVERIFY(title.isValid());
    QCOMPARE(title.size(), twips::toPixelSize(box.width(), box.height()));
}

void TestAbout::titleLettersStayInsideTheirBoxes_data() {
    titleLines();
}

// A letter, its outline or its shadow cut off by the edge of the box leaves
// wholly covered pixels along that edge; one that only comes near it (the
// breve of "й", an ascender) covers them in part.
void TestAbout::titleLettersStayInsideTheirBoxes() {
    QFETCH(QString, stem);
    const PictureRenditions title(stem);
    for (const double ratio : PictureRenditions::ratios) {
        const QImage image = title.rendition(ratio).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        // The whole pixels of the drawn part; at 1.25 a 33-pixel line is drawn
        // over 41.25 rows of 42.
        const QSizeF drawn = QSizeF(title.size()) * ratio;
        const QRect whole(0, 0, int(drawn.width() + 1e-6), int(drawn.height() + 1e-6));
        QList<QPoint> cut;
        for (int x = whole.left(); x <= whole.right(); ++x) {
            for (const int y : {whole.top(), whole.bottom()}) {
                if (qAlpha(image.pixel(x, y)) == 255) {
                    cut << QPoint(x, y);
                }
            }
        }
        for (int y = whole.top(); y <= whole.bottom(); ++y) {
            for (const int x : {whole.left(), whole.right()}) {
                if (qAlpha(image.pixel(x, y)) == 255) {
                    cut << QPoint(x, y);
                }
            }
        }
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("at ratio %1, %2 edge pixels, first %3, %4")
                                .arg(ratio)
                                .arg(cut.size())
                                .arg(cut.value(0).x())
                                .arg(cut.value(0).y())));
    }
}

// Each English line is lettered at the size at which its tallest and deepest
// letters span the box as the Russian ones do; it then stands on the same
// baseline as its Russian twin, which a line lettered smaller or larger, or
// squeezed into its box, would not.
void TestAbout::englishLinesStandOnTheRussianBaselines_data() {
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");

    QTest::newRow("first line") << QStringLiteral(":/about/title1")
                                << QStringLiteral(":/about/en/title1");
    QTest::newRow("second line") << QStringLiteral(":/about/title2")
                                 << QStringLiteral(":/about/en/title2");
    QTest::newRow("third line") << QStringLiteral(":/about/title3")
                                << QStringLiteral(":/about/en/title3");
}

void TestAbout::englishLinesStandOnTheRussianBaselines() {
    QFETCH(QString, russian);
    QFETCH(QString, english);
    // The densest rendition, where a size off by a few per cent moves the
    // baseline by more than a pixel.
    const LetterRows ru = letterRows(PictureRenditions(russian).rendition(3));
    const LetterRows en = letterRows(PictureRenditions(english).rendition(3));
    const QString rows =
        QStringLiteral("Russian %1 to %2, baseline %3; English %4 to %5, baseline %6")
            .arg(ru.top)
            .arg(ru.bottom)
            .arg(ru.baseline)
            .arg(en.top)
            .arg(en.bottom)
            .arg(en.baseline);
    // The baseline lies well below the top of the letters, above the descenders.
    QVERIFY2(ru.baseline > ru.top + (ru.bottom - ru.top) / 3 && ru.baseline < ru.bottom,
             qPrintable(rows));
    QVERIFY2(std::abs(en.baseline - ru.baseline) <= 1, qPrintable(rows));
}

void TestAbout::titleIsRedLettersOnAClearGround_data() {
    titleLines();
}

void TestAbout::titleIsRedLettersOnAClearGround() {
    QFETCH(QString, stem);
    QFETCH(QSize, box);
    TitlePicture title(stem);
    title.resize(twips::toPixelSize(box.width(), box.height()));
    QImage image(title.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    title.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const QRect all = image.rect();
    QVERIFY(countPixels(image, all, pureRed) > 300);
    QVERIFY(countPixels(image, all, darkRed) > 50);
    QVERIFY(countPixels(image, all, shadowGrey) > 30);
    // Between and around the letters the background shows through.
    const int clear = countPixels(image, all, [](QColor c) { return c.alpha() == 0; });
    QVERIFY2(clear > all.width() * all.height() / 3, qPrintable(QString::number(clear)));
    for (QPoint corner : {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()}) {
        QCOMPARE(image.pixelColor(corner).alpha(), 0);
    }
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
