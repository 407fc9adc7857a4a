// SPDX-License-Identifier: GPL-3.0-or-later
#include "expectedlayout.h"
#include "form3.h"
#include "modal.h"
#include "numbertext.h"
#include "pixels.h"
#include "wholecharacters.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Every double has its own 17-digit text, so equal texts mean equal values.
QByteArray exact(double v) {
    // Qt compares doubles in QCOMPARE with a tolerance. Comparing these texts instead makes a
    // value that is off in its last bit fail.
    return QByteArray::number(v, 'g', 17);
}

// The panel's box of that name. A missing one fails the running test and
// hands back a stand-in of the panel's own, so that the test goes on to its
// end instead of crashing.
QLineEdit *box(const QWidget &panel, const char *name) {
    // The search goes by object name and through nested children, so the names used in the tests
    // must match those the panel gives its boxes.
    if (auto *found = panel.findChild<QLineEdit *>(QString::fromLatin1(name))) {
        return found;
    }
    // Unlike the QFAIL macro, this call records the failure without returning from the test. The
    // place reported is this helper, so the box's name in the message is what leads back to the
    // caller.
    QTest::qFail(qPrintable(QStringLiteral("the panel has no box \"%1\"").arg(name)), __FILE__,
                 __LINE__);
    // The parent argument needs a non-const widget, hence the cast. The panel then owns the new
    // edit and deletes it with its other children.
    auto *standIn = new QLineEdit(const_cast<QWidget *>(&panel));
    standIn->setObjectName(QStringLiteral("stand-in for ") + QString::fromLatin1(name));
    return standIn;
}

// Takes names put together at run time, such as "r" + n in sums(). The temporary lives until the
// full call ends, so the pointer stays valid during the lookup.
QLineEdit *box(const QWidget &panel, const QByteArray &name) {
    return box(panel, name.constData());
}

// Replaces a box's text by keys, as the student would: Ctrl+A, then the
// characters (or Delete for an empty text).
void type(QLineEdit *edit, const QString &text) {
    // The selection made by Ctrl+A is replaced by the first character, and the later ones are
    // added one at a time. The panel therefore sees a change per key: "1E400" passes through "1",
    // "1E", "1E4" and "1E40" before it is whole. Tests of overflow rely on these steps.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text has no first key that could replace the selection, so Delete has to remove it.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    for (const QChar c : text) {
        // The char form of keyClick knows the keys of ASCII characters. Others need the key code
        // and the text given separately.
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else { // Qt's key code of a letter is its capital's code point
            // For "м", U+043C, this sends key 0x41C with the text "м", the same pair that the
            // Russian rows of altWithALetterTypesNothing_data() use.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
}

// Qt's own default length limit of a line edit.
constexpr int maxText = 32767;

// The six inputs stand first, then the two results. A result is r - q - s of the boxes with the
// same digit: otkl1 belongs to q1, r1 and s1, otkl3 to q3, r3 and s3.
const char *const allBoxes[] = {"q1", "r1", "s1", "q3", "r3", "s3", "otkl1", "otkl3"};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the test
// it is named after. Tests that need the panel build their own Form3, so box contents do not pass
// from one to the next. What they do share is the process: the default QLocale, the clipboard, the
// C locale and the environment, which therefore have to be put back.
class TestCalc : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before a test function, and again before each further row of its data.
    void init();
    void cleanup();

    // The reader's and writer's own tables are in tests/numbertext, run on
    // every platform; here, what the panel's surroundings do to them.
    void readingIgnoresTheCLocale();

    void window();
    void controls_data();
    void controls();
    void line();
    void opensWithZeroAndFocusOnQ1();
    void focusOrder();
    void boxesStopAtTheToolkitLimit();
    void pasteOfAMegabyteKeepsTheFirstCharacters();
    void cutKeepsWholeCharacters_data();
    void cutKeepsWholeCharacters();
    void readingNearTheLimit_data();
    void readingNearTheLimit();
    void resultBoxesAreLockedButSelectable();
    void sums_data();
    void sums();
    void russianSeparator();
    void separatorOfTheRegionalSettings_data();
    void separatorOfTheRegionalSettings();
    void typingAfterTheZero();
    void overflowKeepsTheResultAndTheOtherLeadRuns();
    void changeInOneLeadRewritesTheOther();
    void pasteAndCut();
    void modalShowingStartsAfreshEachTime();
    void cursorStaysBesideItsCharacters_data();
    void cursorStaysBesideItsCharacters();
    void resultThatDoesNotFitShowsItsBeginning();
    void altWithALetterTypesNothing_data();
    void altWithALetterTypesNothing();
};

// Results are checked with "." unless a test asks for Russian settings.
void TestCalc::init() {
    // A test that wants another separator sets its locale after this and before it builds its
    // panel, as russianSeparator() does.
    QLocale::setDefault(QLocale::c());
}

void TestCalc::cleanup() {
    // Cleanup runs even when a check has ended the test early, so a failure under Russian settings
    // does not spread to the tests that follow. A reset at the end of the test itself would be
    // skipped by the early return.
    QLocale::setDefault(QLocale::c());
    QApplication::clipboard()->clear();
}

void TestCalc::readingIgnoresTheCLocale() {
    // QApplication has run setlocale(LC_ALL, ""); under Russian settings
    // strtod then stops at the point. Take ru_RU.UTF-8 if the system has it,
    // else make a comma locale of our own with localedef.
    const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
    // An unset variable and an empty one both read as an empty array. The flag beside it tells
    // them apart, so that the restore below knows whether to set the variable or to remove it.
    const QByteArray locpath = qgetenv("LOCPATH");
    const bool hadLocpath = qEnvironmentVariableIsSet("LOCPATH");
    QTemporaryDir dir;
    // On failure setlocale returns null and leaves the current locale as it was, so the second
    // attempt starts from an unchanged state.
    bool set = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    if (!set && dir.isValid()) {
        QFile source(dir.filePath("numeric"));
        // A failure here returns at once. That is harmless at this point, since neither the locale
        // nor LOCPATH has been changed yet.
        QVERIFY(source.open(QIODevice::WriteOnly));
        // Numbers are the one category defined, and they are copied from the ru_RU source. The
        // attempt thus depends on the locale sources being installed, not on a compiled
        // ru_RU.UTF-8.
        source.write("LC_NUMERIC\ncopy \"ru_RU\"\nEND LC_NUMERIC\n");
        source.close();
        QProcess localedef;
        // The option -c has the output written despite warnings. The result lands in a
        // subdirectory named "comma", and that directory name is the locale name that setlocale is
        // given below.
        localedef.start("localedef",
                        {"-c", "-i", source.fileName(), "-f", "UTF-8", dir.filePath("comma")});
        localedef.waitForFinished(); // exits 1 for the categories left out
        // The C library looks for locales in this directory when LOCPATH is set. It is set after
        // localedef has finished, so that the tool itself runs in the ordinary environment.
        qputenv("LOCPATH", QFile::encodeName(dir.path()));
        // This decides whether the attempt worked, not the exit status of localedef. If the tool
        // could not be started, the locale is not found and the test is skipped.
        set = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    }
    // The three results are taken while the comma locale is in force and checked after it has been
    // undone. A failing check returns from the function, so checking here would leave the locale
    // and LOCPATH changed for the tests that follow.
    const double viaStrtod = std::strtod("6.5", nullptr);
    const std::optional<double> read = readNumber("6.5");
    const std::string written = writeNumber(6.5, '.');
    if (hadLocpath) {
        qputenv("LOCPATH", locpath);
    } else {
        qunsetenv("LOCPATH");
    }
    // The name was copied into a QByteArray because a later setlocale call may overwrite the
    // string that the earlier one returned.
    std::setlocale(LC_NUMERIC, previous.constData());
    // The skip also returns, so it too waits until the environment and the locale are restored.
    if (!set) {
        QSKIP("no C locale with a decimal comma (needs ru_RU.UTF-8 or localedef and locales)");
    }

    // With a decimal comma strtod reads the 6 and stops at the point. Getting 6.0 proves that the
    // locale was active; without that, the checks below would pass and show nothing.
    QCOMPARE(viaStrtod, 6.0); // the trap is set
    QVERIFY(read);
    QCOMPARE(exact(*read), exact(6.5));
    QCOMPARE(written, std::string("6.5"));
}

void TestCalc::window() {
    Form3 panel;
    QCOMPARE(panel.objectName(), QStringLiteral("Form3"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("Расчетная часть"));

    const Qt::WindowFlags flags = panel.windowFlags();
    QCOMPARE(panel.windowType(), Qt::Tool); // small title bar, no task-bar entry
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    // 2910 × 2745 twips at 15 twips a pixel, fixed.
    const std::vector<int> size = expectedLayout::numbers("panel.size");
    // Checked before the elements are used, so that a wrong count ends the test instead of reading
    // past the vector. By the twips above the two numbers come to 2910 / 15 = 194 and 2745 / 15 =
    // 183.
    QCOMPARE(size.size(), std::size_t(2));
    const QSize fixed(size[0], size[1]);
    QCOMPARE(panel.size(), fixed);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(panel.minimumSize(), fixed);
    QCOMPARE(panel.maximumSize(), fixed);
    QVERIFY(!panel.isSizeGripEnabled());

    // The window's own colour, which the toolkit takes as button face.
    QCOMPARE(panel.backgroundRole(), QPalette::Window);
    panel.show();
    // Showing a widget polishes it, and a style may change the palette then, so the colour is
    // compared after show().
    QCOMPARE(panel.palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Window));
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QImage shot = panel.grab().toImage();
    // The point lies in the middle, two rows down. The topmost controls start at row 8, so this is
    // bare window, and the pixel shows what was painted rather than what the palette says.
    QCOMPARE(shot.pixelColor(shot.width() / 2, 2), panel.palette().color(QPalette::Window));
}

void TestCalc::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // logical pixels; a label's size is its text's

    // The zero width and height of the label rows are not compared: for a label, controls() looks
    // at the top left corner and then returns.
    QTest::newRow("Label4") << "Label4" << QRect(51, 8, 0, 0);
    QTest::newRow("Label5") << "Label5" << QRect(144, 8, 0, 0);
    QTest::newRow("Label1") << "Label1" << QRect(8, 32, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(8, 72, 0, 0);
    QTest::newRow("Label3") << "Label3" << QRect(8, 104, 0, 0);
    QTest::newRow("q1") << "q1" << expectedLayout::rect("panel.box.q1");
    QTest::newRow("r1") << "r1" << expectedLayout::rect("panel.box.r1");
    QTest::newRow("s1") << "s1" << expectedLayout::rect("panel.box.s1");
    QTest::newRow("q3") << "q3" << expectedLayout::rect("panel.box.q3");
    QTest::newRow("r3") << "r3" << expectedLayout::rect("panel.box.r3");
    QTest::newRow("s3") << "s3" << expectedLayout::rect("panel.box.s3");
    // From the twips given in line(): 240 / 15 = 16, 2160 / 15 = 144, and a length of (2640 - 240)
    // / 15 = 160.
    QTest::newRow("Line1") << "Line1" << QRect(16, 144, 160, 1);
    QTest::newRow("otkl1") << "otkl1" << expectedLayout::rect("panel.box.otkl1");
    QTest::newRow("otkl3") << "otkl3" << expectedLayout::rect("panel.box.otkl3");
}

void TestCalc::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    Form3 panel;
    panel.show();
    auto *widget = panel.findChild<QWidget *>(name);
    QVERIFY(widget);
    // Geometry is relative to the parent. The rectangles in the table hold as panel coordinates
    // because the control is a direct child.
    QCOMPARE(widget->parentWidget(), &panel);

    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const QString texts[] = {"q", "R", "s", "I", "III"};
        // The last character of the name picks the text: Label1 gives index 0 and "q", Label5
        // gives index 4 and "III". A label whose name does not end in 1 to 5 would read outside
        // the array.
        QCOMPARE(label->text(), texts[name.back().digitValue() - 1]);
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->size(), label->sizeHint()); // sized to its text
        QVERIFY(label->width() > 0 && label->height() > 0);
        // QFont reports the family that was asked for, not the one the system substitutes, so this
        // holds on machines without that font.
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(label->font().pointSizeF(), 13.5);
        QVERIFY(label->font().bold());
        QVERIFY(label->autoFillBackground()); // opaque
        QCOMPARE(label->backgroundRole(), QPalette::Window);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        return;
    }
    QCOMPARE(widget->geometry(), geometry);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QCOMPARE(edit->font(), QApplication::font(edit));
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        // Covers both directions: the two otkl boxes must be read-only, and the six inputs must
        // not be.
        QCOMPARE(edit->isReadOnly(), name.startsWith(QLatin1String("otkl")));
        // This holds for the result boxes as well. They stay in the Tab order so that their text
        // can be selected and copied.
        QVERIFY(edit->focusPolicy() & Qt::TabFocus);
        QVERIFY(edit->focusPolicy() & Qt::ClickFocus);
        // The inputs fall through to an empty string, so the row also fails if an input has a tip.
        const QString tip = name == QLatin1String("otkl1") ? "Отклонение I отведения"
                            : name == QLatin1String("otkl3") ? "Отклонение III отведения"
                                                             : QString();
        QCOMPARE(edit->toolTip(), tip);
    } else {
        // The labels have returned and the boxes are line edits, which leaves Line1. Mouse events
        // pass through it to the panel.
        QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents)); // the line
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }
}

void TestCalc::line() {
    Form3 panel;
    panel.show();
    const QImage shot = panel.grab().toImage();
    const auto at = [&](int x, int y) { return colourAt(shot, QPoint(x, y)); };
    const QColor ink = panel.palette().color(QPalette::WindowText);
    const QColor face = panel.palette().color(QPalette::Window);
    // From (240, 2160) to (2640, 2160) twips: pixels 16 to 175 of row 144.
    for (int x : {16, 96, 175}) {
        // The rows directly above and below must show the window's colour, which holds the line to
        // a thickness of one pixel at both ends and in the middle.
        QCOMPARE(at(x, 144), ink);
        QCOMPARE(at(x, 143), face);
        QCOMPARE(at(x, 145), face);
    }
    // These are the first columns outside the line. It starts at 16 and is 160 wide, so 16 + 160 =
    // 176 is already past its end.
    QCOMPARE(at(15, 144), face);
    QCOMPARE(at(176, 144), face);
}

void TestCalc::opensWithZeroAndFocusOnQ1() {
    Form3 panel;
    for (const char *name : allBoxes) {
        // Checked before show() and again after it, so that both building the panel and opening it
        // are covered.
        QCOMPARE(box(panel, name)->text(), QStringLiteral("0"));
    }
    panel.show();
    // There is no focus widget to ask for until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QCOMPARE(QApplication::focusWidget(), box(panel, "q1"));
    for (const char *name : allBoxes) {
        QCOMPARE(box(panel, name)->text(), QStringLiteral("0"));
    }
}

void TestCalc::focusOrder() {
    Form3 panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));

    QStringList forward;
    // Eight presses for eight boxes: the last one has to come back to q1, which shows that the
    // order is a closed ring. The backward walk can then start from q1 as well.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, QStringList({"r1", "s1", "q3", "r3", "s3", "otkl1", "otkl3", "q1"}));

    QStringList backward;
    for (int i = 0; i < 8; ++i) {
        // Qt reports Shift+Tab as the separate key Backtab with Shift held, so a plain Tab with
        // the modifier would not be the same event.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(backward, QStringList({"otkl3", "otkl1", "s3", "r3", "q3", "s1", "r1", "q1"}));
}

void TestCalc::boxesStopAtTheToolkitLimit() {
    Form3 panel;
    for (const char *name : allBoxes) {
        // One unit past the limit, which shows where the character there ends.
        QCOMPARE(box(panel, name)->maxLength(), maxText + 1);
    }
}

// The kept characters read 12; the whole text would read 125.
void TestCalc::pasteOfAMegabyteKeepsTheFirstCharacters() {
    Form3 panel;
    panel.show();
    QLineEdit *q1 = box(panel, "q1");
    // The length is 1 + 32765 + 1 = 32767, so the "2" is the last unit that may stay.
    QString text = QStringLiteral("1") + QString(maxText - 2, ' ') + QStringLiteral("2");
    // The "5" becomes unit 32768, the first one over the limit. The size on the right is taken
    // before the append, so it is still 32767 and the total comes to exactly 1024 * 1024.
    text += QStringLiteral("5") + QString(1024 * 1024 - text.size() - 1, ' ');
    QCOMPARE(text.size(), 1024 * 1024);
    QApplication::clipboard()->setText(text);
    q1->setFocus();
    QTest::keyClick(q1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(q1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(q1->text().size(), maxText);
    QCOMPARE(q1->text(), text.left(maxText));
    // Blanks inside a number are skipped, so q1 reads 12, and 0 - 12 - 0 gives -12. A cut one unit
    // too early would give -1.
    QCOMPARE(box(panel, "otkl1")->text(), QStringLiteral("-12"));
}

// The cut at the limit keeps whole characters as a reader sees them, and
// takes only from what was pasted. A character outside the basic plane takes
// two UTF-16 units: one that does not fit whole goes rather than keep half of
// it. A letter and the accents over it are one character: they stay or go
// together.
void TestCalc::cutKeepsWholeCharacters_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    const QString smile = QStringLiteral("\U0001F600");
    // A smile takes two units, so n of them are 2n long, and the 20,000 below make 40,000 units,
    // more than an empty box can hold.
    const auto smiles = [&](int n) { return smile.repeated(n); };
    // 20,000 of them pasted; the room left decides where the cut falls.
    const QString flood = smiles(20000);
    // The room is 32767 units, an odd number. 16383 smiles fill 32766 of them, and the unit left
    // over could hold half a smile, so it stays empty.
    QTest::newRow("odd room: the last smile goes")
        << QString() << 0 << flood << smiles(16383) << 32766;
    // The "5" behind the cursor takes one unit and leaves 32766, which is exactly 16383 smiles.
    // The box ends up full and the "5" survives.
    QTest::newRow("even room: all smiles that fit stay")
        << QStringLiteral("5") << 0 << flood << smiles(16383) + QStringLiteral("5") << 32766;
    // Two units are taken, so 32765 are free and 16382 smiles use 32764 of them. The cursor ends
    // behind the last smile: 1 + 32764 = 32765.
    QTest::newRow("smiles cut in the middle of the text")
        << QStringLiteral("56") << 1 << flood
        << QStringLiteral("5") + smiles(16382) + QStringLiteral("6") << 32765;

    // A combining accent is a unit of its own, so "e" with it counts as two units but one
    // character.
    const QString acute = QStringLiteral("\u0301");
    const QString ones(maxText - 1, '1');
    // The "e" is unit 32767 and would fit, but its accent is unit 32768. Both go, and 32766 ones
    // remain.
    QTest::newRow("accent past the limit: the letter goes too")
        << QString() << 0 << QString(maxText - 1, '1') + "e" + acute + "9" << ones << maxText - 1;
    // Here 32765 + 2 = 32767, so the accented letter just fits and the "9" is what gets cut.
    QTest::newRow("letter and accent fit exactly")
        << QString() << 0 << QString(maxText - 2, '1') + "e" + acute + "9"
        << QString(maxText - 2, '1') + "e" + acute << maxText;
    // The letter and the first accent reach unit 32767 and the second accent is one over. The
    // three form one character, so three units are dropped for the sake of one.
    QTest::newRow("two accents, the second past the limit")
        << QString() << 0 << QString(maxText - 2, '1') + "e" + acute + QStringLiteral("\u0302")
        << QString(maxText - 2, '1') << maxText - 2;
    // The room is 32765 and the pasted text has 32764 + 2 = 32766 units. Dropping the accented
    // letter leaves 32764 ones, and the cursor stands at 1 + 32764 = 32765.
    QTest::newRow("accented letter pasted inside a text")
        << QStringLiteral("56") << 1 << QString(maxText - 3, '1') + "e" + acute
        << QStringLiteral("5") + QString(maxText - 3, '1') + QStringLiteral("6") << maxText - 2;
    // The accent would join the "2" before it into one character that does not fit. The "2" was
    // there before the paste, so the accent alone is dropped and the box is unchanged.
    QTest::newRow("an accent alone into a full box")
        << ones + QStringLiteral("2") << maxText << acute << ones + QStringLiteral("2") << maxText;
    QTest::newRow("an accent alone at the start of a full box")
        << ones + QStringLiteral("2") << 0 << acute << ones + QStringLiteral("2") << 0;
}

void TestCalc::cutKeepsWholeCharacters() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    Form3 panel;
    panel.show();
    QLineEdit *q1 = box(panel, "q1");
    q1->setText(before);
    q1->setFocus();
    // Must come after setText(), which moves the cursor to the end of the text.
    q1->setCursorPosition(cursor);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(q1, Qt::Key_V, Qt::ControlModifier);
    // With sizes compared first, a wrong cut is reported as two numbers instead of two texts of
    // some 32,000 characters.
    QCOMPARE(q1->text().size(), expected.size());
    QCOMPARE(q1->text(), expected);
    QCOMPARE(q1->cursorPosition(), expectedCursor);
}

// Texts up to the limit read as they always have; a longer one is cut to it.
void TestCalc::readingNearTheLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("sum");
    const QString blanks(32000, ' ');
    QTest::newRow("number, then 32,000 blanks") << QStringLiteral("7") + blanks << 32001 << "7";
    // The sign, digits, point and exponent make six units, hence 32006. The blanks in front are
    // skipped and -2.5E3 is written out as -2500.
    QTest::newRow("32,000 blanks, then a number")
        << blanks + QStringLiteral("-2.5E3") << 32006 << "-2500";
    QTest::newRow("blanks inside a number")
        << QStringLiteral("1") + blanks + QStringLiteral("5") << 32002 << "15";
    QTest::newRow("exactly at the limit")
        << QString(maxText - 1, '0') + QStringLiteral("9") << maxText << "9";
    QTest::newRow("last digit at the limit, then blanks")
        << QString(maxText - 1, ' ') + QStringLiteral("8") + QString(100, ' ') << maxText << "8";
    // The "9" is unit 32768 and is cut off. What is left is 32767 zeros, so the sum shows that the
    // number read is that of the kept text.
    QTest::newRow("one past the limit")
        << QString(maxText, '0') + QStringLiteral("9") << maxText << "0";
    // "3E", 32764 blanks and the "1" fill 32767 units, and the "2" is cut. The exponent is
    // therefore 1 and the sum 30, where the whole text would have given 3E12.
    QTest::newRow("exponent cut at the limit") << QStringLiteral("3E") + QString(maxText - 3, ' ') +
                                                      QStringLiteral("1") + QStringLiteral("2")
                                               << maxText << "30";
}

void TestCalc::readingNearTheLimit() {
    QFETCH(QString, text);
    QFETCH(int, kept);
    QFETCH(QString, sum);
    Form3 panel;
    QLineEdit *r1 = box(panel, "r1");
    r1->selectAll();
    // Inserting over the selection replaces the opening "0" in one step, without the intermediate
    // sums that typing would produce. With q1 and s1 still at 0, otkl1 shows r1 itself.
    r1->insert(text);
    QCOMPARE(r1->text().size(), kept);
    QCOMPARE(r1->text(), text.left(kept));
    QCOMPARE(box(panel, "otkl1")->text(), sum);
}

void TestCalc::resultBoxesAreLockedButSelectable() {
    Form3 panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    // Gives the two results different texts, 6.5 and 0, so the loop below meets a computed value
    // as well as the opening one.
    type(box(panel, "r1"), "6.5");

    for (const char *name : {"otkl1", "otkl3"}) {
        QLineEdit *result = box(panel, name);
        const QString before = result->text();
        result->setFocus();
        QCOMPARE(QApplication::focusWidget(), result);

        QTest::keyClicks(result, "12");
        QTest::keyClick(result, Qt::Key_Backspace);
        // Backspace has just been tried. Home puts the caret before the first character, so that
        // Delete has something it could remove.
        QTest::keyClick(result, Qt::Key_Home);
        QTest::keyClick(result, Qt::Key_Delete);
        QCOMPARE(result->text(), before);

        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(result->selectedText(), before);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), before);

        // The whole text is still selected here. A paste that worked would turn the box into "99",
        // and a cut that worked would empty it and put its text on the clipboard, so the "99"
        // found there afterwards shows that the cut did nothing.
        QApplication::clipboard()->setText("99");
        QTest::keyClick(result, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(result->text(), before);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99"));
    }
    QCOMPARE(box(panel, "otkl1")->text(), QStringLiteral("6.5"));
}

void TestCalc::sums_data() {
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("sum");

    QTest::newRow("10 - 1.5 - 2") << "10"
                                  << "1.5"
                                  << "2"
                                  << "6.5";
    // Reading stops at the comma, so q counts as 1 and the sum is 10 - 1 - 2 = 7.
    QTest::newRow("q typed 1,5") << "10"
                                 << "1,5"
                                 << "2"
                                 << "7";
    // 0.1 and 1.2 have no exact double, so the difference can be off in its last binary digits.
    // The text must show the rounded decimal result and not that error.
    QTest::newRow("1.2 - 0.1 - 0.1") << "1.2"
                                     << "0.1"
                                     << "0.1"
                                     << "1";
    QTest::newRow("5.3 - 1.1 - 2.1") << "5.3"
                                     << "1.1"
                                     << "2.1"
                                     << "2.1";
    QTest::newRow("negative amplitude") << "4"
                                        << "0"
                                        << "-3"
                                        << "7";
    QTest::newRow("negative sum") << "1"
                                  << "2.5"
                                  << "3"
                                  << "-4.5";
    // An empty box counts as 0.
    QTest::newRow("empty boxes") << ""
                                 << ""
                                 << ""
                                 << "0";
    // A text that does not begin with a number counts as 0, so this is 0 - 5 - 0.
    QTest::newRow("letters") << "abc"
                             << "5"
                             << "x"
                             << "-5";
    // r stops at the letters and gives 12, q skips the blank and gives 12, s stops at the second
    // point and gives 3.5. The sum is 12 - 12 - 3.5 = -3.5.
    QTest::newRow("units") << QStringLiteral("12 мм") << "1 2"
                           << "3.5.1"
                           << "-3.5";
    // &HFF is 255, &o17 is 15, and D marks an exponent as E does, so 1D1 is 10. That makes 255 -
    // 15 - 10 = 230.
    QTest::newRow("hex and octal") << "&HFF"
                                   << "&o17"
                                   << "1D1"
                                   << "230";
    // From this size on the exponent form is expected, with an explicit plus sign. The next row
    // expects at least two exponent digits.
    QTest::newRow("large") << "1E15"
                           << "0"
                           << "0"
                           << "1E+15";
    QTest::newRow("small") << ".00001"
                           << "0"
                           << "0"
                           << "1E-05";
    // The difference overflows: the result keeps what the last good step wrote
    // (q was "-1.7E30" one key before).
    QTest::newRow("difference overflows") << "1.7E308"
                                          << "-1.7E308"
                                          << "0"
                                          << "1.7E+308";
}

void TestCalc::sums() {
    QFETCH(QString, r);
    QFETCH(QString, q);
    QFETCH(QString, s);
    QFETCH(QString, sum);

    Form3 panel;
    panel.show();
    for (const char *lead : {"1", "3"}) {
        const QByteArray n(lead);
        // r is typed first, which the overflow row needs: otkl shows 1.7E+308 before q grows. With
        // q at -1.7E30 the sum still rounds to the same text, and the final 8 takes it to 3.4E308,
        // beyond the largest double. During the second pass lead 1 is still overflowing, and lead
        // 3 must come out right regardless.
        type(box(panel, "r" + n), r);
        type(box(panel, "q" + n), q);
        type(box(panel, "s" + n), s);
        QCOMPARE(box(panel, "otkl" + n)->text(), sum);
    }
}

void TestCalc::russianSeparator() {
    // Set before the panel exists, so that the opening zeros are covered too. cleanup() puts the
    // locale back.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Form3 panel;
    panel.show();
    QCOMPARE(box(panel, "otkl1")->text(), QStringLiteral("0"));
    type(box(panel, "r1"), "10");
    type(box(panel, "q1"), "1.5");
    type(box(panel, "s1"), "2");
    // The setting affects writing and not reading: q1 was typed with a point and the result
    // appears with a comma.
    QCOMPARE(box(panel, "otkl1")->text(), QStringLiteral("6,5"));
    type(box(panel, "q1"), "1,5"); // the comma still ends the reading
    QCOMPARE(box(panel, "otkl1")->text(), QStringLiteral("7"));
    type(box(panel, "r3"), "12345.5");
    QCOMPARE(box(panel, "otkl3")->text(), QStringLiteral("12345,5")); // no grouping
    type(box(panel, "r3"), "1.5E-5");
    QCOMPARE(box(panel, "otkl3")->text(), QStringLiteral("1,5E-05"));
}

// The sums take the regional settings' decimal separator, whatever it is:
// one outside ASCII is a character of the text like any other.
void TestCalc::separatorOfTheRegionalSettings_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");

    QTest::newRow("C") << QLocale::c() << ".";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << ",";
    QTest::newRow("Arabic (Egypt)") << QLocale(QLocale::Arabic, QLocale::Egypt)
                                    << QStringLiteral("\u066B"); // ARABIC DECIMAL SEPARATOR
}

void TestCalc::separatorOfTheRegionalSettings() {
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(locale);

    Form3 panel;
    panel.show();
    // The digits stay those typed, and typing takes only the point.
    const std::pair<const char *, QString> cases[] = {
        {"6.5", "6" + separator + "5"},
        {"-2.5", "-2" + separator + "5"},
        {"6", "6"},
        {"12345.25", "12345" + separator + "25"}, // no grouping
        {"1.5E-5", "1" + separator + "5E-05"},
        {"1.5E20", "1" + separator + "5E+20"},
        {"6,5", "6"},
    };
    // q and s stay at 0, so the result is the typed number itself, read with a point and written
    // with the locale's separator.
    for (const auto &[typed, shown] : cases) {
        for (const char *lead : {"1", "3"}) {
            const QByteArray n(lead);
            type(box(panel, "r" + n), QString::fromLatin1(typed));
            // One row covers seven texts in two leads, so the message has to say which combination
            // failed.
            QVERIFY2(box(panel, "otkl" + n)->text() == shown,
                     qPrintable(QStringLiteral("%1 in r%2 gave %3, not %4")
                                    .arg(QString::fromLatin1(typed), QString::fromLatin1(lead),
                                         box(panel, "otkl" + n)->text(), shown)));
        }
    }
}

void TestCalc::typingAfterTheZero() {
    Form3 panel;
    panel.show();
    QLineEdit *r1 = box(panel, "r1");
    r1->setFocus();
    // End also drops a selection if there is one, so the key adds to the opening "0" instead of
    // replacing it.
    QTest::keyClick(r1, Qt::Key_End);
    QTest::keyClick(r1, Qt::Key_5);
    QCOMPARE(r1->text(), QStringLiteral("05"));
    QCOMPARE(box(panel, "otkl1")->text(), QStringLiteral("5"));
}

void TestCalc::overflowKeepsTheResultAndTheOtherLeadRuns() {
    Form3 panel;
    panel.show();
    QLineEdit *otkl1 = box(panel, "otkl1");
    QLineEdit *otkl3 = box(panel, "otkl3");

    // Typed key by key, the last good text is that of "1E40".
    type(box(panel, "r3"), "1E400");
    QCOMPARE(otkl3->text(), QStringLiteral("1E+40"));
    // r3 still holds 1E400 here, so lead 3 fails on this change as well. Lead 1 must nevertheless
    // be rewritten: 0 - 2 - 0 = -2.
    type(box(panel, "q1"), "2");
    QCOMPARE(otkl1->text(), QStringLiteral("-2"));
    QCOMPARE(otkl3->text(), QStringLiteral("1E+40"));

    // Pasted in one change over "4".
    type(box(panel, "r3"), "4");
    QCOMPARE(otkl3->text(), QStringLiteral("4"));
    QApplication::clipboard()->setText("1E400");
    QTest::keyClick(box(panel, "r3"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(panel, "r3"), Qt::Key_V, Qt::ControlModifier);
    // The input keeps what was pasted. An unreadable size holds back the result and not the text.
    QCOMPARE(box(panel, "r3")->text(), QStringLiteral("1E400"));
    QCOMPARE(otkl3->text(), QStringLiteral("4"));

    // An overflow in q or s fails the step just the same.
    type(box(panel, "q3"), "-1D400");
    QCOMPARE(otkl3->text(), QStringLiteral("4"));
    // r3 is readable again, but q3 still overflows, so otkl3 keeps the 4 from the last sum that
    // worked.
    type(box(panel, "r3"), "1");
    type(box(panel, "s1"), "1");
    QCOMPARE(otkl1->text(), QStringLiteral("-3"));
    QCOMPARE(otkl3->text(), QStringLiteral("4"));
    type(box(panel, "q3"), "");
    // An emptied q3 counts as 0, and with that the lead recovers: 1 - 0 - 0 = 1.
    QCOMPARE(otkl3->text(), QStringLiteral("1"));
}

void TestCalc::changeInOneLeadRewritesTheOther() {
    Form3 panel;
    panel.show();
    type(box(panel, "r1"), "3");
    QLineEdit *otkl1 = box(panel, "otkl1");
    QLineEdit *otkl3 = box(panel, "otkl3");
    QCOMPARE(otkl1->text(), QStringLiteral("3"));
    QCOMPARE(otkl3->text(), QStringLiteral("0"));

    // Writes a wrong text past the panel's own sums. When a change in lead 3 brings back the 3,
    // lead 1 must have been computed and written again, too.
    otkl1->setText("stale");
    type(box(panel, "q3"), "1");
    QCOMPARE(otkl1->text(), QStringLiteral("3"));
    QCOMPARE(otkl3->text(), QStringLiteral("-1"));

    otkl3->setText("stale");
    type(box(panel, "s1"), "1");
    // Lead 1 is now 3 - 0 - 1 = 2, and the stale text in lead 3 has given way to 0 - 1 - 0 = -1.
    QCOMPARE(otkl1->text(), QStringLiteral("2"));
    QCOMPARE(otkl3->text(), QStringLiteral("-1"));

    // A change of a result box runs nothing.
    otkl1->setText("7");
    // If the change of otkl1 had started the sums, the 7 would have been replaced by 2.
    QCOMPARE(otkl3->text(), QStringLiteral("-1"));
    QCOMPARE(otkl1->text(), QStringLiteral("7"));
}

void TestCalc::pasteAndCut() {
    Form3 panel;
    panel.show();
    QLineEdit *r1 = box(panel, "r1");
    QLineEdit *otkl1 = box(panel, "otkl1");
    // The spy starts after the panel is built, so setting the opening "0" is not counted.
    QSignalSpy changes(r1, &QLineEdit::textChanged);

    QApplication::clipboard()->setText("10");
    r1->setFocus();
    QTest::keyClick(r1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(r1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(changes.count(), 1); // one change for the paste over the selection
    QCOMPARE(otkl1->text(), QStringLiteral("10"));

    QTest::keyClick(r1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(r1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(r1->text(), QString());
    QCOMPARE(otkl1->text(), QStringLiteral("0"));

    // Copy a result and paste it into an input.
    type(box(panel, "q1"), "-2.5");
    // r1 was emptied by the cut and counts as 0, so the sum is 0 - (-2.5) - 0 = 2.5.
    QCOMPARE(otkl1->text(), QStringLiteral("2.5"));
    otkl1->setFocus();
    QTest::keyClick(otkl1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(otkl1, Qt::Key_C, Qt::ControlModifier);
    QLineEdit *r3 = box(panel, "r3");
    r3->setFocus();
    QTest::keyClick(r3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(r3, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box(panel, "otkl3")->text(), QStringLiteral("2.5"));
}

void TestCalc::modalShowingStartsAfreshEachTime() {
    // The main window's way: Form3 panel(this); panel.exec();
    QWidget owner;
    owner.setGeometry(50, 40, 300, 220); // well inside the screen, which the panel must not leave
    auto *button = new QPushButton("owner", &owner);
    button->setGeometry(10, 10, 100, 30);
    QSignalSpy ownerClicks(button, &QPushButton::clicked);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner)); // as when its menu is used

    // Collects what the callback sees while the panel is open, for checking after it has closed. A
    // failed check inside the callback returns from the callback alone; the fields then keep their
    // false values and the checks at the end fail as well.
    struct Seen {
        bool modal = false;
        bool centred = false;
        bool escapeKeptIt = false;
        QStringList texts;
        QString sum;
        bool focusOnQ1 = false;
    };
    Seen seen[2];

    // The first round leaves 10 and 4 in the boxes, so the second shows whether anything typed
    // outlives the panel.
    for (Seen &s : seen) {
        // The panel lives on the stack with the owner as its parent. It is destroyed at the end of
        // the round, before the owner, and so removes itself from the owner's children.
        Form3 shown(&owner);
        // exec() does not return until the panel closes, so whatever needs the open panel has to
        // run from the second function.
        const bool opened = whileModal(
            [&] { shown.exec(); },
            [&](QWidget *modal) {
                auto *panel = qobject_cast<Form3 *>(modal);
                QCOMPARE(panel, &shown);
                // qWaitForWindowActive would not wait: a window counts as active
                // while its transient parent is.
                (void)QTest::qWaitFor([panel] { return QApplication::activeWindow() == panel; });
                s.modal = panel->isModal() && panel->parentWidget() == &owner;
                const QPoint offset = panel->geometry().center() - owner.geometry().center();
                // Centring halves whole-pixel sizes, so a pixel of rounding is possible in each
                // direction.
                s.centred = offset.manhattanLength() <= 2;
                s.focusOnQ1 = QApplication::focusWidget() == box(*panel, "q1");
                for (const char *name : allBoxes) {
                    s.texts << box(*panel, name)->text();
                }
                type(box(*panel, "r1"), "10");
                type(box(*panel, "s3"), "4");
                s.sum = box(*panel, "otkl1")->text();

                // The owner takes no input meanwhile.
                QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
                // Escape does not close the panel.
                QTest::keyClick(box(*panel, "r1"), Qt::Key_Escape);
                // Must be read before close(), which hides the panel in any case and lets exec()
                // return.
                s.escapeKeptIt = panel->isVisible();
                panel->close();
            });
        QVERIFY(opened);
    }

    for (const Seen &s : seen) {
        QVERIFY(s.modal);
        QVERIFY(s.centred);
        QVERIFY(s.escapeKeptIt);
        QCOMPARE(s.texts, QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(s.focusOnQ1);
        QCOMPARE(s.sum, QStringLiteral("10"));
    }
    QCOMPARE(ownerClicks.count(), 0);
    // The same click as inside the loop, at a point within the button, which spans 10 to 110 by 10
    // to 40. It goes through the window, where modality blocks input, and not straight to the
    // button. That it counts now shows that the earlier zero came from the modal panel and not
    // from a missed target.
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
    QCOMPARE(ownerClicks.count(), 1); // the click itself reaches the owner once it is free
}

void TestCalc::cursorStaysBesideItsCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursorAfter");
    // Halves of U+1F600 left on their own: "h" the high half, "l" the low one.
    const auto halves = [](const char *pattern) {
        // The patterns become UTF-16 units one for one, so cursor positions can be counted in the
        // pattern: "1h2" has three units, with the cursor at 3 behind the "2".
        QString t = QString::fromLatin1(pattern);
        t.replace(QLatin1Char('h'), QChar(0xD83D)).replace(QLatin1Char('l'), QChar(0xDE00));
        return t;
    };
    QTest::newRow("cut before the cursor: it moves back one")
        << halves("1h2") << 3 << QStringLiteral("12") << 2;
    QTest::newRow("cut just before the cursor") << halves("1h2") << 2 << QStringLiteral("12") << 1;
    QTest::newRow("cut just after the cursor: it stays")
        << halves("1h2") << 1 << QStringLiteral("12") << 1;
    QTest::newRow("cut after the cursor at the start")
        << halves("1h2") << 0 << QStringLiteral("12") << 0;
    // Both halves lie before the cursor at 4, so it moves back two, to the end of "12".
    QTest::newRow("a low half first, a high half last, cursor at the end")
        << halves("l12h") << 4 << QStringLiteral("12") << 2;
    QTest::newRow("one cut on either side of the cursor")
        << halves("h12l") << 2 << QStringLiteral("12") << 1;
    // A low half followed by a high one does not make a pair, so the two are dropped separately
    // and the cursor goes from 3 to 1.
    QTest::newRow("two halves in the wrong order before it")
        << halves("lh3") << 3 << QStringLiteral("3") << 1;
    QTest::newRow("nothing but halves") << halves("hh") << 2 << QString() << 0;
    // High then low is a valid character. Nothing is cut, and the cursor keeps its place at 3.
    QTest::newRow("a whole pair before the cursor stays with it")
        << halves("1hl2") << 3 << halves("1hl2") << 3;
}

// The validator drops halves of characters; the cursor keeps its place
// between the same characters it stood between, one back for each half cut
// before it and none for those after it.
void TestCalc::cursorStaysBesideItsCharacters() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, cursorAfter);
    QLineEdit box;
    // The limit lies far above these short texts, so whatever is removed here is removed for being
    // half a character and not for length.
    const WholeCharacters validator(32767, &box);
    QString input = text;
    int pos = cursor;
    // validate() takes the text and the position by reference and repairs them in place. The
    // answer is Acceptable because it speaks of the repaired text.
    QCOMPARE(validator.validate(input, pos), QValidator::Acceptable);
    QCOMPARE(input, kept);
    QCOMPARE(pos, cursorAfter);
}

// A sum wider than its box reads from its first digit, as any text set into a
// box does, wherever the box's caret stood before.
void TestCalc::resultThatDoesNotFitShowsItsBeginning() {
    Form3 panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QLineEdit *otkl1 = box(panel, "otkl1");
    type(box(panel, "r1"), "1234567890.25");
    QCOMPARE(otkl1->text(), QStringLiteral("1234567890.25"));
    // A precondition: if the text fitted, the first character would be at the left edge without
    // any scrolling, and the checks below would prove nothing.
    QVERIFY(otkl1->fontMetrics().horizontalAdvance(otkl1->text()) > otkl1->width());

    // The character at the box's left edge as painted (a line edit scrolls its
    // text when it paints) is the first one.
    const auto shownFrom = [otkl1] {
        (void)otkl1->grab();
        // Asks which character position lies three pixels inside the left edge at half height. A
        // text scrolled to its end would give a number above 0.
        return otkl1->cursorPositionAt({otkl1->contentsRect().left() + 3, otkl1->height() / 2});
    };
    QCOMPARE(shownFrom(), 0);

    // The same after a second sum, with the caret left at the end by the student.
    otkl1->setFocus();
    // Moves the caret behind the last character, which would scroll the long text to its end. The
    // next sum has to undo that.
    QTest::keyClick(otkl1, Qt::Key_End);
    type(box(panel, "q1"), "-3");
    QCOMPARE(otkl1->text(), QStringLiteral("1234567893.25"));
    QCOMPARE(shownFrom(), 0);
}

void TestCalc::altWithALetterTypesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    // A variable of the flags type, since the column is declared with Qt::KeyboardModifiers and
    // the streamed value has to have exactly that type.
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    QTest::newRow("Alt+m") << int(Qt::Key_M) << "m" << alt << "";
    QTest::newRow("Alt+Shift+M") << int(Qt::Key_M) << "M" << (alt | Qt::ShiftModifier) << "";
    QTest::newRow("Alt+М on a Russian layout") << 0x41C << "\u043C" << alt << "";
    QTest::newRow("Alt+М on the web, where the key is the Latin one's")
        << int(Qt::Key_V) << "\u043C" << alt << "";
    // Compare the Option+5 row below: same key, same modifier, but the text is a sign instead of a
    // digit, and it is typed. The text decides, not the key alone.
    QTest::newRow("Alt+5") << int(Qt::Key_5) << "5" << alt << "";
    QTest::newRow("a plain m") << int(Qt::Key_M) << "m" << Qt::KeyboardModifiers() << "m";
    QTest::newRow("a plain м") << 0x41C << "\u043C" << Qt::KeyboardModifiers() << "\u043C";
    // Ctrl together with Alt is how Windows reports AltGr, so here even a letter's key, or a digit
    // in the next row, must still type.
    QTest::newRow("AltGr+E on Windows, Ctrl and Alt")
        << int(Qt::Key_E) << "\u20AC" << (alt | Qt::ControlModifier) << "\u20AC";
    QTest::newRow("AltGr+5 on Windows, a digit's level")
        << int(Qt::Key_5) << "5" << (alt | Qt::ControlModifier) << "5";
    QTest::newRow("AltGr+E on X11, a group switch")
        << 0x20AC << "\u20AC" << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "\u20AC";
    QTest::newRow("Option+5 on a Mac, a sign") << int(Qt::Key_5) << "\u221E" << alt << "\u221E";
    QTest::newRow("Option+minus on a Mac, a dash")
        << int(Qt::Key_Minus) << "\u2013" << alt << "\u2013";
}

// Alt with a letter or a digit is an access key, never typing; the characters
// of a keyboard's third level (AltGr, or Ctrl+Alt on Windows) still type.
void TestCalc::altWithALetterTypesNothing() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    Form3 panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    for (const char *name : {"q1", "s3"}) {
        QLineEdit *edit = box(panel, name);
        // Clears the opening "0", so that what the box holds afterwards is what this one key
        // typed.
        type(edit, "");
        // Key and text are passed separately because several rows pair a key with a text it would
        // not give by itself, such as Key_V with "м".
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, modifiers);
        QCOMPARE(edit->text(), typed);
    }
}

// Supplies main() with a QApplication, which the widgets, the clipboard and the focus checks need,
// and runs the slots of the class.
QTEST_MAIN(TestCalc)
#include "tst_calc.moc"
