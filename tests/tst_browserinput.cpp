// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser build asks of the program's input, held here on the
// desktop's Qt: the browser's own keys pass every window and blocker untaken,
// and the window a press lands on holds the pointer until the last button is
// up. Each filter is installed once for the whole run, as the page does.
#include "inputblocker.h"
#include "webbrowserkeys.h"
#include "webpointergrab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A widget that takes every key and notes which it was given.
class KeyTaker : public QWidget {
public:
    KeyTaker() { setFocusPolicy(Qt::StrongFocus); }
    std::vector<int> taken;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        taken.push_back(event->key());
        event->accept();
    }
};

// What the pointer filter asked of the window system, in order.
std::vector<std::pair<QWindow *, bool>> holds;

void recordHold(QWindow &window, bool hold) {
    holds.emplace_back(&window, hold);
}

std::unique_ptr<QWindow> shownWindow(Qt::WindowType type = Qt::Window) {
    auto window = std::make_unique<QWindow>();
    window->setFlags(type);
    window->setGeometry(100, 100, 200, 150);
    window->show();
    return window;
}

} // namespace

class TestBrowserInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void browsersOwnKeys_data();
    void browsersOwnKeys();
    void ownKeysPassTheFocusedWidget();
    void ownKeysPassABlockerUntaken();
    void pressedWindowHoldsThePointer();
    void secondButtonAddsNoHold();
    void releaseOnAnotherWindowLetsGo();
    void popupsHoldThePointerThemselves();
    void closedWindowLeavesNoHold();
};

void TestBrowserInput::initTestCase() {
    leaveBrowsersOwnKeysToTheBrowser();
    keepPointerWithPressedWindow(recordHold);
}

void TestBrowserInput::init() {
    holds.clear();
}

void TestBrowserInput::browsersOwnKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("browsers");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::newRow("Alt+Left: back") << int(Qt::Key_Left) << alt << true;
    QTest::newRow("Alt+Right: forward") << int(Qt::Key_Right) << alt << true;
    QTest::newRow("Alt+Home: home") << int(Qt::Key_Home) << alt << true;
    QTest::newRow("Left: the program's") << int(Qt::Key_Left) << none << false;
    QTest::newRow("Ctrl+Left: the program's") << int(Qt::Key_Left) << ctrl << false;
    QTest::newRow("Alt+Shift+Left: the program's")
        << int(Qt::Key_Left) << (alt | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+plus: zoom in") << int(Qt::Key_Plus) << ctrl << true;
    QTest::newRow("Ctrl+Shift+equals: zoom in") << int(Qt::Key_Equal) << ctrlShift << true;
    QTest::newRow("Ctrl+plus on the number pad") << int(Qt::Key_Plus) << (ctrl | keypad) << true;
    QTest::newRow("Ctrl+minus: zoom out") << int(Qt::Key_Minus) << ctrl << true;
    QTest::newRow("Ctrl+Shift+underscore: zoom out")
        << int(Qt::Key_Underscore) << ctrlShift << true;
    QTest::newRow("Ctrl+0: zoom back") << int(Qt::Key_0) << ctrl << true;
    QTest::newRow("Ctrl+0 on the number pad") << int(Qt::Key_0) << (ctrl | keypad) << true;
    QTest::newRow("a plain 0: typing") << int(Qt::Key_0) << none << false;
    QTest::newRow("a plain minus: typing") << int(Qt::Key_Minus) << none << false;
    QTest::newRow("Ctrl+Alt+0: a third level") << int(Qt::Key_0) << (ctrl | alt) << false;
    QTest::newRow("F5: reload") << int(Qt::Key_F5) << none << true;
    QTest::newRow("Shift+F5: reload")
        << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+F5: reload past the cache") << int(Qt::Key_F5) << ctrl << true;
    QTest::newRow("Alt+F5: the program's") << int(Qt::Key_F5) << alt << false;
    QTest::newRow("Ctrl+R: reload") << int(Qt::Key_R) << ctrl << true;
    QTest::newRow("Ctrl+Shift+R: reload past the cache") << int(Qt::Key_R) << ctrlShift << true;
    QTest::newRow("R: typing") << int(Qt::Key_R) << none << false;
    QTest::newRow("Ctrl+W: close the tab") << int(Qt::Key_W) << ctrl << true;
    QTest::newRow("Ctrl+F4: close the tab") << int(Qt::Key_F4) << ctrl << true;
    QTest::newRow("Ctrl+Shift+W: the program's") << int(Qt::Key_W) << ctrlShift << false;
    QTest::newRow("Alt+F4: the window system's") << int(Qt::Key_F4) << alt << false;
    QTest::newRow("Ctrl+Tab: next tab") << int(Qt::Key_Tab) << ctrl << true;
    QTest::newRow("Ctrl+Shift+Backtab: previous tab") << int(Qt::Key_Backtab) << ctrlShift << true;
    QTest::newRow("Tab: the focus") << int(Qt::Key_Tab) << none << false;
    QTest::newRow("Ctrl+PageUp: previous tab") << int(Qt::Key_PageUp) << ctrl << true;
    QTest::newRow("Ctrl+Shift+PageDown: move the tab")
        << int(Qt::Key_PageDown) << ctrlShift << true;
    QTest::newRow("PageDown: the program's") << int(Qt::Key_PageDown) << none << false;
    QTest::newRow("Ctrl+A: select all") << int(Qt::Key_A) << ctrl << false;
}

void TestBrowserInput::browsersOwnKeys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, browsers);
    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCOMPARE(browsersOwnKey(event), browsers);
}

// A focused widget that takes every key, as a button takes the arrows, never
// sees the browser's keys, and the window hands them back untaken.
void TestBrowserInput::ownKeysPassTheFocusedWidget() {
    KeyTaker taker;
    taker.show();
    taker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&taker));
    taker.setFocus();
    QWindow *window = taker.windowHandle();
    QVERIFY(window);

    const std::pair<int, Qt::KeyboardModifiers> sent[] = {{Qt::Key_Left, Qt::AltModifier},
                                                          {Qt::Key_Left, Qt::NoModifier},
                                                          {Qt::Key_W, Qt::ControlModifier},
                                                          {Qt::Key_Plus, Qt::ControlModifier},
                                                          {Qt::Key_Down, Qt::NoModifier}};
    std::vector<bool> accepted;
    for (const auto &[key, modifiers] : sent) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(window, &event);
        accepted.push_back(event.isAccepted());
    }
    QCOMPARE(taker.taken, std::vector<int>({Qt::Key_Left, Qt::Key_Down}));
    QCOMPARE(accepted, std::vector<bool>({false, true, false, false, true}));
}

// While the program's input is held (the about window's hold), the browser's
// keys are still left to the browser and the program's own are taken.
void TestBrowserInput::ownKeysPassABlockerUntaken() {
    KeyTaker taker;
    taker.show();
    taker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&taker));
    taker.setFocus();
    const InputBlocker blocker;
    QKeyEvent zoom(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
    QCoreApplication::sendEvent(taker.windowHandle(), &zoom);
    QVERIFY(!zoom.isAccepted());
    QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(taker.windowHandle(), &arrow);
    QVERIFY(arrow.isAccepted());
    QVERIFY(taker.taken.empty());
}

void TestBrowserInput::pressedWindowHoldsThePointer() {
    const auto window = shownWindow();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(holds, (std::vector<std::pair<QWindow *, bool>>{{window.get(), true}}));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(holds, (std::vector<std::pair<QWindow *, bool>>{{window.get(), true},
                                                             {window.get(), false}}));
}

// A second button adds nothing; the window lets go when the last comes up.
void TestBrowserInput::secondButtonAddsNoHold() {
    const auto window = shownWindow();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mousePress(window.get(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(holds, (std::vector<std::pair<QWindow *, bool>>{{window.get(), true}}));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(holds, (std::vector<std::pair<QWindow *, bool>>{{window.get(), true},
                                                             {window.get(), false}}));
}

// A press that opened a popup has its release go to the popup: the window
// pressed lets go all the same, so as not to keep the pointer from it.
void TestBrowserInput::releaseOnAnotherWindowLetsGo() {
    const auto window = shownWindow();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    const auto popup = shownWindow(Qt::Popup);
    QTest::mouseRelease(popup.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(holds, (std::vector<std::pair<QWindow *, bool>>{{window.get(), true},
                                                             {window.get(), false}}));
}

void TestBrowserInput::popupsHoldThePointerThemselves() {
    const auto popup = shownWindow(Qt::Popup);
    QTest::mousePress(popup.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(popup.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(holds.size(), std::size_t(0));
}

// A window closed while it holds the pointer leaves nothing held: the next
// press is held by the window it lands on.
void TestBrowserInput::closedWindowLeavesNoHold() {
    auto first = shownWindow();
    QTest::mousePress(first.get(), Qt::LeftButton, {}, QPoint(20, 20));
    first.reset();
    holds.clear();
    const auto second = shownWindow();
    QTest::mousePress(second.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(second.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(holds, (std::vector<std::pair<QWindow *, bool>>{{second.get(), true},
                                                             {second.get(), false}}));
}

QTEST_MAIN(TestBrowserInput)
#include "tst_browserinput.moc"
