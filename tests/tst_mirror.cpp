// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "accessibletree.h"
#include "axisdiagram.h"
#include "expectedlayout.h"
#include "form1.h"
#include "language.h"
#include "mainwindowcontrols.h"
#include "mirroractions.h"
#include "mirrorchanges.h"
#include "modal.h"
#include "qttranslation.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace {

// A main window whose about window holds for six readings of its clock.
struct Window {
    // The first reading of the clock is 1, the next 2, and so on, so the hold passes by calls and
    // not by real time. It stands before form because the members are built in this order and the
    // function given to form uses it.
    double now = 0;
    // The lambda keeps the address of this Window, so a Window has to stay where it was built; the
    // tests make it a local and use it in place.
    Form1 form{[this] { return now += 1; }};
    // Built last, from a form that already exists, and destroyed first.
    const MainWindowControls ui{form};
};

// Rectangles come out relative to origin. The nodes are copies of the moment, so a test has to
// take a new snapshot to see what an action changed.
QList<MirrorNode> snapshot(QPoint origin = {}) {
    return snapshotAccessibleTree(origin);
}

// The nodes of a role and name; the caller checks how many it wants.
QList<MirrorNode> named(const QList<MirrorNode> &nodes, const QString &role, const QString &name) {
    // Matches are exact in both role and name and keep the order of the snapshot. No match gives
    // an empty list.
    QList<MirrorNode> found;
    for (const MirrorNode &node : nodes) {
        if (node.role == role && node.name == name) {
            found << node;
        }
    }
    return found;
}

// The one node of that role and name, or an empty node (no id) to fail on.
MirrorNode one(const QList<MirrorNode> &nodes, const QString &role, const QString &name) {
    // Two matches count as a failure just like none: in English "Lead I" is the name of two static
    // texts, so asking for it here gives the empty node.
    const QList<MirrorNode> found = named(nodes, role, name);
    return found.size() == 1 ? found.first() : MirrorNode{};
}

// The result points into the list passed in and lasts no longer than that list; with a temporary
// snapshot it can be used only within the same expression. An unknown id gives a null pointer.
const MirrorNode *byId(const QList<MirrorNode> &nodes, const QString &id) {
    for (const MirrorNode &node : nodes) {
        if (node.id == id) {
            return &node;
        }
    }
    return nullptr;
}

// The window a node lies in: its top-most ancestor.
const MirrorNode *windowOf(const QList<MirrorNode> &nodes, const MirrorNode &node) {
    // The walk begins at the caller's own node, so a node without a parent is its own window and
    // the result may point outside the list.
    const MirrorNode *at = &node;
    // An empty parent id marks a window. A parent id that the list does not hold makes byId return
    // null, which ends the loop and is handed to the caller.
    while (at && !at->parent.isEmpty()) {
        at = byId(nodes, at->parent);
    }
    return at;
}

// Looks the box up by its object name, at any depth below the panel; null when no line edit has
// that name.
QLineEdit *panelBox(QWidget *panel, const char *name) {
    return panel->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// One expected control of a window: its role and its name in either language.
struct Named {
    // Plain string literals let the tables below be constant arrays. The names are UTF-8 and are
    // decoded by inLanguage; the roles are decoded as Latin-1.
    const char *role;
    const char *russian;
    const char *english;
};

// The main window's controls as the layout and its texts name them.
const Named mainWindowControls[] = {
    {"region", "Определение положения электрической оси сердца по электрокардиограмме",
     "Determining the Electrical Axis of the Heart from the ECG"},
    {"menubar", "", ""},
    {"menuitem", "Меню", "Menu"},
    {"group", "Поле построения: щелчок рисует электрическую ось сердца",
     "Construction area: a click draws the electrical axis of the heart"},
    {"img", "Электрокардиограмма, отведения I и III", "Electrocardiogram, leads I and III"},
    {"img", "Шестиосевая схема", "Hexaxial reference system"},
    {"img", "Ось I отведения", "Lead I axis"},
    {"img", "Ось III отведения", "Lead III axis"},
    {"statictext", "Отведение I", "Lead I"},
    {"statictext", "Отведение III", "Lead III"},
    {"statictext", "I отведение", "Lead I"},
    {"statictext", "III отведение", "Lead III"},
    {"slider", "Маркер I отведения", "Lead I marker"},
    {"slider", "Маркер III отведения", "Lead III marker"},
    {"radiogroup", "", ""},
    {"radio", "Масштаб 1:2", "Scale 1:2"},
    {"radio", "Масштаб 1:1", "Scale 1:1"},
    {"radio", "Масштаб 2:1", "Scale 2:1"},
    {"button", "Построение", "Construct"},
    {"button", "Очистить", "Clear"},
};

// The dialog's row has to stay first: everyControlOnce takes element 0 as the window's title when
// it checks that the panel is absent.
const Named panelControls[] = {
    {"dialog", "Расчетная часть", "Calculations"},
    {"textbox", "Зубец q I отведения", "q wave in lead I"},
    {"textbox", "Зубец R I отведения", "R wave in lead I"},
    {"textbox", "Зубец s I отведения", "s wave in lead I"},
    {"textbox", "Зубец q III отведения", "q wave in lead III"},
    {"textbox", "Зубец R III отведения", "R wave in lead III"},
    {"textbox", "Зубец s III отведения", "s wave in lead III"},
    {"textbox", "Отклонение I отведения", "Net deflection in lead I"},
    {"textbox", "Отклонение III отведения", "Net deflection in lead III"},
};

// Here too element 0 has to be the dialog, since its name is used to check that the window has
// gone.
const Named aboutTexts[] = {
    {"dialog", "О программе", "About the program"},
    {"statictext", "Разработка: коллектив кафедры", "Developed by the department's team"},
    {"statictext", "Научный редактор: профессор", "Scientific editor: Professor"},
    {"img", "Определение положения", "Determining the Position"},
    {"img", "электрической оси сердца", "of the Electrical Axis of the Heart"},
    {"img", "по электрокардиограмме", "from the Electrocardiogram"},
};

// A language other than English selects the Russian name.
QString inLanguage(const Named &named, Language language) {
    return QString::fromUtf8(language == Language::English ? named.english : named.russian);
}

// The part of a node a row checks, as one comparable line.
QString summary(const MirrorNode &node) {
    // A dash stands for a node with no checked state at all, which keeps it apart from a radio
    // button that is merely not chosen and reads false.
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The six values are filled in by one call of arg, so a percent sign inside a value is not
    // taken for a place marker. The actions keep the node's order, which makes that order part of
    // the comparison.
    return QStringLiteral("%1 checked=%2 readOnly=%3 inert=%4 modal=%5 actions=%6")
        .arg(node.role, node.checked ? flag(*node.checked) : QStringLiteral("-"),
             flag(node.readOnly), flag(node.inert), flag(node.modal),
             node.actions.join(QLatin1Char(',')));
}

// Sets only the identity, place and name of a node. The remaining fields keep their defaults, and
// the rows of changes_data set those they need afterwards.
MirrorNode made(const char *id, const char *parent, const char *role, const char *name,
                QRect rect) {
    MirrorNode node;
    node.id = QString::fromLatin1(id);
    node.parent = QString::fromLatin1(parent);
    node.role = QString::fromLatin1(role);
    node.name = QString::fromLatin1(name);
    node.rect = rect;
    return node;
}

} // namespace

// Compares the accessible tree, as the mirror reports it, with the real widgets, and sends
// requests back through the mirror by node id. A window test builds its own Window, shows it,
// waits until it is exposed and only then takes a snapshot. Modal windows are tested through
// whileModal, which gets one function that opens the window and another that checks it while it is
// open. A failed QVERIFY or QCOMPARE inside such a function returns from that function, not from
// the test around it.
class TestMirror : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared, this one once before the others and
    // cleanup after each test or data row. A slot ending in _data only supplies the rows for the
    // test it is named after.
    void initTestCase();
    void cleanup();
    void everyControlOnce_data();
    void everyControlOnce();
    void markersAreSlidersWithTheirValues();
    void statesOfTheMainWindow_data();
    void statesOfTheMainWindow();
    void panelOverAnInertWindow();
    void nothingActsDuringTheHold();
    void placesOnThePage_data();
    void placesOnThePage();
    void changes_data();
    void changes();
    void aMouseClickShowsInTheChanges();
    void actionsByTheMirror();
    void typingIntoTheBoxes_data();
    void typingIntoTheBoxes();
    void nothingBehindThePanel();
    void goneObjectsAskNothing();
    void closeButtonOfAFramedWindow_data();
    void closeButtonOfAFramedWindow();
};

void TestMirror::initTestCase() {
    installAccessibility();
    // Accessibility normally becomes active when an assistive tool asks for it; a test cannot
    // count on one running, so it is switched on by hand.
    QAccessible::setActive(true);
}

void TestMirror::cleanup() {
    // Removes the translators parented to the application, so that a row run in English does not
    // leave English names to the later tests that look controls up in Russian. findChildren
    // returns a separate list, so deleting the translators while going through it does not disturb
    // the loop.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestMirror::everyControlOnce_data() {
    // Three windows in two languages make six rows; the window column selects the branch taken in
    // everyControlOnce.
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("window");
    QTest::newRow("main window, Russian") << Language::Russian << "main";
    QTest::newRow("main window, English") << Language::English << "main";
    QTest::newRow("panel, Russian") << Language::Russian << "panel";
    QTest::newRow("panel, English") << Language::English << "panel";
    QTest::newRow("about, Russian") << Language::Russian << "about";
    QTest::newRow("about, English") << Language::English << "about";
}

// Each control once, with its role and name, in the window it belongs to.
void TestMirror::everyControlOnce() {
    QFETCH(Language, language);
    QFETCH(QString, window);
    // The language is set before the Window is built, so the form starts out in it.
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Taking the table as const auto & keeps its array type, and with it its length, so the same
    // lambda serves tables of 20, 9 and 6 rows. Its checks return from the lambda alone, so a
    // mismatch in the panel still leaves the caller to close it.
    const auto check = [&](const auto &expected, const QString &windowRole) {
        const QList<MirrorNode> nodes = snapshot();
        for (const Named &control : expected) {
            const QString name = inLanguage(control, language);
            const QList<MirrorNode> found = named(nodes, QString::fromLatin1(control.role), name);
            // English names the chart's and the diagram's lead captions alike.
            const auto times =
                std::count_if(std::begin(expected), std::end(expected), [&](const Named &other) {
                    // qstrcmp compares the text of the roles; comparing the two pointers would not
                    // do that.
                    return inLanguage(other, language) == name &&
                           !qstrcmp(other.role, control.role);
                });
            // The count wanted is how often the table itself holds the same role and name. In
            // English the static text "Lead I" stands in two rows, so each of them expects 2; in
            // Russian the two captions differ and each expects 1.
            QVERIFY2(found.size() == times,
                     qPrintable(QStringLiteral("%1 \"%2\" found %3 times")
                                    .arg(QString::fromLatin1(control.role), name)
                                    .arg(found.size())));
            // There is a first node here, because a row counts itself, so times is at least 1 and
            // the check above has already returned on a different count.
            const MirrorNode *top = windowOf(nodes, found.first());
            QVERIFY(top);
            QCOMPARE(top->role, windowRole);
        }
    };
    if (window == QLatin1String("main")) {
        check(mainWindowControls, QStringLiteral("region"));
        // Nothing of the panel or the about window while they are closed.
        QVERIFY(named(snapshot(), QStringLiteral("dialog"), inLanguage(panelControls[0], language))
                    .isEmpty());
    } else {
        // A window value other than "panel" opens the about window.
        QAction *command = window == QLatin1String("panel") ? w.ui.raschety : w.ui.oprogra;
        QVERIFY(whileModal([&] { command->trigger(); },
                           [&](QWidget *opened) {
                               // Only the panel is closed by the test. The about window gets no
                               // close here, as its hold runs on the clock in Window.
                               if (window == QLatin1String("panel")) {
                                   check(panelControls, QStringLiteral("dialog"));
                                   opened->close();
                               } else {
                                   check(aboutTexts, QStringLiteral("dialog"));
                               }
                           }));
        // Gone with its window.
        const Named &title = window == QLatin1String("panel") ? panelControls[0] : aboutTexts[0];
        // A new snapshot, taken after whileModal has returned, so the title must no longer be
        // found in the tree.
        QVERIFY(named(snapshot(), QStringLiteral("dialog"), inLanguage(title, language)).isEmpty());
    }
}

// No translation is installed here, so the markers are looked up by their Russian names.
void TestMirror::markersAreSlidersWithTheirValues() {
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    struct Expected {
        const char *name;
        // The first marker starts at 0, between its ends -23 and 21; the third lead's marker
        // starts at its lower end, -21.
        double value, lowest, highest;
    };
    // The markers' starting read-outs and their ends.
    for (const Expected &e : {Expected{"Маркер I отведения", 0, -23, 21},
                              Expected{"Маркер III отведения", -21, -21, 20}}) {
        const MirrorNode marker =
            one(snapshot(), QStringLiteral("slider"), QString::fromUtf8(e.name));
        QVERIFY(!marker.id.isEmpty());
        // Comparing with an optional makes a marker without a value fail, where a plain number
        // could hide a missing value as 0.
        QCOMPARE(marker.valueNow, std::optional<double>(e.value));
        QCOMPARE(marker.valueMin, std::optional<double>(e.lowest));
        QCOMPARE(marker.valueMax, std::optional<double>(e.highest));
        // The text form of the value is the whole number without decimals, "-21" for the second
        // marker.
        QCOMPARE(marker.value, QString::number(int(e.value)));
        QCOMPARE(marker.actions, QStringList({"value", "focus"}));
    }
}

// Each expected text is a full line from summary, so a row fixes the flags and the order of the
// actions together.
void TestMirror::statesOfTheMainWindow_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("window")
        << "region"
        << "Определение положения электрической оси сердца по электрокардиограмме"
        << "region checked=- readOnly=false inert=false modal=false actions=";
    // The scale is 1:1 when the window opens, with no click needed.
    QTest::newRow("1:1 chosen") << "radio"
                                << "Масштаб 1:1"
                                << "radio checked=true readOnly=false inert=false modal=false "
                                   "actions=press,focus";
    QTest::newRow("2:1 not") << "radio"
                             << "Масштаб 2:1"
                             << "radio checked=false readOnly=false inert=false modal=false "
                                "actions=press,focus";
    QTest::newRow("a button") << "button"
                              << "Построение"
                              << "button checked=- readOnly=false inert=false modal=false "
                                 "actions=press,focus";
    // The menu can be pressed but, unlike the buttons, does not offer focus.
    QTest::newRow("the menu") << "menuitem"
                              << "Меню"
                              << "menuitem checked=- readOnly=false inert=false modal=false "
                                 "actions=press";
    QTest::newRow("the diagram") << "img"
                                 << "Шестиосевая схема"
                                 << "img checked=- readOnly=false inert=false modal=false actions=";
}

void TestMirror::statesOfTheMainWindow() {
    QFETCH(QString, role);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    const MirrorNode node = one(snapshot(), role, name);
    // An empty id means that the node is missing or its name is ambiguous, and the test stops here
    // before comparing the fields of an empty node.
    QVERIFY(!node.id.isEmpty());
    QCOMPARE(summary(node), expected);
}

// The panel is modal; behind it the main window is inert and offers nothing,
// and the result boxes are read-only.
void TestMirror::panelOverAnInertWindow() {
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QVERIFY(whileModal(
        [&] { w.ui.raschety->trigger(); },
        [&](QWidget *panel) {
            // This one list serves the checks on structure and flags. The focus check further down
            // takes new snapshots, because the focus may arrive after this one.
            const QList<MirrorNode> nodes = snapshot();
            const MirrorNode dialog =
                one(nodes, QStringLiteral("dialog"), QStringLiteral("Расчетная часть"));
            QVERIFY(dialog.modal);
            QVERIFY(!dialog.inert);
            const MirrorNode main =
                one(nodes, QStringLiteral("region"),
                    QStringLiteral("Определение положения электрической оси сердца по "
                                   "электрокардиограмме"));
            QVERIFY(main.inert);
            for (const MirrorNode &node : nodes) {
                // The main window's own node is covered as well, since windowOf returns a node
                // without a parent as itself.
                if (windowOf(nodes, node)->id == main.id) {
                    QVERIFY2(node.actions.isEmpty(), qPrintable(node.name));
                }
            }
            // An input box offers text and focus; the result box below must lack the text action.
            const MirrorNode q1 =
                one(nodes, QStringLiteral("textbox"), QStringLiteral("Зубец q I отведения"));
            QCOMPARE(summary(q1), QStringLiteral("textbox checked=- readOnly=false "
                                                 "inert=false modal=false "
                                                 "actions=text,focus"));
            // The panel opens with q1 focused, once it is the active window.
            QTRY_VERIFY(
                one(snapshot(), QStringLiteral("textbox"), QStringLiteral("Зубец q I отведения"))
                    .focused);
            const MirrorNode sum =
                one(nodes, QStringLiteral("textbox"), QStringLiteral("Отклонение I отведения"));
            QVERIFY(sum.readOnly);
            QVERIFY(!sum.actions.contains(QStringLiteral("text")));
            panel->close();
        }));
    // Closed, the window takes input again.
    const MirrorNode main = one(snapshot(), QStringLiteral("region"),
                                QStringLiteral("Определение положения электрической оси сердца по "
                                               "электрокардиограмме"));
    // Needs the snapshot taken after the panel closed; the list inside the lambda still shows the
    // window as inert.
    QVERIFY(!main.inert);
}

// During the about window's hold nothing offers an action, the about window
// included, and the window behind is inert.
void TestMirror::nothingActsDuringTheHold() {
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Set by the last statement of the lambda. A failed check in there leaves only the lambda, so
    // the flag shows whether its end was reached.
    bool held = false;
    QVERIFY(whileModal(
        [&] { w.ui.oprogra->trigger(); },
        [&](QWidget *) {
            const QList<MirrorNode> nodes = snapshot();
            // Goes through the nodes of both windows, whereas the panel test asks this only of the
            // main window.
            for (const MirrorNode &node : nodes) {
                QVERIFY2(node.actions.isEmpty(), qPrintable(node.name));
            }
            const MirrorNode about =
                one(nodes, QStringLiteral("dialog"), QStringLiteral("О программе"));
            // The about window has no actions although it is not inert, so having no actions does
            // not by itself mean that a window is inert.
            QVERIFY(about.modal && !about.inert);
            QVERIFY(
                windowOf(nodes, one(nodes, QStringLiteral("button"), QStringLiteral("Построение")))
                    ->inert);
            // A press through the mirror does nothing now.
            const QString option =
                one(nodes, QStringLiteral("radio"), QStringLiteral("Масштаб 2:1")).id;
            // The call returns true although the press has no effect: the object still exists. The
            // result therefore does not tell whether something happened, and the option's state
            // has to be checked as well.
            QVERIFY(pressMirrored(option));
            QVERIFY(!w.ui.Option2->isChecked());
            held = true;
        }));
    QVERIFY(held);
}

void TestMirror::placesOnThePage_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("inside"); // a point of the layout's, from the client area
    // A single point is compared, not a rectangle, so a control may be larger or smaller than the
    // layout says as long as it covers that point.
    QTest::newRow("1:2") << "radio"
                         << "Масштаб 1:2" << expectedLayout::point("option.1:2");
    QTest::newRow("1:1") << "radio"
                         << "Масштаб 1:1" << expectedLayout::point("option.1:1");
    QTest::newRow("2:1") << "radio"
                         << "Масштаб 2:1" << expectedLayout::point("option.2:1");
    QTest::newRow("III отведение")
        << "statictext"
        << "III отведение" << expectedLayout::rect("lead3_label").center();
    QTest::newRow("the diagram") << "img"
                                 << "Шестиосевая схема" << expectedLayout::rect("diagram").center();
}

// Each element lies where its control is drawn, from the corner given (here
// the client area's, as the layout's figures are).
void TestMirror::placesOnThePage() {
    QFETCH(QString, role);
    QFETCH(QString, name);
    QFETCH(QPoint, inside);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // The layout counts from the client area's corner, while widgets lie somewhere on the screen.
    // Passing the corner in screen coordinates as the origin brings both to the same zero point.
    const QPoint corner = w.ui.client->mapToGlobal(QPoint(0, 0));
    const QList<MirrorNode> nodes = snapshot(corner);
    const MirrorNode node = one(nodes, role, name);
    QVERIFY(!node.id.isEmpty());
    QVERIFY2(node.rect.contains(inside), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(node.rect.x())
                                                        .arg(node.rect.y())
                                                        .arg(node.rect.width())
                                                        .arg(node.rect.height())));
    // The client area itself starts at the corner, as wide as the layout says.
    const MirrorNode area = one(nodes, QStringLiteral("group"),
                                QStringLiteral("Поле построения: щелчок рисует электрическую ось "
                                               "сердца"));
    QCOMPARE(area.rect, expectedLayout::rect("client"));
}

void TestMirror::changes_data() {
    QTest::addColumn<QList<MirrorNode>>("before");
    QTest::addColumn<QList<MirrorNode>>("after");
    QTest::addColumn<QString>("expected");
    // The rectangle is x, y, width and height. The button's {1, 2, 3, 4} therefore appears
    // unchanged as "rect":[1,2,3,4] in the expected JSON.
    const MirrorNode window = made("a1", "", "region", "W", {0, 0, 10, 10});
    MirrorNode button = made("a2", "a1", "button", "B", {1, 2, 3, 4});
    // Has to come before the two copies below, which take the action over and so differ from the
    // button in one field only: the focus or the parent.
    button.actions = QStringList{"press"};
    MirrorNode pressed = button;
    pressed.focused = true;
    MirrorNode moved = button;
    moved.parent = QStringLiteral("a3");
    // The empty braces make a null QRect, at 0,0 with no width or height, which is written as
    // [0,0,0,0].
    MirrorNode dialog = made("a3", "", "dialog", "D", {});
    dialog.modal = true;
    QTest::newRow("nothing changed") << QList{window, button} << QList{window, button} << "";
    // A changed node is sent whole, not just its changed field, and the unchanged a1 is left out.
    // Ids and parents are as before, so there is no order entry. Fields such as modal that are not
    // set are left out too.
    QTest::newRow("focus moved")
        << QList{window, button} << QList{window, pressed}
        << R"({"nodes":[{"actions":["press"],"focused":true,"id":"a2","name":"B","parent":"a1",)"
           R"("rect":[1,2,3,4],"role":"button"}]})";
    // A new node brings an order entry listing the whole tree, the old a1 included, as pairs of id
    // and parent in snapshot order.
    QTest::newRow("a window opened")
        << QList{window} << QList{window, dialog}
        << R"({"nodes":[{"id":"a3","modal":true,"name":"D","rect":[0,0,0,0],"role":"dialog"}],)"
           R"("order":[["a1",""],["a3",""]]})";
    // A node that went away is named by id under removed. The nodes list is present though empty,
    // and order lists what remains.
    QTest::newRow("a window closed") << QList{window, dialog} << QList{window}
                                     << R"({"nodes":[],"order":[["a1",""]],"removed":["a3"]})";
    // No id is added or removed here, yet the new parent alone causes both the node and the order
    // to be sent.
    QTest::newRow("a node to another parent")
        << QList{window, dialog, button} << QList{window, dialog, moved}
        << R"({"nodes":[{"actions":["press"],"id":"a2","name":"B","parent":"a3",)"
           R"("rect":[1,2,3,4],"role":"button"}],"order":[["a1",""],["a3",""],["a2","a3"]]})";
}

// What the page is sent between two snapshots.
void TestMirror::changes() {
    QFETCH(QList<MirrorNode>, before);
    QFETCH(QList<MirrorNode>, after);
    QFETCH(QString, expected);
    // Compared as text, so the spacing and the order of the keys count as well; QJsonObject keeps
    // its keys sorted, which is why the expected texts have them alphabetically.
    QCOMPARE(QString::fromUtf8(mirrorChanges(before, after)), expected);
}

// A scale chosen with the mouse: both options' checked states change, and
// nothing else of the window.
void TestMirror::aMouseClickShowsInTheChanges() {
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    const QList<MirrorNode> before = snapshot();
    // With no position given, the click lands in the middle of the widget.
    QTest::mouseClick(w.ui.Option2, Qt::LeftButton);
    const QList<MirrorNode> after = snapshot();
    // Parsed instead of compared as text, so the test need not know the ids and rectangles of a
    // real window.
    const QJsonObject changes = QJsonDocument::fromJson(mirrorChanges(before, after)).object();
    QStringList changed;
    for (const QJsonValue node : changes.value(QStringLiteral("nodes")).toArray()) {
        // A missing key reads as false, so "not" is also what a node without a checked state
        // gives. The chart is in the list for its lost focus, not for a checked state.
        changed << node[QStringLiteral("name")].toString() + QLatin1Char('=') +
                       (node[QStringLiteral("checked")].toBool() ? "checked" : "not") +
                       (node[QStringLiteral("focused")].toBool() ? ",focused" : "");
    }
    // Sorting makes the result independent of the order of the nodes in the tree; the expected
    // list is written in sorted order.
    changed.sort();
    QCOMPARE(changed, QStringList({"Масштаб 1:1=not", "Масштаб 2:1=checked,focused",
                                   // The chart had the focus before the click.
                                   "Электрокардиограмма, отведения I и III=not"}));
    // The click neither adds, removes nor moves a node, so the order must not be sent again.
    QVERIFY(!changes.contains(QStringLiteral("order")));
}

// Each request by the mirror reaches the control as the mouse would.
void TestMirror::actionsByTheMirror() {
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Not constant, because it is taken again after the markers have moved. The ids read from it
    // stay usable across the later snapshots.
    QList<MirrorNode> nodes = snapshot();
    QVERIFY(pressMirrored(one(nodes, QStringLiteral("radio"), QStringLiteral("Масштаб 2:1")).id));
    QVERIFY(w.ui.Option2->isChecked());
    QCOMPARE(w.form.tracing().state().masshtab, 100); // 2:1 is 100 twips a cell
    const QString bal1 =
        one(nodes, QStringLiteral("slider"), QStringLiteral("Маркер I отведения")).id;
    const QString bal2 =
        one(nodes, QStringLiteral("slider"), QStringLiteral("Маркер III отведения")).id;
    // Setting is absolute and stepping is relative: the first marker goes to 7 and then by -2 to
    // 5, the other from its start at -21 by 3 to -18.
    QVERIFY(setMirroredValue(bal1, 7));
    QVERIFY(stepMirrored(bal1, -2));
    QVERIFY(stepMirrored(bal2, 3));
    nodes = snapshot();
    QCOMPARE(byId(nodes, bal1)->valueNow, std::optional<double>(5));
    QCOMPARE(byId(nodes, bal2)->valueNow, std::optional<double>(-18));
    // The read-outs follow.
    QCOMPARE(w.ui.Label1->text(), QStringLiteral("5"));
    // Past its end a marker stops at the end, as a drag does.
    QVERIFY(setMirroredValue(bal2, 1000));
    // 20 is the upper end that the marker reports as its valueMax.
    QCOMPARE(byId(snapshot(), bal2)->valueNow, std::optional<double>(20));
    QVERIFY(focusMirrored(bal1));
    QVERIFY(byId(snapshot(), bal1)->focused);
    // The construction, by the button.
    QVERIFY(pressMirrored(one(nodes, QStringLiteral("button"), QStringLiteral("Построение")).id));
    // Constructing has to come before clearing, or the check after the second press would pass
    // without the button having done a thing.
    QVERIFY(w.form.diagram().state().postroeno);
    QVERIFY(pressMirrored(one(nodes, QStringLiteral("button"), QStringLiteral("Очистить")).id));
    QVERIFY(!w.form.diagram().state().postroeno);
}

void TestMirror::typingIntoTheBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a number") << "q1"
                              << "3"
                              << "3";
    // The leading zero stays, so the box keeps the characters typed and not the number they make.
    QTest::newRow("a number after a zero") << "r1"
                                           << "012"
                                           << "012";
    // A box holds at most 32,767 characters.
    QTest::newRow("cut at the length limit")
        << "s1" << QString(40000, QLatin1Char('7')) << QString(32767, QLatin1Char('7'));
    // This box is read-only: the request is answered with the 0 it already holds, and 99 is
    // dropped.
    QTest::newRow("a result box refuses") << "otkl1"
                                          << "99"
                                          << "0";
}

void TestMirror::typingIntoTheBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QVERIFY(
        whileModal([&] { w.ui.raschety->trigger(); },
                   [&](QWidget *panel) {
                       // The box is reached both as a widget, by object name, and as a node, by
                       // its accessible name, so both views of the same control can be compared.
                       QLineEdit *edit = panelBox(panel, box.toLatin1().constData());
                       QVERIFY(edit);
                       const QString id =
                           one(snapshot(), QStringLiteral("textbox"), edit->accessibleName()).id;
                       // The return value is the text the box holds after the request, which may
                       // be shorter than what was sent: 40000 sevens come back as 32767.
                       QCOMPARE(setMirroredText(id, typed), expected);
                       QCOMPARE(edit->text(), expected);
                       panel->close();
                   }));
}

// Behind the panel a press, a value and a focus asked through the mirror do
// nothing, and the panel's sums follow what is typed through it.
void TestMirror::nothingBehindThePanel() {
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Taken before the panel opens, when these controls still offered their actions, so the
    // requests below carry ids that were good a moment ago.
    const QList<MirrorNode> before = snapshot();
    QVERIFY(whileModal(
        [&] { w.ui.raschety->trigger(); },
        [&](QWidget *panel) {
            const QList<MirrorNode> nodes = snapshot();
            // The results of these calls are left aside, since a request without effect can still
            // return true; the checks that follow look at the widgets.
            pressMirrored(one(before, QStringLiteral("radio"), QStringLiteral("Масштаб 2:1")).id);
            setMirroredValue(
                one(before, QStringLiteral("slider"), QStringLiteral("Маркер I отведения")).id, 9);
            pressMirrored(one(before, QStringLiteral("menuitem"), QStringLiteral("Меню")).id);
            QVERIFY(!w.ui.Option2->isChecked());
            // 0 is the first marker's starting value, so the 9 asked for has not arrived.
            QCOMPARE(w.ui.Label1->text(), QStringLiteral("0"));
            QVERIFY(!w.ui.menyu->isVisible());
            // q 1, R 12, s 2: the sum is 12 - 1 - 2.
            for (const auto &[name, text] :
                 {std::pair{"Зубец q I отведения", "1"}, std::pair{"Зубец R I отведения", "12"},
                  std::pair{"Зубец s I отведения", "2"}}) {
                // The ids from one snapshot serve for the three boxes, although the text of the
                // boxes changes in between.
                setMirroredText(one(nodes, QStringLiteral("textbox"), QString::fromUtf8(name)).id,
                                QString::fromLatin1(text));
            }
            QCOMPARE(
                one(snapshot(), QStringLiteral("textbox"), QStringLiteral("Отклонение I отведения"))
                    .value,
                QStringLiteral("9"));
            // The sum is checked twice, in the mirror's new snapshot and in the box itself, so
            // neither can lag behind unnoticed.
            QCOMPARE(panelBox(panel, "otkl1")->text(), QStringLiteral("9"));
            panel->close();
        }));
}

// An id whose object is gone, or that names nothing, asks for nothing.
void TestMirror::goneObjectsAskNothing() {
    // Declared outside the block so that the id outlives the Window, whose widgets are destroyed
    // at the closing brace.
    QString option;
    {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        option = one(snapshot(), QStringLiteral("radio"), QStringLiteral("Масштаб 2:1")).id;
        QVERIFY(!option.isEmpty());
    }
    // False here, unlike during the about window's hold, where the object still existed and the
    // same call returned true.
    QVERIFY(!pressMirrored(option));
    QVERIFY(!focusMirrored(option));
    QVERIFY(!stepMirrored(QStringLiteral("a"), 1));
    QVERIFY(!setMirroredValue(QStringLiteral("g12"), 1));
    // This call answers with text and has no success flag, so an id that names nothing gives an
    // empty string.
    QCOMPARE(setMirroredText(QStringLiteral("nothing"), QStringLiteral("1")), QString());
}

void TestMirror::closeButtonOfAFramedWindow_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name"); // Qt's own text for a window's close button
    QTest::newRow("Russian") << Language::Russian << QStringLiteral("Закрыть");
    QTest::newRow("English") << Language::English << QStringLiteral("Close");
}

// The panel's title bar has a close button no widget stands for: the mirror
// gives it, in the panel, and pressing it closes the panel as a click does.
// The about window has no frame, and no close button.
void TestMirror::closeButtonOfAFramedWindow() {
    QFETCH(Language, language);
    QFETCH(QString, name);
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Kept outside the lambda so that the same id can be tried again once the panel is gone.
    QString close;
    QVERIFY(whileModal([&] { w.ui.raschety->trigger(); },
                       [&](QWidget *) {
                           const QList<MirrorNode> nodes = snapshot();
                           // (The desktop's main window has a frame of its own.)
                           MirrorNode button;
                           // one would not do here: the main window may have a close button of the
                           // same name, and two matches would give the empty node. The button
                           // wanted is the one whose window is a dialog.
                           for (const MirrorNode &found :
                                named(nodes, QStringLiteral("button"), name)) {
                               if (windowOf(nodes, found)->role == QLatin1String("dialog")) {
                                   button = found;
                               }
                           }
                           QVERIFY(!button.id.isEmpty());
                           // The button hangs directly under the dialog, with no title bar node in
                           // between.
                           QCOMPARE(button.parent, windowOf(nodes, button)->id);
                           QCOMPARE(button.actions, QStringList{QStringLiteral("press")});
                           close = button.id;
                           // This press is what ends the modal panel; the lambda does not close it
                           // in another way.
                           QVERIFY(pressMirrored(close));
                       }));
    QVERIFY(!pressMirrored(close)); // gone with its window
    QVERIFY(whileModal([&] { w.ui.oprogra->trigger(); },
                       [&](QWidget *) {
                           const QList<MirrorNode> nodes = snapshot();
                           const MirrorNode about = one(nodes, QStringLiteral("dialog"),
                                                        language == Language::English
                                                            ? QStringLiteral("About the program")
                                                            : QStringLiteral("О программе"));
                           for (const MirrorNode &node : nodes) {
                               // Only direct children of the about window are compared, since the
                               // main window behind it may have a close button of this name.
                               QVERIFY(!(node.parent == about.id && node.name == name));
                           }
                       }));
}

// Supplies main with the application object that the tests reach through
// QCoreApplication::instance. The moc file has to be included here because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_MAIN(TestMirror)
#include "tst_mirror.moc"
