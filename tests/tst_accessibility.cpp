// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "axisdiagram.h"
#include "busarguments.h"
#include "expectedmarkers.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "mainwindowcontrols.h"
#include "marker.h"
#include "markerdrag.h"
#include "modal.h"
#include "shapewidget.h"
#include "surfaceframe.h"
#include "textlabel.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

using namespace expectedMarkers;

// Asks Qt for the interface it keeps for the object, which is how the tests see a widget or a menu
// as a screen reader would. The result is used without a null check in most callers, so it is
// meant for objects that are expected to have an interface.
QAccessibleInterface *spoken(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Reads the value through the interface and not from the marker itself, so a comparison also
// covers the path a screen reader takes. The object must offer a value interface, as the two
// markers do; both pointers are followed unchecked.
int valueOf(QObject *marker) {
    return spoken(marker)->valueInterface()->currentValue().toInt();
}

// Every interface under `root`, depth first, as a screen reader walks the tree.
void walk(QAccessibleInterface *root, QList<QAccessibleInterface *> &all) {
    // The root itself is not added, and a child goes in before its own descendants. The list is
    // only appended to, so a caller starts with an empty one. Every child below childCount() must
    // exist, because the walk goes straight into it.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        all << child;
        walk(child, all);
    }
}

// A menu entry's own interface, as a screen reader finds it under the menu.
QAccessibleInterface *spokenEntry(QMenu *menu, QAction *entry) {
    // The interface belonging to the entry is recognised by its object(), so the search depends on
    // the menu listing its actions as children and not on their order or their texts.
    QAccessibleInterface *list = spoken(menu);
    for (int i = 0; i < list->childCount(); ++i) {
        if (list->child(i)->object() == entry) {
            return list->child(i);
        }
    }
    // A missing entry ends the whole test program here, not just the current test. That is why
    // there is no return value after the loop and why callers can use the result unchecked.
    qFatal("menu entry not found");
}

// Runs the press action by its standard name, without any mouse or key event. That matters behind
// a modal window: Qt's own blocking of input to other windows does not stop this call, so the
// widget or entry has to refuse it itself.
void press(QAccessibleInterface *iface) {
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Counts the modal windows shown while it lives.
class DialogCount : public QObject {
public:
    // The filter sits on the application object, so it sees the events of all widgets in the main
    // thread, whichever window they belong to. QObject's destructor takes it off again, so the
    // counting ends with the scope of the object.
    DialogCount() { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    // Only a Show event delivered to a QDialog counts; showing a child widget or a plain window
    // leaves the number as it is. Returning false lets the event go on to its receiver, so
    // watching changes nothing in the program.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched)) {
            ++shown;
        }
        return false;
    }
};

// A main window whose about window holds for six readings of its clock.
struct Window {
    // The order of the members matters. The clock's lambda reads and writes now, so now must be
    // set up before form, and ui is built from form, so it comes last. The lambda also holds this,
    // which ties the form to this one object.
    double now = 0;
    // Each reading moves the time on by one whole unit, giving 1, 2, 3 and so on. Time therefore
    // passes only when the program asks for it, and a test does not depend on the real clock.
    Form1 form{[this] { return now += 1; }};
    const MainWindowControls ui{form};
};

// Finds a box of the panel by its name; the caller fails the test when it is
// missing (QVERIFY(panelBox(...))) instead of reaching through a null pointer.
[[nodiscard]] bool panelBox(QWidget *panel, const char *name, QLineEdit *&box) {
    // The caller's pointer is overwritten in either case, with null when no box of that name
    // exists. The result must be checked before the pointer is used, which is why ignoring it
    // draws a compiler warning.
    box = panel->findChild<QLineEdit *>(QString::fromLatin1(name));
    return box != nullptr;
}

// The boundaries a screen reader can ask for, with the names the rows use.
const QList<QPair<QAccessible::TextBoundaryType, QByteArray>> allBoundaries{
    {QAccessible::CharBoundary, "character"},    {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "none"}};

// One of the three text requests, by the name the rows use.
QString askText(QAccessibleTextInterface *text, const QString &place, int offset,
                QAccessible::TextBoundaryType boundary, int *start, int *end) {
    // Any place other than "before" and "after" falls through to the text at the offset, so a
    // misspelt place in a row would quietly test "at".
    if (place == QLatin1String("before")) {
        return text->textBeforeOffset(offset, boundary, start, end);
    }
    if (place == QLatin1String("after")) {
        return text->textAfterOffset(offset, boundary, start, end);
    }
    return text->textAtOffset(offset, boundary, start, end);
}

} // namespace

// Checks what the program tells a screen reader and what it does on a screen reader's requests.
// Most tests build a fresh main window or panel, fetch the interface of one widget through
// spoken(), act on it, and compare both the interface's answer and the widget's own state. No
// window is shared between tests, so they can run singly or in any order after initTestCase(). A
// slot whose name ends in _data fills the rows for the slot of the same name without that ending,
// which then runs once for each row.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsAreRadioButtons();
    void markersAreSliders();
    void decorationIsLeftOut();
    void tabReachesTheMarkers();
    void arrowKeys_data();
    void arrowKeys();
    void valueSetByTheScreenReader();
    void valueFromAnyStart_data();
    void valueFromAnyStart();
    void entriesDoNothingBehindAModalWindow_data();
    void entriesDoNothingBehindAModalWindow();
    void nothingReactsBehindTheModalPanel();
    void hiddenMarkersKeepTheirPlace();
    void resultBoxesStayReadOnly();
    void editsOfAnInputBox_data();
    void editsOfAnInputBox();
    void textAroundAnOffset_data();
    void textAroundAnOffset();
    void everyTextRequestAnswers_data();
    void everyTextRequestAnswers();
    void insertionIntoABoxWithoutRules_data();
    void insertionIntoABoxWithoutRules();
    void busRequestsHeldToTheText_data();
    void busRequestsHeldToTheText();
    void characterRectangles();
    void selectionOfABox();
    void areaChildrenEndWhereTheyEnd();
};

// Qt Test runs this once before the other slots. The installation has to come before any interface
// is asked for, because Qt looks for the maker of an interface at that moment and keeps the
// interface it gets for the object.
void TestAccessibility::initTestCase() {
    installAccessibility();
    // As under a screen reader: interfaces are made while the window is built.
    QAccessible::setActive(true);
}

void TestAccessibility::optionsAreRadioButtons() {
    Form1 form;
    const MainWindowControls ui(form);
    // Option1 stands in the middle of the list, so the loop meets an unchecked option, then the
    // checked one, then an unchecked one again. A state that was merely true for the first or last
    // button would fail.
    const QList<QPushButton *> options{ui.Option3, ui.Option1, ui.Option2};
    for (QPushButton *option : options) {
        QAccessibleInterface *iface = spoken(option);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QVERIFY(iface->state().checkable);
        // The state is a bit field, which cannot be bound to the reference QCOMPARE takes; bool()
        // makes an ordinary value of it. A new window has Option1 chosen, so exactly one of the
        // three compares as true.
        QCOMPARE(bool(iface->state().checked), option == ui.Option1);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Масштаб %1").arg(option->text()));
    }
    // Choosing another option moves the checked state with it.
    QTest::mouseClick(ui.Option2, Qt::LeftButton);
    QVERIFY(spoken(ui.Option2)->state().checked);
    // The option that lost the choice is asked again as well, because a state that only ever
    // gained its checked flag would still pass the line before.
    QVERIFY(!spoken(ui.Option1)->state().checked);
    // Pressing it through the screen reader chooses the scale, as a click does.
    QAccessibleActionInterface *action = spoken(ui.Option3)->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(ui.Option3->isChecked());
    // The check mark alone would not show that the choice took effect. The scale in the tracing's
    // state must have moved too, from the 60 a new window has to 40 for Option3.
    QCOMPARE(form.tracing().state().masshtab, 40);
    // The commands stay ordinary buttons.
    QCOMPARE(spoken(ui.Command1)->role(), QAccessible::Button);
}

void TestAccessibility::markersAreSliders() {
    Form1 form;
    const MainWindowControls ui(form);
    struct Expected {
        Marker *marker;
        QString name;
        int value, lowest, highest;
    };
    // The rows give the values of a window that has just been made: bal1 stands at 0 between -23
    // and 21, while bal2 starts at its lowest value, -21, and can go up to 20. The ranges are not
    // symmetrical, so a sign that is turned round shows up.
    for (const Expected &e :
         {Expected{ui.bal1, QStringLiteral("Маркер I отведения"), 0, -23, 21},
          Expected{ui.bal2, QStringLiteral("Маркер III отведения"), -21, -21, 20}}) {
        QAccessibleInterface *iface = spoken(e.marker);
        QCOMPARE(iface->role(), QAccessible::Slider);
        QCOMPARE(iface->text(QAccessible::Name), e.name);
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), e.value);
        QCOMPARE(value->minimumValue().toInt(), e.lowest);
        QCOMPARE(value->maximumValue().toInt(), e.highest);
        QVERIFY(iface->state().focusable);
    }
    // The value follows a drag at once, though the read-out trails by a move.
    emit ui.bal1->mouseDown(1, 50, 0);
    // The drag covers 790 - 50 = 740 units, and one step of bal1 is 74 units, so the spoken value
    // must be 10. The label still shows 0 after this first move, which proves that the value is
    // worked out from the marker's place and not read from the label.
    emit ui.bal1->mouseMove(1, 790, 0);
    QCOMPARE(valueOf(ui.bal1), 10);
    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));
}

void TestAccessibility::decorationIsLeftOut() {
    Form1 form;
    const MainWindowControls ui(form);
    QList<QAccessibleInterface *> tree;
    // The tree is collected once, from the form down, and everything below compares against that
    // list. A widget that is missing here cannot be reached by stepping through the children,
    // whatever it answers when it is asked directly.
    walk(spoken(&form), tree);
    QList<QObject *> inTree;
    for (QAccessibleInterface *iface : tree) {
        inTree << iface->object();
        // A screen reader calls an unnamed client a filler and reads nothing.
        if (iface->role() == QAccessible::Client) {
            // The class name is passed as the message, since a failure inside the loop would
            // otherwise not say which widget lacks a name.
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     iface->object()->metaObject()->className());
        }
    }
    const QList<ShapeWidget *> decoration{ui.Line1, ui.Line3,  ui.Line5,
                                          ui.Line6, ui.Shape2, ui.Shape3};
    for (ShapeWidget *shape : decoration) {
        QVERIFY(!inTree.contains(shape));
        // Asked for directly, it says it is not there, and its parent agrees.
        QAccessibleInterface *iface = spoken(shape);
        QVERIFY(iface->state().invisible);
        // An index of -1 is the answer for something that is not a child. If the parent still gave
        // a place to a shape that it leaves out of its children, a reader going by that index
        // would land on a different element.
        QCOMPARE(iface->parent()->indexOfChild(iface), -1);
    }
    // The named elements of the diagram and every control are still found, each
    // where its parent says.
    for (QObject *kept : QList<QObject *>{ui.Line2, ui.Line4, ui.Shape1, ui.bal1, ui.bal2,
                                          ui.Label1, ui.Option1, ui.Command1, ui.Pic1}) {
        QVERIFY2(inTree.contains(kept), kept->metaObject()->className());
        QAccessibleInterface *iface = spoken(kept);
        // Goes from the element to its parent, to its index there and back to the child. It must
        // end at the same interface object, which holds only when childCount(), child() and
        // indexOfChild() leave out the same widgets and count the rest in the same order.
        QCOMPARE(iface->parent()->child(iface->parent()->indexOfChild(iface)), iface);
    }
}

void TestAccessibility::tabReachesTheMarkers() {
    Form1 form;
    const MainWindowControls ui(form);
    form.show();
    // Keyboard focus exists only in an active window. Without this wait focusWidget() could still
    // be null when the first key is sent to it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ui.Pic1->setFocus();
    // The list is one full round starting from Pic1 and ending there again. Of the three options
    // only Option1, the chosen one, is a stop, so the group takes a single Tab and the markers
    // follow directly after it.
    for (QWidget *next :
         QList<QWidget *>{ui.Command1, ui.Command2, ui.Option1, ui.bal1, ui.bal2, ui.Pic1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // One step backwards from Pic1 has to reach bal2, the last stop of the round, so the order
    // holds in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.bal2);
    QVERIFY(spoken(ui.bal2)->state().focused);
}

// Each row places a marker, presses one key and gives the position and value to expect. Both
// coordinates are given because bal1 moves only sideways, with its top staying at 2520, while bal2
// moves along a slanted line and changes both at once.
void TestAccessibility::arrowKeys_data() {
    QTest::addColumn<int>("marker"); // 1 for bal1, 3 for bal2
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("key");
    QTest::addColumn<float>("expectedLeft");
    QTest::addColumn<float>("expectedTop");
    QTest::addColumn<int>("expectedValue");

    const float bal1Top = 2520;
    // One key press is one value step: 7030 + 74 = 7104 gives 1, and 7030 - 74 = 6956 gives -1.
    QTest::newRow("bal1 right from the start")
        << 1 << 7030.f << bal1Top << int(Qt::Key_Right) << 7104.f << bal1Top << 1;
    QTest::newRow("bal1 left from the start")
        << 1 << 7030.f << bal1Top << int(Qt::Key_Left) << 6956.f << bal1Top << -1;
    QTest::newRow("bal1 right at the end stays")
        << 1 << bal1RightEnd.left << bal1Top << int(Qt::Key_Right) << bal1RightEnd.left << bal1Top
        << 21;
    // A full step from 8600 would lead to 8674, beyond the end. The marker must stop exactly at
    // the end and neither refuse the move nor overshoot.
    QTest::newRow("bal1 right near the end stops there")
        << 1 << 8600.f << bal1Top << int(Qt::Key_Right) << bal1RightEnd.left << bal1Top << 21;
    QTest::newRow("bal1 left at the end stays")
        << 1 << bal1LeftEnd.left << bal1Top << int(Qt::Key_Left) << bal1LeftEnd.left << bal1Top
        << -23;
    // bal1 has no vertical movement, so Up must leave its place and its value alone instead of
    // counting as a step to the right.
    QTest::newRow("bal1 up does nothing")
        << 1 << 7030.f << bal1Top << int(Qt::Key_Up) << 7030.f << bal1Top << 0;
    // bal2 runs down to the left: down and left raise its value.
    QTest::newRow("bal2 down from the start") << 3 << bal2UpperEnd.left << bal2UpperEnd.top
                                              << int(Qt::Key_Down) << 7761.36f << 1149.f << -20;
    QTest::newRow("bal2 left from the start") << 3 << bal2UpperEnd.left << bal2UpperEnd.top
                                              << int(Qt::Key_Left) << 7761.36f << 1149.f << -20;
    QTest::newRow("bal2 up at the upper end stays")
        << 3 << bal2UpperEnd.left << bal2UpperEnd.top << int(Qt::Key_Up) << bal2UpperEnd.left
        << bal2UpperEnd.top << -21;
    QTest::newRow("bal2 right at the upper end stays")
        << 3 << bal2UpperEnd.left << bal2UpperEnd.top << int(Qt::Key_Right) << bal2UpperEnd.left
        << bal2UpperEnd.top << -21;
    // The same step backwards: 7080 + 38.64 = 7118.64 and 2366 - 69 = 2297. Up lowers the value
    // here, since the values of bal2 grow downwards.
    QTest::newRow("bal2 up from the middle")
        << 3 << 7080.f << 2366.f << int(Qt::Key_Up) << 7118.64f << 2297.f << -4;
    // A step from 3920 would lead to 3989. Both coordinates must be held together at the lower
    // end; holding only one of them would take the marker off its line.
    QTest::newRow("bal2 down past the lower end") << 3 << 6220.f << 3920.f << int(Qt::Key_Down)
                                                  << bal2LowerEnd.left << bal2LowerEnd.top << 20;
    QTest::newRow("bal2 down at the lower end stays")
        << 3 << bal2LowerEnd.left << bal2LowerEnd.top << int(Qt::Key_Down) << bal2LowerEnd.left
        << bal2LowerEnd.top << 20;
}

void TestAccessibility::arrowKeys() {
    QFETCH(int, marker);
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(int, key);
    QFETCH(float, expectedLeft);
    QFETCH(float, expectedTop);
    QFETCH(int, expectedValue);

    Form1 form;
    const MainWindowControls ui(form);
    Marker *bal = marker == 1 ? ui.bal1 : ui.bal2;
    TextLabel *readout = marker == 1 ? ui.Label1 : ui.Label2;
    // The marker is put in place directly, without a drag, so the rows can start from any
    // position. The read-out need not match this starting place; only its text after the key
    // counts.
    bal->setLeft(left);
    bal->setTop(top);
    // The key goes straight to the marker, so the form does not have to be shown or active for
    // these rows.
    QTest::keyClick(bal, Qt::Key(key));
    // QCOMPARE compares floats with a small relative tolerance, which is needed for steps such as
    // 38.64 that a float cannot hold exactly.
    QCOMPARE(bal->left(), expectedLeft);
    QCOMPARE(bal->top(), expectedTop);
    // Read-out, tooltip and spoken value all follow at once.
    const QString text = QString::number(expectedValue);
    // After a key the label must already show the new value, unlike after a drag, where it stays
    // one move behind.
    QCOMPARE(readout->text(), text);
    QCOMPARE(bal->toolTip(), text);
    QCOMPARE(valueOf(bal), expectedValue);
}

void TestAccessibility::valueSetByTheScreenReader() {
    Form1 form;
    const MainWindowControls ui(form);
    QAccessibleValueInterface *value = spoken(ui.bal1)->valueInterface();
    value->setCurrentValue(5);
    QCOMPARE(value->currentValue().toInt(), 5);
    // Five steps of 74 from 7030 give 7400, so a value set from outside ends at the same place as
    // five presses of the Right key.
    QCOMPARE(ui.bal1->left(), 7030.f + 5 * 74);
    QCOMPARE(ui.Label1->text(), QStringLiteral("5"));
    // Past the end it stops there, as a drag does.
    value->setCurrentValue(40);
    QCOMPARE(ui.bal1->left(), bal1RightEnd.left);
    QAccessibleValueInterface *value2 = spoken(ui.bal2)->valueInterface();
    // For bal2 the largest value lies at the lower end, so a request far above the range must move
    // it down and to the left, the whole way from its start at the other end.
    value2->setCurrentValue(100);
    QCOMPARE(ui.bal2->left(), bal2LowerEnd.left);
    QCOMPARE(ui.bal2->top(), bal2LowerEnd.top);
    QCOMPARE(value2->currentValue().toInt(), 20);
}

// The value asked for is reached from wherever the marker stands; whatever the
// number (out of range, not finite, beyond an int), it stops at the marker's
// ends, and a value that is no number leaves the marker where it is.
void TestAccessibility::valueFromAnyStart_data() {
    QTest::addColumn<int>("marker"); // 1 for bal1, 3 for bal2
    QTest::addColumn<int>("start");  // value before, reached by a first request
    QTest::addColumn<QVariant>("asked");
    QTest::addColumn<int>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both markers get the same fourteen requests; only the ends of their ranges differ. The
    // marker's name in front keeps the row names distinct.
    for (int marker : {1, 3}) {
        const int lowest = marker == 1 ? -23 : -21;
        const int highest = marker == 1 ? 21 : 20;
        const QByteArray m = marker == 1 ? "bal1 " : "bal2 ";
        QTest::newRow(m + "up from 3") << marker << 3 << QVariant(7) << 7;
        QTest::newRow(m + "down from 3") << marker << 3 << QVariant(-4) << -4;
        QTest::newRow(m + "same value") << marker << -2 << QVariant(-2) << -2;
        // The starting value lies well away from the end that is expected. A request that was
        // ignored, or that wrapped round while the distance was worked out, would leave a value
        // other than the lowest.
        QTest::newRow(m + "least int")
            << marker << 5 << QVariant(std::numeric_limits<int>::min()) << lowest;
        QTest::newRow(m + "greatest int")
            << marker << -5 << QVariant(std::numeric_limits<int>::max()) << highest;
        // 3e9 is more than the 2147483647 an int can hold, so the number has to be limited while
        // it is still a double. The rows with 1e300 and infinity go through the same rule at its
        // extremes.
        QTest::newRow(m + "-3e9") << marker << 5 << QVariant(-3e9) << lowest;
        QTest::newRow(m + "3e9") << marker << -5 << QVariant(3e9) << highest;
        QTest::newRow(m + "1e300") << marker << 0 << QVariant(1e300) << highest;
        QTest::newRow(m + "-1e300") << marker << 0 << QVariant(-1e300) << lowest;
        QTest::newRow(m + "inf") << marker << 0 << QVariant(inf) << highest;
        QTest::newRow(m + "-inf") << marker << 0 << QVariant(-inf) << lowest;
        // The start is 4 and not 0, so that the row can tell "left alone" from "turned into zero".
        // The same holds for the text row, since converting "abc" to a number yields 0 along with
        // a failure flag.
        QTest::newRow(m + "NaN") << marker << 4 << QVariant(nan) << 4;
        // 2.75 must become 3; simply cutting off the fraction would give 2.
        QTest::newRow(m + "a fraction, to the nearest") << marker << 0 << QVariant(2.75) << 3;
        QTest::newRow(m + "text") << marker << 4 << QVariant(QStringLiteral("abc")) << 4;
    }
}

void TestAccessibility::valueFromAnyStart() {
    QFETCH(int, marker);
    QFETCH(int, start);
    QFETCH(QVariant, asked);
    QFETCH(int, expected);
    Form1 form;
    const MainWindowControls ui(form);
    Marker *bal = marker == 1 ? ui.bal1 : ui.bal2;
    QAccessibleValueInterface *value = spoken(bal)->valueInterface();
    value->setCurrentValue(start);
    // Makes sure the first request really arrived at the start. Otherwise a row that expects no
    // movement could pass from the wrong place.
    QCOMPARE(value->currentValue().toInt(), start);
    value->setCurrentValue(asked);
    QCOMPARE(value->currentValue().toInt(), expected);
    QCOMPARE((marker == 1 ? ui.Label1 : ui.Label2)->text(), QString::number(expected));
    // Works the value out once more from the marker's actual position, by left for bal1 and by top
    // for bal2. This catches an interface that merely repeats the number it was given without
    // moving the marker there.
    QCOMPARE(marker == 1 ? bal1Readout(bal->left()) : bal2Readout(bal->top()), expected);
}

// A screen reader can choose a menu entry while a modal window of the program
// is open, which the mouse and the keys cannot: it does nothing then, however
// often it comes, and the window open closes as always.
void TestAccessibility::entriesDoNothingBehindAModalWindow_data() {
    QTest::addColumn<QString>("open");   // the entry that opened the modal window
    QTest::addColumn<QString>("chosen"); // the entry chosen while it is open
    // Two openers and three choices make six rows. They include choosing the very entry whose
    // window is already open, which must not bring up a second one.
    for (const char *open : {"расчеты", "опрогра"}) {
        for (const char *chosen : {"расчеты", "опрогра", "новаяэкг"}) {
            QTest::newRow(QByteArray(open) + " then " + chosen)
                << QString::fromUtf8(open) << QString::fromUtf8(chosen);
        }
    }
}

void TestAccessibility::entriesDoNothingBehindAModalWindow() {
    QFETCH(QString, open);
    QFETCH(QString, chosen);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // The actions are looked up by object name, and the rows hold these names in Cyrillic. They
    // have to be read as UTF-8, as the data function does, or nothing would be found.
    auto *opener = w.form.findChild<QAction *>(open);
    auto *entry = w.form.findChild<QAction *>(chosen);
    // This is a copy taken before the modal window opens, so it keeps the old values for the
    // comparison at the end even if the tracing changes in between.
    const TracingState before = w.form.tracing().state();

    const DialogCount dialogs;
    bool stillOne = false;
    // The first function opens the window and the second runs while it is open. The checks wait
    // until whileModal() has returned, because a QVERIFY that fails inside a lambda returns only
    // from that lambda, before the window has been closed.
    QVERIFY(whileModal([&] { opener->trigger(); },
                       [&](QWidget *modal) {
                           for (int i = 0; i < 3; ++i) {
                               press(spokenEntry(w.ui.menyu, entry));
                           }
                           // After three presses the active modal widget must still be the window
                           // that was opened first. The answer is kept in a variable so that the
                           // code below it, which closes the panel, runs in either case.
                           stillOne = QApplication::activeModalWidget() == modal;
                           // Only the panel has to be closed by hand. The about window goes away
                           // by itself once its clock, which moves on with every reading, has run
                           // far enough.
                           if (qobject_cast<Form3 *>(modal)) {
                               modal->close();
                           }
                       }));
    QVERIFY(stillOne);
    // The one Show event is that of the window the opener brought up. A second window that
    // appeared and vanished again would be missed by the check of the active modal widget, but it
    // is counted here.
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(w.form.tracing().state().zubR1, before.zubR1);
    QCOMPARE(w.form.tracing().state().zubQ3, before.zubQ3);
    QVERIFY(w.form.isVisible());
    // The main window answers again, to the screen reader as to the mouse.
    press(spoken(w.ui.Command1));
    // The earlier checks would also pass if the main window had stopped answering altogether. This
    // press must take effect, so the block has to end together with the modal window.
    QCOMPARE(w.form.diagram().state().postroeno, 1);
}

void TestAccessibility::nothingReactsBehindTheModalPanel() {
    Window w;
    const MainWindowControls &ui = w.ui;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Five requests go to the window behind the panel: a value for each marker, an option, a
    // button and a menu entry. Nothing is checked until the panel has closed, so effects that come
    // late are seen as well.
    QVERIFY(whileModal([&] { ui.raschety->trigger(); },
                       [&](QWidget *panel) {
                           spoken(ui.bal1)->valueInterface()->setCurrentValue(5);
                           spoken(ui.bal2)->valueInterface()->setCurrentValue(0);
                           press(spoken(ui.Option2));
                           press(spoken(ui.Command1));
                           press(spokenEntry(ui.menyu, ui.novayaekg));
                           // The panel itself still answers.
                           const auto closing = qScopeGuard([panel] { panel->close(); });
                           QLineEdit *r1 = nullptr;
                           QLineEdit *otkl1 = nullptr;
                           QVERIFY(panelBox(panel, "r1", r1) && panelBox(panel, "otkl1", otkl1));
                           // An edit in the panel must still reach r1 and recompute otkl1, which
                           // shows that requests are refused for the window behind and not for
                           // every window while a modal one is open.
                           spoken(r1)->editableTextInterface()->insertText(1, "4");
                           QCOMPARE(otkl1->text(), QStringLiteral("4"));
                       }));
    QTest::qWait(300); // long enough for a press that clicks only later
    // These are the values of a window that has just been made: places, read-outs, chosen option,
    // scale 60 and nothing constructed. Each one would differ if one of the five requests had got
    // through.
    QCOMPARE(ui.bal1->left(), 7030.f);
    QCOMPARE(ui.bal2->top(), 1080.f);
    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));
    QCOMPARE(ui.Label2->text(), QStringLiteral("-21"));
    QVERIFY(ui.Option1->isChecked());
    QCOMPARE(w.form.tracing().state().masshtab, 60);
    QCOMPARE(w.form.diagram().state().postroeno, 0);
    // Free again, the same requests act.
    spoken(ui.bal1)->valueInterface()->setCurrentValue(5);
    press(spoken(ui.Option2));
    QCOMPARE(ui.bal1->left(), 7030.f + 5 * 74);
    QCOMPARE(w.form.tracing().state().masshtab, 100);
}

void TestAccessibility::hiddenMarkersKeepTheirPlace() {
    Form1 form;
    const MainWindowControls ui(form);
    ui.Command1->click(); // the construction hides both markers
    QVERIFY(ui.bal1->isHidden() && ui.bal2->isHidden());
    // Neither marker has the value 3 at this point, so a request that got through would show in
    // the positions and the labels. The interface of a hidden marker must still exist and accept
    // the call, only without any effect.
    for (Marker *bal : {ui.bal1, ui.bal2}) {
        spoken(bal)->valueInterface()->setCurrentValue(3);
    }
    QCOMPARE(ui.bal1->left(), 7030.f);
    QCOMPARE(ui.bal2->left(), 7800.f);
    QCOMPARE(ui.bal2->top(), 1080.f);
    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));
    QCOMPARE(ui.Label2->text(), QStringLiteral("-21"));
    QCOMPARE(valueOf(ui.bal1), 0);
    // Shown again, they answer.
    ui.Command2->click();
    spoken(ui.bal1)->valueInterface()->setCurrentValue(3);
    QCOMPARE(valueOf(ui.bal1), 3);
}

void TestAccessibility::resultBoxesStayReadOnly() {
    Form3 panel;
    for (const char *name : {"otkl1", "otkl3"}) {
        QLineEdit *result = nullptr;
        QVERIFY2(panelBox(&panel, name, result), name);
        QAccessibleInterface *iface = spoken(result);
        QVERIFY(iface->state().readOnly);
        QVERIFY(!iface->state().editable);
        // Setting the value is a second way to write into a box, besides the editing interface
        // tested below, and it has to be refused as well.
        iface->setText(QAccessible::Value, QStringLiteral("12345"));
        QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
        // A read-only box may offer no editing interface at all, or one whose calls do nothing.
        // Both are accepted, as the text is compared after this block in either case.
        if (edit) {
            edit->replaceText(0, 1, QStringLiteral("abc"));
            edit->insertText(0, QStringLiteral("9"));
            edit->deleteText(0, 1);
        }
        QCOMPARE(result->text(), QStringLiteral("0"));
        // Still read, selected and copied as text.
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 1);
        QCOMPARE(text->text(0, 1), QStringLiteral("0"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("0"));
        // Selecting is not an edit and has to work on a read-only box; otherwise its result could
        // not be copied.
        text->setSelection(0, 0, 1);
        QCOMPARE(result->selectedText(), QStringLiteral("0"));
    }
}

// A screen reader's edits of an input box keep the box's rules: offsets
// anywhere are held to the text, and the length limit holds before any text is
// built, cutting at a whole character.
void TestAccessibility::editsOfAnInputBox_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const int limit = 32767;
    const int huge = 2147483000;
    // One emoji takes two UTF-16 units, and the length limit counts units. This is what makes it
    // possible for the cut to fall in the middle of a character.
    const QString smile = QStringLiteral("\U0001F600");
    // The box holds "12" before each edit. Inserting "5" at offset 1 therefore gives "152", and an
    // offset beyond the text appends, giving "127".
    QTest::newRow("insert inside") << "insert" << 1 << 0 << "5"
                                   << "152";
    QTest::newRow("insert far past the end") << "insert" << huge << 0 << "7"
                                             << "127";
    QTest::newRow("insert 40,000 in") << "insert" << 40000 << 0 << "7"
                                      << "127";
    QTest::newRow("insert before the start") << "insert" << -5 << 0 << "7"
                                             << "712";
    QTest::newRow("insert at the greatest int")
        << "insert" << std::numeric_limits<int>::max() << 0 << "7"
        << "127";
    // The two characters in the box leave room for 32767 - 2 = 32765 more, so only that many of
    // the 40,000 zeros go in.
    QTest::newRow("insert cut at the limit") << "insert" << 2 << 0 << QString(40000, '0')
                                             << QStringLiteral("12") + QString(limit - 2, '0');
    // There is room for 32765 units, and 16382 emoji take 32764 of them. The unit left over would
    // hold only half of the next one, so it stays empty and the text ends up one short of the
    // limit.
    QTest::newRow("insert cut at a whole character")
        << "insert" << 0 << 0 << smile.repeated(20000) << smile.repeated(16382) + "12";
    const QString acute = QStringLiteral("\u0301");
    // After 32764 ones there is exactly one unit left. The letter alone would fit but its accent
    // would not, so both are left out; keeping the letter would change what the text says.
    QTest::newRow("insert cut before a letter whose accent does not fit")
        << "insert" << 2 << 0 << QString(limit - 3, '1') + "e" + acute
        << QStringLiteral("12") + QString(limit - 3, '1');
    // The 32765 ones fill the room exactly. The accented letter has to go, and so does the "7"
    // behind it: the cut ends the insertion and does not skip ahead to something that fits.
    QTest::newRow("insert cut before an accented letter, then more")
        << "insert" << 0 << 0 << QString(limit - 2, '1') + "e" + acute + "7"
        << QString(limit - 2, '1') + QStringLiteral("12");
    // With one digit fewer than in the row before last, 32763 + 2 = 32765 units fill the room to
    // the last one. The cut must not drop a letter with an accent that fits.
    QTest::newRow("insert of a letter and its accent that fit")
        << "insert" << 2 << 0 << QString(limit - 4, '1') + "e" + acute
        << QStringLiteral("12") + QString(limit - 4, '1') + "e" + acute;
    // Setting the whole text replaces the "12", so the full 32767 units are free. The 32766 ones
    // leave a single unit, again too little for the letter and its accent.
    QTest::newRow("set cut before a letter whose accent does not fit")
        << "set" << 0 << 0 << QString(limit - 1, '1') + "e" + acute << QString(limit - 1, '1');
    QTest::newRow("replace a range") << "replace" << 0 << 1 << "-4"
                                     << "-42";
    // Both offsets are held to the end of the text, which makes the range empty, so the "3" is
    // appended. The sum huge + 5 still fits into an int.
    QTest::newRow("replace far past the end") << "replace" << huge << huge + 5 << "3"
                                              << "123";
    // The offsets 2 and 0 name the same two characters as 0 and 2, so the whole "12" is replaced.
    QTest::newRow("replace a reversed range") << "replace" << 2 << 0 << "3"
                                              << "3";
    // The characters being replaced do not count against the limit: with "12" gone, all 32767
    // places are free for the new text.
    QTest::newRow("replace all, cut at the limit")
        << "replace" << 0 << huge << QString(limit + 10, '8') << QString(limit, '8');
    QTest::newRow("delete all of a huge range") << "delete" << -huge << huge << ""
                                                << "";
    QTest::newRow("delete past the end") << "delete" << 1 << huge << ""
                                         << "1";
    QTest::newRow("set the whole text") << "set" << 0 << 0 << "-2.5"
                                        << "-2.5";
    QTest::newRow("set cut at the limit")
        << "set" << 0 << 0 << QString(limit + 1, '1') << QString(limit, '1');
    // The "1" and 16383 emoji take 1 + 32766 = 32767 units, so here whole characters happen to
    // reach the limit exactly.
    QTest::newRow("set cut at a whole character")
        << "set" << 0 << 0 << QStringLiteral("1") + smile.repeated(20000)
        << QStringLiteral("1") + smile.repeated(16383);
}

void TestAccessibility::editsOfAnInputBox() {
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Form3 panel;
    QLineEdit *r1 = nullptr;
    QVERIFY(panelBox(&panel, "r1", r1));
    r1->setText(QStringLiteral("12"));
    QAccessibleInterface *iface = spoken(r1);
    QVERIFY(iface->state().editable);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    QVERIFY(editable);
    if (edit == "insert") {
        editable->insertText(start, text);
    } else if (edit == "replace") {
        editable->replaceText(start, end, text);
    } else if (edit == "delete") {
        editable->deleteText(start, end);
    } else {
        // The remaining kind of edit, "set", goes through the interface's own setText() and not
        // through the editing interface, so it has to keep the limit on its own path.
        iface->setText(QAccessible::Value, text);
    }
    // Comparing the lengths first makes a wrong cut fail with two short numbers, before texts of
    // up to 32767 characters are compared.
    QCOMPARE(r1->text().size(), expected.size());
    QCOMPARE(r1->text(), expected);
}

// What a screen reader hears of a box's text around an offset, worked out by
// hand: -2 is the caret, -1 and anything past the end is the end, a word is a
// word or what stands between words ("-", a blank), and at the end of the text
// the word, sentence or line is the last one while a character is none.
void TestAccessibility::textAroundAnOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("place"); // at, before or after
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const int ch = QAccessible::CharBoundary;
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    const int line = QAccessible::LineBoundary;
    const int paragraph = QAccessible::ParagraphBoundary;
    const int none = QAccessible::NoBoundary;
    // Keeps the columns in one order for all the rows below: name, text, caret, boundary, place,
    // offset, then the expected piece with its start and end. The end is the offset just after the
    // last character of the piece.
    const auto row = [](const char *name, const QString &text, int caret, int boundary,
                        const char *place, int offset, const QString &expected, int start,
                        int end) {
        QTest::newRow(name) << text << caret << boundary << QString::fromLatin1(place) << offset
                            << expected << start << end;
    };
    // An empty box: nothing anywhere, at 0.
    for (const auto &[boundary, name] : allBoundaries) {
        for (const char *place : {"at", "before", "after"}) {
            for (int offset : {-2, -1, 0, 1}) {
                row(QByteArray("empty, " + name + " " + place + " " + QByteArray::number(offset)),
                    QString(), 0, int(boundary), place, offset, QString(), 0, 0);
            }
        }
    }
    const QString seven = QStringLiteral("7");
    row("7: character at 0", seven, 1, ch, "at", 0, "7", 0, 1);
    // At the end, a character request gets an empty piece at 1, while the word request for the
    // same place further down gets the "7". The two kinds differ there, and the rows for "before"
    // follow from it.
    row("7: character at the end", seven, 1, ch, "at", 1, "", 1, 1);
    row("7: character at the caret", seven, 1, ch, "at", -2, "", 1, 1);
    row("7: character at -1", seven, 1, ch, "at", -1, "", 1, 1);
    row("7: character past the end", seven, 1, ch, "at", 2, "", 1, 1);
    row("7: character before the end", seven, 1, ch, "before", 1, "7", 0, 1);
    row("7: character before 0", seven, 1, ch, "before", 0, "", 0, 0);
    row("7: character after 0", seven, 1, ch, "after", 0, "", 1, 1);
    row("7: word at the caret", seven, 1, word, "at", -2, "7", 0, 1);
    row("7: word at -1", seven, 1, word, "at", -1, "7", 0, 1);
    row("7: word at 0", seven, 1, word, "at", 0, "7", 0, 1);
    // The word at the end already is the "7", so nothing comes before it and the answer is empty
    // at 0. The character before the end is the "7" itself, because at the end there is no
    // character.
    row("7: word before the end", seven, 1, word, "before", 1, "", 0, 0);
    row("7: word after 0", seven, 1, word, "after", 0, "", 1, 1);
    row("7: sentence at the end", seven, 1, sentence, "at", 1, "7", 0, 1);
    row("7: line at 0", seven, 1, line, "at", 0, "7", 0, 1);
    row("7: line before 0", seven, 1, line, "before", 0, "", 0, 0);
    row("7: paragraph after the end", seven, 1, paragraph, "after", 1, "", 1, 1);
    row("7: no boundary at the caret", seven, 1, none, "at", -2, "7", 0, 1);

    const QString negative = QStringLiteral("-12");
    row("-12: word at 0", negative, 3, word, "at", 0, "-", 0, 1);
    row("-12: word at 1", negative, 3, word, "at", 1, "12", 1, 3);
    row("-12: word at 2", negative, 3, word, "at", 2, "12", 1, 3);
    row("-12: word at the end", negative, 3, word, "at", 3, "12", 1, 3);
    row("-12: word at the caret", negative, 3, word, "at", -2, "12", 1, 3);
    row("-12: word at -1", negative, 3, word, "at", -1, "12", 1, 3);
    // Offset 3 counts as standing in the last word, "12" from 1 to 3, so the word before it is the
    // sign. Before offset 1 the answer is the same, as that offset lies in the same word.
    row("-12: word before the end", negative, 3, word, "before", 3, "-", 0, 1);
    row("-12: word before 1", negative, 3, word, "before", 1, "-", 0, 1);
    row("-12: word before 0", negative, 3, word, "before", 0, "", 0, 0);
    row("-12: word after 0", negative, 3, word, "after", 0, "12", 1, 3);
    row("-12: word after 1", negative, 3, word, "after", 1, "", 3, 3);
    // The only row of this group with the caret at the start: -2 must be replaced by the caret's
    // real place, here 0, and not by the end of the text.
    row("-12: word after the caret at 0", negative, 0, word, "after", -2, "12", 1, 3);
    row("-12: character at 0", negative, 3, ch, "at", 0, "-", 0, 1);
    row("-12: character at 2", negative, 3, ch, "at", 2, "2", 2, 3);
    row("-12: character before 2", negative, 3, ch, "before", 2, "1", 1, 2);
    row("-12: character after 0", negative, 3, ch, "after", 0, "1", 1, 2);
    row("-12: character after 2", negative, 3, ch, "after", 2, "", 3, 3);
    row("-12: character before the caret", negative, 3, ch, "before", -2, "2", 2, 3);
    row("-12: sentence at 0", negative, 3, sentence, "at", 0, "-12", 0, 3);
    row("-12: sentence at the caret", negative, 3, sentence, "at", -2, "-12", 0, 3);
    row("-12: sentence before the end", negative, 3, sentence, "before", 3, "", 0, 0);
    row("-12: sentence after 0", negative, 3, sentence, "after", 0, "", 3, 3);
    row("-12: line at 2", negative, 3, line, "at", 2, "-12", 0, 3);
    row("-12: paragraph at the end", negative, 3, paragraph, "at", 3, "-12", 0, 3);
    row("-12: no boundary at 1", negative, 3, none, "at", 1, "-12", 0, 3);

    // "2.5" is one word (a point between digits joins them), then a blank, a
    // sign and a digit; the caret stands before the sign.
    const QString spaced = QStringLiteral("2.5 -4");
    row("2.5 -4: word at the caret", spaced, 4, word, "at", -2, "-", 4, 5);
    row("2.5 -4: word at 1", spaced, 4, word, "at", 1, "2.5", 0, 3);
    row("2.5 -4: word at the blank", spaced, 4, word, "at", 3, " ", 3, 4);
    row("2.5 -4: word before the caret", spaced, 4, word, "before", -2, " ", 3, 4);
    row("2.5 -4: word after 1", spaced, 4, word, "after", 1, " ", 3, 4);
    row("2.5 -4: word at the end", spaced, 4, word, "at", 6, "4", 5, 6);
    row("2.5 -4: word past the end", spaced, 4, word, "at", 7, "4", 5, 6);
    // Of the negative offsets only -1 and -2 are special. Any lower one is held to the start, so
    // the least int gives the first word. It must not run over while being worked out.
    row("2.5 -4: word at the least int", spaced, 4, word, "at", std::numeric_limits<int>::min(),
        "2.5", 0, 3);
    row("2.5 -4: word before the end", spaced, 4, word, "before", 6, "-", 4, 5);
    row("2.5 -4: word after 5", spaced, 4, word, "after", 5, "", 6, 6);
    row("2.5 -4: character at the caret", spaced, 4, ch, "at", -2, "-", 4, 5);
    row("2.5 -4: character before the caret", spaced, 4, ch, "before", -2, " ", 3, 4);
    row("2.5 -4: character after the caret", spaced, 4, ch, "after", -2, "4", 5, 6);
    row("2.5 -4: character past the end", spaced, 4, ch, "at", std::numeric_limits<int>::max(), "",
        6, 6);
    row("2.5 -4: sentence at 2", spaced, 4, sentence, "at", 2, "2.5 -4", 0, 6);

    // A letter and its accent are one character to a reader.
    const QString accented = QStringLiteral("e\u0301");
    // The letter and its accent take offsets 0 and 1. Asking at either of them gives the whole
    // pair from 0 to 2, and asking before the end must not give the accent alone.
    row("accented e: character at 0", accented, 2, ch, "at", 0, accented, 0, 2);
    row("accented e: character at the accent", accented, 2, ch, "at", 1, accented, 0, 2);
    row("accented e: character before the end", accented, 2, ch, "before", -1, accented, 0, 2);

    const QString full(32767, '9');
    // The longest text the box takes is a single word here. A search for its borders has to run
    // over all 32767 characters and still end at 0 and at the last one.
    row("full box: word at the caret", full, 32767, word, "at", -2, full, 0, 32767);
    row("full box: word at 0", full, 32767, word, "at", 0, full, 0, 32767);
    row("full box: character at -1", full, 32767, ch, "at", -1, "", 32767, 32767);
    row("full box: character before the end", full, 32767, ch, "before", -1, "9", 32766, 32767);
    row("full box: sentence after 0", full, 32767, sentence, "after", 0, "", 32767, 32767);
}

void TestAccessibility::textAroundAnOffset() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, boundary);
    QFETCH(QString, place);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    Form3 panel;
    QLineEdit *r1 = nullptr;
    QVERIFY(panelBox(&panel, "r1", r1));
    r1->setText(text);
    r1->setCursorPosition(caret);
    QAccessibleTextInterface *iface = spoken(r1)->textInterface();
    QVERIFY(iface);
    // -7 is expected by none of the rows, so an answer that leaves one of the two offsets unset
    // cannot pass by chance.
    int gotStart = -7;
    int gotEnd = -7;
    const QString got =
        askText(iface, place, offset, QAccessible::TextBoundaryType(boundary), &gotStart, &gotEnd);
    QCOMPARE(got, expected);
    QCOMPARE(gotStart, start);
    QCOMPARE(gotEnd, end);
}

// Every request at every offset of a few texts (at a few of the longest)
// answers, and with a piece of the text that lies where it says.
void TestAccessibility::everyTextRequestAnswers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("offsets");
    const auto everyOffset = [](const QString &text) {
        QList<int> offsets;
        // Covers both special offsets, each place in the text, its end and one place beyond. For a
        // text of 8 characters these are the twelve offsets from -2 to 9.
        for (int i = -2; i <= text.size() + 1; ++i) {
            offsets << i;
        }
        return offsets;
    };
    for (const char *text : {"", "0", "-12", " 2.5  -4 ", "1E-3", "12345678"}) {
        QTest::newRow(text) << QString::fromLatin1(text) << everyOffset(QString::fromLatin1(text));
    }
    // Two accents follow one letter here, so one character spans three units, between a sign and a
    // blank.
    const QString accents = QStringLiteral("-e\u0301\u0302 5");
    QTest::newRow("accents") << accents << everyOffset(accents);
    // A text of one long word and a final sign. The offsets are picked around the start, the
    // middle and the border before the sign, since trying all 32767 of them with each boundary and
    // place would take far too long.
    QTest::newRow("full box") << QString(32766, '1') + QStringLiteral("-")
                              << QList<int>{
                                     -2,    -1,    0,     1,     16383,
                                     32765, 32766, 32767, 32768, std::numeric_limits<int>::max()};
    // The opposite of the row before: 16383 pairs of a blank and a sign and one digit, again 32767
    // characters, with word borders throughout instead of almost none.
    QTest::newRow("full box of blanks and signs")
        << QStringLiteral(" -").repeated(16383) + QStringLiteral("5")
        << QList<int>{-2, -1, 0, 1, 2, 32765, 32766, 32767, 32768};
}

void TestAccessibility::everyTextRequestAnswers() {
    QFETCH(QString, text);
    QFETCH(QList<int>, offsets);
    Form3 panel;
    QLineEdit *r1 = nullptr;
    QVERIFY(panelBox(&panel, "r1", r1));
    r1->setText(text);
    QAccessibleTextInterface *iface = spoken(r1)->textInterface();
    QVERIFY(iface);
    const int length = int(text.size());
    // Offset -2 stands for the caret, so the whole set is asked once with the caret at the start
    // and once at the end. For an empty text the two are the same place.
    for (int caret : {0, length}) {
        r1->setCursorPosition(caret);
        for (const auto &[boundary, name] : allBoundaries) {
            for (const char *place : {"at", "before", "after"}) {
                for (int offset : offsets) {
                    const QByteArray what = name + " " + place + " " + QByteArray::number(offset) +
                                            ", caret " + QByteArray::number(caret);
                    // A request that never ends is stopped by the test's time limit.
                    QElapsedTimer clock;
                    clock.start();
                    int start = -7;
                    int end = -7;
                    const QString got =
                        askText(iface, QString::fromLatin1(place), offset, boundary, &start, &end);
                    QVERIFY2(clock.elapsed() < 5000, what);
                    // Being inside the text and in order is required of every answer, including an
                    // empty one. The -7 set before the call also fails here if the call does not
                    // write its offsets.
                    QVERIFY2(0 <= start && start <= end && end <= length, what);
                    // The text returned and the two offsets must describe the same piece, so a
                    // reader that fetches the range by itself gets the same words.
                    QVERIFY2(got == text.mid(start, end - start), what);
                }
            }
        }
    }
}

// A box with a length limit and no rules of its own: the cut at the limit
// keeps whole characters by itself.
void TestAccessibility::insertionIntoABoxWithoutRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << QStringLiteral("1234") << QStringLiteral("1234");
    QTest::newRow("cut at the limit") << QStringLiteral("1234567") << QStringLiteral("12345");
    // With a limit of 5, the four digits and the "e" would fit exactly, but the accent would be
    // the sixth unit. The letter is dropped with it, which leaves "1234".
    QTest::newRow("accent past the limit")
        << QStringLiteral("1234e\u0301") << QStringLiteral("1234");
    // The escape takes exactly four hex digits, so the "7" after it is a character of its own. The
    // digits, the letter and the accent fill the five places, and the "7" is cut.
    QTest::newRow("letter and accent at the limit")
        << QStringLiteral("123e\u03017") << QStringLiteral("123e\u0301");
    QTest::newRow("emoji across the limit")
        << QStringLiteral("1234\U0001F600") << QStringLiteral("1234");
}

void TestAccessibility::insertionIntoABoxWithoutRules() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // A plain QLineEdit that belongs to none of the program's windows. Its insertion goes through
    // the interface as well, so the rule about whole characters is tested apart from the rules of
    // the input boxes.
    QLineEdit box;
    box.setMaxLength(5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    spoken(&box)->editableTextInterface()->insertText(0, text);
    QCOMPARE(box.text(), expected);
}

// A screen reader's ranges on the bus, held to the text before Qt's bridge
// loops over them: offsets to 0...length (-1, the end, stays), an insertion's
// length to the text sent; the rest as it came.
void TestAccessibility::busRequestsHeldToTheText_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QVariantList>("expected");
    const QString text = QStringLiteral("org.a11y.atspi.Text");
    const QString editable = QStringLiteral("org.a11y.atspi.EditableText");
    const int least = std::numeric_limits<int>::min();
    const int most = std::numeric_limits<int>::max();
    const QString abc = QStringLiteral("abc");
    // These numbers already fit and come back as they were, and still the result is true. The flag
    // says that the request is one whose ranges are held, not that a number was changed.
    QTest::newRow("extents of a whole full box")
        << text << "GetRangeExtents" << QVariantList{0, 32767, 0u} << 32767 << true
        << QVariantList{0, 32767, 0u};
    QTest::newRow("extents of the widest range")
        << text << "GetRangeExtents" << QVariantList{least, most, 0u} << 1 << true
        << QVariantList{0, 1, 0u};
    // The start is held from 5 to 3, the length of the text, while -1 as the end keeps its meaning
    // and is not turned into 0. The third argument is no offset and passes through.
    QTest::newRow("extents to the end") << text << "GetRangeExtents" << QVariantList{5, -1, 1u} << 3
                                        << true << QVariantList{3, -1, 1u};
    QTest::newRow("extents of an empty text")
        << text << "GetRangeExtents" << QVariantList{-7, 40000, 0u} << 0 << true
        << QVariantList{0, 0, 0u};
    QTest::newRow("text from end to end")
        << text << "GetText" << QVariantList{0, 4} << 4 << true << QVariantList{0, 4};
    QTest::newRow("text of nothing at the end")
        << text << "GetText" << QVariantList{4, 4} << 4 << true << QVariantList{4, 4};
    QTest::newRow("text past both ends")
        << text << "GetText" << QVariantList{-5, 99} << 4 << true << QVariantList{0, 4};
    QTest::newRow("delete past the end")
        << editable << "DeleteText" << QVariantList{-3, most} << 2 << true << QVariantList{0, 2};
    QTest::newRow("cut past the end")
        << editable << "CutText" << QVariantList{1, most} << 2 << true << QVariantList{1, 2};
    QTest::newRow("copy before the start")
        << editable << "CopyText" << QVariantList{least, 1} << 2 << true << QVariantList{0, 1};
    // The limit is the length of the text sent along, 3, and not that of the text in the box,
    // which is 0 in this row.
    QTest::newRow("insertion said to be longest")
        << editable << "InsertText" << QVariantList{0, abc, most} << 0 << true
        << QVariantList{0, abc, 3};
    QTest::newRow("insertion of a negative length")
        << editable << "InsertText" << QVariantList{0, abc, -4} << 0 << true
        << QVariantList{0, abc, 0};
    // The low 32 bits of this number are 2, which would look like a valid length. The expected 3
    // shows that the number has to be compared in its full width before it is narrowed.
    QTest::newRow("insertion said to be longer than 32 bits hold")
        << editable << "InsertText" << QVariantList{0, abc, (qlonglong(1) << 32) + 2} << 0 << true
        << QVariantList{0, abc, 3};
    QTest::newRow("insertion of its whole text")
        << editable << "InsertText" << QVariantList{0, abc, 3} << 0 << true
        << QVariantList{0, abc, 3};
    // The position stays at the greatest int, although the box holds only 5 characters. Holding an
    // insertion's place to the text is left to the box, as the rows for edits of an input box
    // show.
    QTest::newRow("insertion of part of its text")
        << editable << "InsertText" << QVariantList{most, abc, 2} << 5 << true
        << QVariantList{most, abc, 2};
    QTest::newRow("text at an offset, answered by the box")
        << text << "GetTextAtOffset" << QVariantList{most, 1u} << 3 << false
        << QVariantList{most, 1u};
    QTest::newRow("another interface")
        << QStringLiteral("org.a11y.atspi.Accessible") << "GetChildAtIndex" << QVariantList{most}
        << 3 << false << QVariantList{most};
    // Too few arguments make the request one that is not touched at all; its single offset keeps
    // its value even though it is far out of range.
    QTest::newRow("extents with an offset missing")
        << text << "GetRangeExtents" << QVariantList{most} << 3 << false << QVariantList{most};
}

void TestAccessibility::busRequestsHeldToTheText() {
    QFETCH(QString, interface);
    QFETCH(QString, member);
    QFETCH(QVariantList, arguments);
    QFETCH(int, length);
    QFETCH(bool, held);
    QFETCH(QVariantList, expected);
    // The list is changed in place, so this call must come before the comparison of the arguments.
    // For a request that is not held, the list has to come back just as it was.
    QCOMPARE(holdArguments(interface, member, arguments, length), held);
    QCOMPARE(arguments, expected);
}

// A character's place: the digits of a short text side by side, centred in the
// box and in its height; an offset inside a character gives all of it; a text
// wider than the box starts at its left edge; nothing outside the text.
void TestAccessibility::characterRectangles() {
    Form3 panel;
    QLineEdit *r1 = nullptr;
    QVERIFY(panelBox(&panel, "r1", r1));
    // The box places its text as it paints.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QAccessibleTextInterface *text = spoken(r1)->textInterface();
    // Character rectangles are in screen coordinates, so the box's own rectangle is moved there
    // too before the two are compared.
    const QRect box(r1->mapToGlobal(QPoint(0, 0)), r1->size());
    const int lineHeight = QFontMetrics(r1->font()).height();

    r1->setText(QStringLiteral("12"));
    const QRect one = text->characterRect(0);
    const QRect two = text->characterRect(1);
    QVERIFY(one.width() > 0 && two.width() > 0);
    // QRect::right() is the last column inside the rectangle, so a neighbour that touches without
    // a gap or an overlap starts at right() + 1.
    QCOMPARE(two.left(), one.right() + 1);
    QVERIFY(qAbs(one.width() - two.width()) <= 1); // digits are all as wide
    // Where the box itself draws its caret before, between and after them (Qt's
    // caret rectangle starts 5 pixels left of the caret).
    const auto caretAt = [r1](int position) {
        r1->setCursorPosition(position);
        r1->repaint();
        const QRect caret = r1->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return r1->mapToGlobal(caret.topLeft()).x() + 5;
    };
    QVERIFY(qAbs(caretAt(0) - one.left()) <= 1);
    QVERIFY(qAbs(caretAt(1) - two.left()) <= 1);
    QVERIFY(qAbs(caretAt(2) - (two.right() + 1)) <= 1);
    QCOMPARE(one.height(), lineHeight);
    QCOMPARE(one.top(), two.top());
    // Compares the space above the character with the space below it. One pixel of difference is
    // allowed, because an odd remainder cannot be split evenly.
    QVERIFY(qAbs((one.top() - box.top()) - (box.bottom() - one.bottom())) <= 1);
    for (int outside :
         {-1, 2, 3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        QVERIFY2(text->characterRect(outside).isNull(), QByteArray::number(outside));
    }

    // The units are: 0 the digit, 1 and 2 the emoji, 3 the letter, 4 its accent. Offsets 1 and 2
    // must give one rectangle, and so must 3 and 4, with the three characters lying side by side.
    r1->setText(QStringLiteral("5\U0001F600e\u0301"));
    const QRect five = text->characterRect(0);
    const QRect smile = text->characterRect(1);
    QCOMPARE(text->characterRect(2), smile);
    QCOMPARE(smile.left(), five.right() + 1);
    const QRect accented = text->characterRect(3);
    QCOMPARE(text->characterRect(4), accented);
    QCOMPARE(accented.left(), smile.right() + 1);

    // 32,767 digits run far past the box's right edge, from its left one.
    r1->setText(QString(32767, '1'));
    const QRect first = text->characterRect(0);
    QVERIFY(first.left() > box.left() && first.left() < box.left() + 6);
    QCOMPARE(text->characterRect(1).left(), first.right() + 1);
    const QRect last = text->characterRect(32766);
    // The width of a digit is a rounded number, and the rounding adds up over the text. One pixel
    // for each of the 32766 steps is allowed between the measured distance and the product.
    QVERIFY(qAbs(last.left() - first.left() - 32766 * first.width()) <= 32766);
    QVERIFY(last.left() > box.right());
    QVERIFY(text->characterRect(32767).isNull());
}

// One selection at most, the one at index 0, held to the text.
void TestAccessibility::selectionOfABox() {
    Form3 panel;
    QLineEdit *r1 = nullptr;
    QVERIFY(panelBox(&panel, "r1", r1));
    r1->setText(QStringLiteral("12345"));
    QAccessibleTextInterface *text = spoken(r1)->textInterface();
    // Both offsets start at -7, so the pair 0 and 0 expected for a missing selection proves that
    // the call wrote them and did not just leave them alone.
    const auto selectionAt = [text](int index) {
        int start = -7;
        int end = -7;
        text->selection(index, &start, &end);
        return QPair<int, int>(start, end);
    };
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(selectionAt(0), qMakePair(0, 0));
    // The end is the offset after the last selected character: 1 to 3 in "12345" is "23".
    text->setSelection(0, 1, 3);
    QCOMPARE(r1->selectedText(), QStringLiteral("23"));
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(selectionAt(0), qMakePair(1, 3));
    // Any index other than 0 reads as empty even while a selection exists. Setting or removing at
    // such an index must leave the existing selection untouched, which the next lines check.
    QCOMPARE(selectionAt(1), qMakePair(0, 0));
    QCOMPARE(selectionAt(-1), qMakePair(0, 0));
    text->setSelection(1, 0, 5); // there is no second one to set
    QCOMPARE(r1->selectedText(), QStringLiteral("23"));
    text->removeSelection(1);
    QCOMPARE(r1->selectedText(), QStringLiteral("23"));
    text->setSelection(0, 4, 2); // reversed: the same two characters
    QCOMPARE(r1->selectedText(), QStringLiteral("34"));
    QCOMPARE(selectionAt(0), qMakePair(2, 4));
    // The offsets are held on both sides, -5 to 0 and 99 to 5, so the whole text is selected. Here
    // negative numbers have no special meaning.
    text->setSelection(0, -5, 99);
    QCOMPARE(selectionAt(0), qMakePair(0, 5));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QVERIFY(!r1->hasSelectedText());
    // Adding works only as the first selection at this point, since the one before has just been
    // removed; it gives the single character between 3 and 4.
    text->addSelection(3, 4);
    QCOMPARE(r1->selectedText(), QStringLiteral("4"));
    // The caret follows, held to the text.
    text->setCursorPosition(99);
    QCOMPARE(text->cursorPosition(), 5);
    text->setCursorPosition(-3);
    QCOMPARE(text->cursorPosition(), 0);
}

// The main window's area counts its children up to the last one and no
// further, and each says where it is.
void TestAccessibility::areaChildrenEndWhereTheyEnd() {
    Form1 form;
    const MainWindowControls ui(form);
    QAccessibleInterface *area = spoken(ui.client);
    const int count = area->childCount();
    // Guards the lines below: with no children, count - 1 would be -1, which has to give no child
    // at all.
    QVERIFY(count > 0);
    QVERIFY(area->child(count - 1));
    QCOMPARE(area->indexOfChild(area->child(count - 1)), count - 1);
    QCOMPARE(area->indexOfChild(area->child(0)), 0);
    // The index just past the last one must give nothing. A reader that steps through the children
    // until it gets null depends on that to stop.
    QCOMPARE(area->child(count), nullptr);
    QCOMPARE(area->child(-1), nullptr);
    QCOMPARE(area->indexOfChild(nullptr), -1);
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots of the class.
// The .moc file has to be included because the class with Q_OBJECT is declared in a .cpp file and
// not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
