// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "axisdiagram.h"
#include "form1.h"
#include "mainwindowcontrols.h"
#include "marker.h"
#include "shapewidget.h"
#include "surfaceframe.h"
#include "textlabel.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface *spoken(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

int valueOf(QObject *marker) {
    return spoken(marker)->valueInterface()->currentValue().toInt();
}

// Every interface under `root`, depth first, as a screen reader walks the tree.
void walk(QAccessibleInterface *root, QList<QAccessibleInterface *> &all) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        all << child;
        walk(child, all);
    }
}

} // namespace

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
};

void TestAccessibility::initTestCase() {
    installAccessibility();
    // As under a screen reader: interfaces are made while the window is built.
    QAccessible::setActive(true);
}

void TestAccessibility::optionsAreRadioButtons() {
    Form1 form;
    const MainWindowControls ui(form);
    const QList<QPushButton *> options{ui.Option3, ui.Option1, ui.Option2};
    for (QPushButton *option : options) {
        QAccessibleInterface *iface = spoken(option);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QVERIFY(iface->state().checkable);
        QCOMPARE(bool(iface->state().checked), option == ui.Option1);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Масштаб %1").arg(option->text()));
    }
    // Choosing another option moves the checked state with it.
    QTest::mouseClick(ui.Option2, Qt::LeftButton);
    QVERIFY(spoken(ui.Option2)->state().checked);
    QVERIFY(!spoken(ui.Option1)->state().checked);
    // Pressing it through the screen reader chooses the scale, as a click does.
    QAccessibleActionInterface *action = spoken(ui.Option3)->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(ui.Option3->isChecked());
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
    emit ui.bal1->mouseMove(1, 790, 0);
    QCOMPARE(valueOf(ui.bal1), 10);
    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));
}

void TestAccessibility::decorationIsLeftOut() {
    Form1 form;
    const MainWindowControls ui(form);
    QList<QAccessibleInterface *> tree;
    walk(spoken(&form), tree);
    QList<QObject *> inTree;
    for (QAccessibleInterface *iface : tree) {
        inTree << iface->object();
        // A screen reader calls an unnamed client a filler and reads nothing.
        if (iface->role() == QAccessible::Client) {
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
        QCOMPARE(iface->parent()->indexOfChild(iface), -1);
    }
    // The named elements of the diagram and every control are still found, each
    // where its parent says.
    for (QObject *kept : QList<QObject *>{ui.Line2, ui.Line4, ui.Shape1, ui.bal1, ui.bal2,
                                          ui.Label1, ui.Option1, ui.Command1, ui.Pic1}) {
        QVERIFY2(inTree.contains(kept), kept->metaObject()->className());
        QAccessibleInterface *iface = spoken(kept);
        QCOMPARE(iface->parent()->child(iface->parent()->indexOfChild(iface)), iface);
    }
}

void TestAccessibility::tabReachesTheMarkers() {
    Form1 form;
    const MainWindowControls ui(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ui.Pic1->setFocus();
    for (QWidget *next :
         QList<QWidget *>{ui.Command1, ui.Command2, ui.Option1, ui.bal1, ui.bal2, ui.Pic1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.bal2);
    QVERIFY(spoken(ui.bal2)->state().focused);
}

void TestAccessibility::arrowKeys_data() {
    QTest::addColumn<int>("marker"); // 1 for bal1, 3 for bal2
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("key");
    QTest::addColumn<float>("expectedLeft");
    QTest::addColumn<float>("expectedTop");
    QTest::addColumn<int>("expectedValue");

    const float bal1Top = 2520;
    QTest::newRow("bal1 right from the start")
        << 1 << 7030.f << bal1Top << int(Qt::Key_Right) << 7104.f << bal1Top << 1;
    QTest::newRow("bal1 left from the start")
        << 1 << 7030.f << bal1Top << int(Qt::Key_Left) << 6956.f << bal1Top << -1;
    QTest::newRow("bal1 right at the end stays")
        << 1 << 8640.f << bal1Top << int(Qt::Key_Right) << 8640.f << bal1Top << 21;
    QTest::newRow("bal1 right near the end stops there")
        << 1 << 8600.f << bal1Top << int(Qt::Key_Right) << 8640.f << bal1Top << 21;
    QTest::newRow("bal1 left at the end stays")
        << 1 << 5360.f << bal1Top << int(Qt::Key_Left) << 5360.f << bal1Top << -23;
    QTest::newRow("bal1 up does nothing")
        << 1 << 7030.f << bal1Top << int(Qt::Key_Up) << 7030.f << bal1Top << 0;
    // bal2 runs down to the left: down and left raise its value.
    QTest::newRow("bal2 down from the start")
        << 3 << 7800.f << 1080.f << int(Qt::Key_Down) << 7761.36f << 1149.f << -20;
    QTest::newRow("bal2 left from the start")
        << 3 << 7800.f << 1080.f << int(Qt::Key_Left) << 7761.36f << 1149.f << -20;
    QTest::newRow("bal2 up at the upper end stays")
        << 3 << 7800.f << 1080.f << int(Qt::Key_Up) << 7800.f << 1080.f << -21;
    QTest::newRow("bal2 right at the upper end stays")
        << 3 << 7800.f << 1080.f << int(Qt::Key_Right) << 7800.f << 1080.f << -21;
    QTest::newRow("bal2 up from the middle")
        << 3 << 7080.f << 2366.f << int(Qt::Key_Up) << 7118.64f << 2297.f << -4;
    QTest::newRow("bal2 down past the lower end")
        << 3 << 6220.f << 3920.f << int(Qt::Key_Down) << 6200.f << 3960.f << 20;
    QTest::newRow("bal2 down at the lower end stays")
        << 3 << 6200.f << 3960.f << int(Qt::Key_Down) << 6200.f << 3960.f << 20;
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
    bal->setLeft(left);
    bal->setTop(top);
    QTest::keyClick(bal, Qt::Key(key));
    QCOMPARE(bal->left(), expectedLeft);
    QCOMPARE(bal->top(), expectedTop);
    // Read-out, tooltip and spoken value all follow at once.
    const QString text = QString::number(expectedValue);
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
    QCOMPARE(ui.bal1->left(), 7030.f + 5 * 74);
    QCOMPARE(ui.Label1->text(), QStringLiteral("5"));
    // Past the end it stops there, as a drag does.
    value->setCurrentValue(40);
    QCOMPARE(ui.bal1->left(), 8640.f);
    QAccessibleValueInterface *value2 = spoken(ui.bal2)->valueInterface();
    value2->setCurrentValue(100);
    QCOMPARE(ui.bal2->left(), 6200.f);
    QCOMPARE(ui.bal2->top(), 3960.f);
    QCOMPARE(value2->currentValue().toInt(), 20);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
