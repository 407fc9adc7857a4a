#include "axisdiagram.h"
#include "marker.h"
#include "markerdrag.h"
#include "recordingsurface.h"
#include "textlabel.h"

#include <QTest>

namespace {

constexpr Rgb green{0, 255, 0};
constexpr Rgb red{255, 0, 0};

// The diagram on a bare window, drawing on a recording surface.
struct Fixture {
    QWidget window;
    RecordingSurface surface;
    AxisDiagram diagram{&window, surface};

    Fixture() {
        window.resize(631, 389);
        diagram.initReadouts();
    }

    void place(Marker *m, float left, float top) {
        m->setLeft(left);
        m->setTop(top);
    }
};

} // namespace

class TestDiagram : public QObject {
    Q_OBJECT

private slots:
    void markerValues_data();
    void markerValues();
    void readoutsAtStart();
    void workedExampleBal2();
    void workedExampleBal1();
    void workedExampleLowerEndAndBack();
    void limits_data();
    void limits();
    void onlyTheLeftButtonAloneDrags();
    void markersIgnoreTheOtherAxis();
    void pointerShapeFollowsPressAndRelease();
    void constructionAtStartPositions();
    void constructionTwiceGivesOnePicture();
    void axisVectorOnlyWhenConstructed();
    void clearBringsMarkersBackUnchanged();
};

void TestDiagram::markerValues_data() {
    QTest::addColumn<bool>("isBal1");
    QTest::addColumn<float>("position");
    QTest::addColumn<int>("value");

    QTest::newRow("bal1 zero point") << true << 7020.0f << 0;
    QTest::newRow("bal1 start") << true << 7030.0f << 0;
    QTest::newRow("bal1 last of zero") << true << 7093.0f << 0;
    QTest::newRow("bal1 first of one") << true << 7094.0f << 1;
    QTest::newRow("bal1 just short of zero") << true << 7000.0f << -1;
    QTest::newRow("bal1 right limit") << true << 8640.0f << 21;
    QTest::newRow("bal1 left limit") << true << 5360.0f << -23;
    QTest::newRow("bal2 zero point") << false << 2520.0f << 0;
    QTest::newRow("bal2 just short of zero") << false << 2519.0f << -1;
    QTest::newRow("bal2 upper end") << false << 1080.0f << -21;
    QTest::newRow("bal2 lower end") << false << 3960.0f << 20;
    QTest::newRow("bal2 after 300 down") << false << 1380.0f << -17;
}

void TestDiagram::markerValues() {
    QFETCH(bool, isBal1);
    QFETCH(float, position);
    QFETCH(int, value);
    QCOMPARE(isBal1 ? bal1Value(position) : bal2Value(position), value);
    QCOMPARE(valueText(value), std::to_string(value));
}

void TestDiagram::readoutsAtStart() {
    Fixture f;
    QCOMPARE(f.diagram.Label1->text(), QStringLiteral("0"));
    QCOMPARE(f.diagram.Label2->text(), QStringLiteral("-21"));
    QVERIFY(f.diagram.bal1->toolTip().isEmpty());
    QVERIFY(f.diagram.bal2->toolTip().isEmpty());
    QCOMPARE(f.diagram.nach1, 0.0f);
    QCOMPARE(f.diagram.nach3, 0.0f);
    QCOMPARE(f.diagram.postroeno, 0);
    // The read-out sizes itself to its text.
    QCOMPARE(f.diagram.Label1->size(), f.diagram.Label1->sizeHint());
}

void TestDiagram::workedExampleBal2() {
    Fixture f;
    Marker *bal2 = f.diagram.bal2;
    emit bal2->mouseDown(1, 40, 80);
    QCOMPARE(f.diagram.nach3, 80.0f);

    emit bal2->mouseMove(1, 40, 380);
    QCOMPARE(f.diagram.Label2->text(), QStringLiteral("-21")); // from the top before the move
    QCOMPARE(bal2->top(), 1380.0f);
    QCOMPARE(bal2->left(), 7632.0f);

    emit bal2->mouseUp(1, 40, 380);
    QCOMPARE(f.diagram.Label2->text(), QStringLiteral("-21")); // a release does not refresh
    emit bal2->mouseMove(0, 40, 80);
    QCOMPARE(f.diagram.Label2->text(), QStringLiteral("-17"));
    QCOMPARE(bal2->toolTip(), QStringLiteral("-17"));
    QCOMPARE(bal2->top(), 1380.0f);
}

void TestDiagram::workedExampleBal1() {
    Fixture f;
    Marker *bal1 = f.diagram.bal1;
    emit bal1->mouseDown(1, 50, 20);
    QCOMPARE(f.diagram.nach1, 50.0f);

    emit bal1->mouseMove(1, 790, 20);
    QCOMPARE(bal1->left(), 7770.0f);
    QCOMPARE(f.diagram.Label1->text(), QStringLiteral("0"));
    emit bal1->mouseMove(1, 50, 20);
    QCOMPARE(f.diagram.Label1->text(), QStringLiteral("10"));
    QCOMPARE(bal1->toolTip(), QStringLiteral("10"));

    emit bal1->mouseMove(1, 2050, 20); // would bring it to 9770
    QCOMPARE(bal1->left(), 8640.0f);
    QCOMPARE(bal1->top(), 2520.0f);
    emit bal1->mouseMove(0, 50, 20);
    QCOMPARE(f.diagram.Label1->text(), QStringLiteral("21"));
}

void TestDiagram::workedExampleLowerEndAndBack() {
    Fixture f;
    Marker *bal2 = f.diagram.bal2;
    f.place(bal2, 6276.8f, 3800);
    emit bal2->mouseDown(1, 80, 80);
    emit bal2->mouseMove(1, 80, 380);
    QCOMPARE(bal2->top(), 3960.0f);
    QCOMPARE(bal2->left(), 6200.0f);
    emit bal2->mouseMove(0, 80, 80);
    QCOMPARE(f.diagram.Label2->text(), QStringLiteral("20"));

    // Back up, it runs 12.8 twips to the right of its first path...
    emit bal2->mouseMove(1, 80, 80 - 2880);
    QCOMPARE(bal2->top(), 1080.0f);
    QVERIFY(std::abs(bal2->left() - 7812.8f) < 0.01f);
    // ...until the upper end rule puts it back on the end.
    emit bal2->mouseMove(1, 80, 70);
    QCOMPARE(bal2->top(), 1080.0f);
    QCOMPARE(bal2->left(), 7800.0f);
}

void TestDiagram::limits_data() {
    QTest::addColumn<bool>("isBal1");
    QTest::addColumn<float>("startLeft");
    QTest::addColumn<float>("startTop");
    QTest::addColumn<float>("motion"); // pointer motion along the marker's own axis
    QTest::addColumn<float>("endLeft");
    QTest::addColumn<float>("endTop");

    QTest::newRow("bal1 past the right end")
        << true << 8600.0f << 2520.0f << 500.0f << 8640.0f << 2520.0f;
    QTest::newRow("bal1 past the left end")
        << true << 5400.0f << 2520.0f << -100.0f << 5360.0f << 2520.0f;
    QTest::newRow("bal1 exactly at the end")
        << true << 8600.0f << 2520.0f << 40.0f << 8640.0f << 2520.0f;
    QTest::newRow("bal2 past the upper end")
        << false << 7632.0f << 1380.0f << -1000.0f << 7800.0f << 1080.0f;
    QTest::newRow("bal2 past the lower end")
        << false << 6276.8f << 3800.0f << 1000.0f << 6200.0f << 3960.0f;
    // Top exactly at the upper end: strict comparison, the rule does not act.
    QTest::newRow("bal2 top equal to the end")
        << false << 7812.8f << 1090.0f << -10.0f << 7818.4f << 1080.0f;
    // Past the lower end but right of it: only one condition holds.
    QTest::newRow("bal2 below but right of the end")
        << false << 6300.0f << 3950.0f << 50.0f << 6272.0f << 4000.0f;
}

void TestDiagram::limits() {
    QFETCH(bool, isBal1);
    QFETCH(float, startLeft);
    QFETCH(float, startTop);
    QFETCH(float, motion);
    QFETCH(float, endLeft);
    QFETCH(float, endTop);

    Fixture f;
    Marker *m = isBal1 ? f.diagram.bal1 : f.diagram.bal2;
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

void TestDiagram::onlyTheLeftButtonAloneDrags() {
    Fixture f;
    Marker *bal1 = f.diagram.bal1;
    emit bal1->mouseDown(1, 50, 0);
    emit bal1->mouseDown(2, 120, 0); // a right press keeps the grab offset
    QCOMPARE(f.diagram.nach1, 50.0f);
    QCOMPARE(bal1->cursor().shape(), Qt::CrossCursor);

    emit bal1->mouseMove(1 | 2, 500, 0);
    emit bal1->mouseMove(2, 500, 0);
    emit bal1->mouseMove(4, 500, 0);
    QCOMPARE(bal1->left(), 7030.0f);
    QCOMPARE(bal1->toolTip(), QStringLiteral("0")); // but every move refreshes

    Marker *bal2 = f.diagram.bal2;
    emit bal2->mouseDown(4, 0, 99);
    QCOMPARE(f.diagram.nach3, 0.0f); // unset counts as 0
    emit bal2->mouseMove(1, 0, 100);
    QCOMPARE(bal2->top(), 1180.0f);
}

void TestDiagram::markersIgnoreTheOtherAxis() {
    Fixture f;
    emit f.diagram.bal2->mouseDown(1, 30, 80);
    emit f.diagram.bal2->mouseMove(1, 900, 80);
    QCOMPARE(f.diagram.bal2->left(), 7800.0f);
    QCOMPARE(f.diagram.bal2->top(), 1080.0f);

    emit f.diagram.bal1->mouseDown(1, 50, 30);
    emit f.diagram.bal1->mouseMove(1, 50, 900);
    QCOMPARE(f.diagram.bal1->left(), 7030.0f);
    QCOMPARE(f.diagram.bal1->top(), 2520.0f);
}

void TestDiagram::pointerShapeFollowsPressAndRelease() {
    Fixture f;
    for (Marker *m : {f.diagram.bal1, f.diagram.bal2}) {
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
    QCOMPARE(f.diagram.postroeno, 1);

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
    QVERIFY(f.diagram.bal1->isHidden());
    QVERIFY(f.diagram.bal2->isHidden());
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
    emit f.diagram.bal1->mouseDown(1, 50, 0);
    emit f.diagram.bal1->mouseMove(1, 790, 0);
    emit f.diagram.bal1->mouseMove(0, 50, 0);
    f.diagram.postroenie();
    f.surface.ops.clear();

    f.diagram.ochistit();
    QCOMPARE(f.diagram.postroeno, 0);
    QCOMPARE(f.surface.ops.size(), std::size_t(1));
    QCOMPARE(f.surface.ops[0].kind, Operation::Clear);
    QVERIFY(f.diagram.bal1->isVisible());
    QVERIFY(f.diagram.bal2->isVisible());
    QCOMPARE(f.diagram.bal1->left(), 7770.0f);
    QCOMPARE(f.diagram.Label1->text(), QStringLiteral("10"));
    QCOMPARE(f.diagram.bal1->toolTip(), QStringLiteral("10"));
    QCOMPARE(f.diagram.nach1, 50.0f);

    // Clear with nothing constructed changes nothing else either.
    f.diagram.ochistit();
    QCOMPARE(f.diagram.bal1->left(), 7770.0f);
    QVERIFY(f.diagram.bal2->isVisible());
}

QTEST_MAIN(TestDiagram)
#include "tst_diagram.moc"
