// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's texts in each language: in place, within their boxes, with
// access keys of their own, read by a screen reader in reading order, and the
// decimal separator left to the regional settings.
#include "accessibility.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "mainwindowcontrols.h"
#include "namedchild.h"
#include "qttranslation.h"
#include "titlepicture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

#include <set>

// Builds the program's windows under Russian and English and compares what they show, and what
// they tell a screen reader, with the expected texts. A test takes its language from a data row
// and installs the translators before it makes any window, so that the texts are looked up in that
// language. A table pairs expected texts with small functions that read them from the windows, and
// a walk over the widgets catches Russian the table does not list. Other checks cover room, access
// keys, number format, title pictures and reading order. Translators and the default locale belong
// to the whole process, so cleanup() resets both after each row.
Q_DECLARE_METATYPE(Language)

namespace {

// The three windows as the program makes them, in the language installed.
struct Windows {
    // Members are built in this order and destroyed in reverse: about takes the address of main,
    // and ui is made from main, so main must come first and goes last.
    Form1 main;
    Form2 about{&main};
    Form3 panel;
    const MainWindowControls ui{main};
};

using Text = QString (*)(const Windows &);

// The name is the object name of a label in the about window, as for the other namedChild()
// lookups here, so renaming a widget in a form breaks its row.
QString aboutText(const Windows &w, const char *name) {
    return namedChild<QLabel>(w.about, name)->text();
}
QString boxName(const Windows &w, const char *name) {
    return namedChild<QLineEdit>(w.panel, name)->accessibleName();
}

// One expected text: what labels the data row, text reads the actual value from a set of windows,
// and the last two hold the wanted value per language. The readers are lambdas without captures,
// which convert to the plain function pointer Text, so the table needs no setup at run time.
struct Row {
    const char *what;
    Text text;
    const char *russian;
    const char *english;
};

// clang-format off
const Row rows[] = {
    {"caption", [](const Windows &w) { return w.main.windowTitle(); },
     "Определение положения электрической оси сердца по электрокардиограмме",
     "Determining the Electrical Axis of the Heart from the ECG"},
    {"menu", [](const Windows &w) { return w.ui.menyu->title(); }, "&Меню", "&Menu"},
    {"новаяэкг", [](const Windows &w) { return w.ui.novayaekg->text(); }, "&Новая ЭКГ", "&New ECG"},
    {"расчеты", [](const Windows &w) { return w.ui.raschety->text(); }, "&Расчеты", "&Calculations"},
    {"теория", [](const Windows &w) { return w.ui.teoriya->text(); }, "Теория", "Theory"},
    {"опрогра", [](const Windows &w) { return w.ui.oprogra->text(); }, "&О программе...", "&About..."},
    {"Command1", [](const Windows &w) { return w.ui.Command1->text(); }, "&Построение", "&Construct"},
    {"Command2", [](const Windows &w) { return w.ui.Command2->text(); }, "&Очистить", "C&lear"},
    {"Command1 description", [](const Windows &w) { return w.ui.Command1->accessibleDescription(); },
     "Провести перпендикуляры к осям отведений через оба маркера",
     "Draw perpendiculars to the lead axes through both markers"},
    {"Command2 description", [](const Windows &w) { return w.ui.Command2->accessibleDescription(); },
     "Стереть построение и вернуть маркеры", "Erase the construction and bring the markers back"},
    {"Option1 name", [](const Windows &w) { return w.ui.Option1->accessibleName(); },
     "Масштаб 1:1", "Scale 1:1"},
    {"Option2 name", [](const Windows &w) { return w.ui.Option2->accessibleName(); },
     "Масштаб 2:1", "Scale 2:1"},
    {"Option3 name", [](const Windows &w) { return w.ui.Option3->accessibleName(); },
     "Масштаб 1:2", "Scale 1:2"},
    {"client area", [](const Windows &w) { return w.ui.client->accessibleName(); },
     "Поле построения: щелчок рисует электрическую ось сердца",
     "Construction area: a click draws the electrical axis of the heart"},
    {"Pic1", [](const Windows &w) { return w.ui.Pic1->accessibleName(); },
     "Электрокардиограмма, отведения I и III", "Electrocardiogram, leads I and III"},
    {"Label8 name", [](const Windows &w) { return w.ui.Label8->accessibleName(); }, "Отведение I", "Lead I"},
    {"Label9 name", [](const Windows &w) { return w.ui.Label9->accessibleName(); }, "Отведение III", "Lead III"},
    {"Label3", [](const Windows &w) { return w.ui.Label3->text(); }, "III отведение", "Lead III"},
    {"Label4", [](const Windows &w) { return w.ui.Label4->text(); }, "I отведение", "Lead I"},
    {"Label1 description", [](const Windows &w) { return w.ui.Label1->accessibleDescription(); },
     "Значение маркера I отведения", "Value of the lead I marker"},
    {"Label2 description", [](const Windows &w) { return w.ui.Label2->accessibleDescription(); },
     "Значение маркера III отведения", "Value of the lead III marker"},
    {"Line2", [](const Windows &w) { return w.ui.Line2->accessibleName(); }, "Ось I отведения", "Lead I axis"},
    {"Line4", [](const Windows &w) { return w.ui.Line4->accessibleName(); }, "Ось III отведения", "Lead III axis"},
    {"Shape1", [](const Windows &w) { return w.ui.Shape1->accessibleName(); },
     "Шестиосевая схема", "Hexaxial reference system"},
    {"bal1", [](const Windows &w) { return w.ui.bal1->accessibleName(); }, "Маркер I отведения", "Lead I marker"},
    {"bal2", [](const Windows &w) { return w.ui.bal2->accessibleName(); }, "Маркер III отведения", "Lead III marker"},
    {"panel title", [](const Windows &w) { return w.panel.windowTitle(); }, "Расчетная часть", "Calculations"},
    {"otkl1 tooltip", [](const Windows &w) { return namedChild<QLineEdit>(w.panel, "otkl1")->toolTip(); },
     "Отклонение I отведения", "Net deflection in lead I"},
    {"otkl3 tooltip", [](const Windows &w) { return namedChild<QLineEdit>(w.panel, "otkl3")->toolTip(); },
     "Отклонение III отведения", "Net deflection in lead III"},
    {"q1", [](const Windows &w) { return boxName(w, "q1"); }, "Зубец q I отведения", "q wave in lead I"},
    {"r1", [](const Windows &w) { return boxName(w, "r1"); }, "Зубец R I отведения", "R wave in lead I"},
    {"s1", [](const Windows &w) { return boxName(w, "s1"); }, "Зубец s I отведения", "s wave in lead I"},
    {"q3", [](const Windows &w) { return boxName(w, "q3"); }, "Зубец q III отведения", "q wave in lead III"},
    {"r3", [](const Windows &w) { return boxName(w, "r3"); }, "Зубец R III отведения", "R wave in lead III"},
    {"s3", [](const Windows &w) { return boxName(w, "s3"); }, "Зубец s III отведения", "s wave in lead III"},
    {"otkl1", [](const Windows &w) { return boxName(w, "otkl1"); },
     "Отклонение I отведения", "Net deflection in lead I"},
    {"otkl3", [](const Windows &w) { return boxName(w, "otkl3"); },
     "Отклонение III отведения", "Net deflection in lead III"},
    {"about Label1", [](const Windows &w) { return aboutText(w, "Label1"); },
     "Учебная программа\nдля студентов-медиков", "A teaching program\nfor medical students"},
    {"about Label2", [](const Windows &w) { return aboutText(w, "Label2"); },
     "Разработка: коллектив кафедры", "Developed by the department's team"},
    {"about Label3", [](const Windows &w) { return aboutText(w, "Label3"); },
     "Научный редактор: профессор", "Scientific editor: Professor"},
    {"about Label4", [](const Windows &w) { return aboutText(w, "Label4"); },
     "Кафедра пропедевтики внутренних болезней. Компьютерный класс",
     "Department of Propaedeutics of Internal Medicine. Computer Lab"},
    {"about window", [](const Windows &w) { return w.about.accessibleName(); }, "О программе", "About the program"},
    {"Image3", [](const Windows &w) { return namedChild<QWidget>(w.about, "Image3")->accessibleName(); },
     "Определение положения", "Determining the Position"},
    {"Image4", [](const Windows &w) { return namedChild<QWidget>(w.about, "Image4")->accessibleName(); },
     "электрической оси сердца", "of the Electrical Axis of the Heart"},
    {"Image5", [](const Windows &w) { return namedChild<QWidget>(w.about, "Image5")->accessibleName(); },
     "по электрокардиограмме", "from the Electrocardiogram"},
};
// clang-format on

const char *name(Language language) {
    // Whatever is not English counts as Russian; a third language would need a branch here and in
    // textsInPlace_data(), which chooses its column the same way.
    return language == Language::English ? "English" : "Russian";
}

// Every text a window and its parts show or tell a screen reader.
QStringList allTexts(const QWidget &window) {
    QStringList texts;
    // findChildren() searches all levels below the window but leaves out the window itself, so it
    // is put in by hand.
    QList<const QWidget *> widgets{&window};
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        widgets.append(child);
    }
    for (const QWidget *widget : widgets) {
        // The text is read as a property because labels, buttons and line edits share no base
        // class that offers text(). A widget without that property yields an invalid variant,
        // which turns into an empty string and is dropped at the end.
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription() << widget->property("text").toString();
        // Menu entries are actions, not widgets, so their texts are reached through the widgets
        // that carry them. An action without a tooltip of its own reports one derived from its
        // text, so an entry can appear twice.
        for (const QAction *action : widget->actions()) {
            texts << action->text() << action->toolTip();
        }
    }
    // A menu keeps its caption in title(), which the text property read above does not cover.
    for (const QMenu *menu : window.findChildren<QMenu *>()) {
        texts << menu->title();
    }
    // A null QString equals an empty one, so both kinds go. Duplicates stay, and callers that
    // count the list count them too.
    texts.removeAll(QString());
    return texts;
}

// Where a push button draws its text, and how wide that text is.
int buttonRoom(const QPushButton &button) {
    // The option is filled by hand because QPushButton's own initStyleOption() is protected.
    // initFrom() copies the button's rectangle, state and font metrics, and the style then takes
    // off its frame and margins, so the result is narrower than the button.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

QString withoutAccessKey(QString text) {
    // Drops an ampersand unless another follows it: "C&lear" becomes "Clear", and in "A&&B" the
    // first stays and the second goes, leaving "A&B", as a button would draw it. Measuring the raw
    // text would count a character that is not drawn.
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

} // namespace

// Qt Test runs the private slots as tests, calling a slot once for each row its _data partner
// adds. The name cleanup is special: it runs after every such call, even when a failed check has
// returned early from the test.
class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void textsInPlace_data();
    void textsInPlace();
    void noRussianLeftInEnglish();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
    void accessKeysUnique_data();
    void accessKeysUnique();
    void qtOwnTextsFollow_data();
    void qtOwnTextsFollow();
    void decimalSeparatorFollowsRegionalSettings_data();
    void decimalSeparatorFollowsRegionalSettings();
    void titleLetteredInTheLanguage_data();
    void titleLetteredInTheLanguage();
    void aboutWindowReadInReadingOrder_data();
    void aboutWindowReadInReadingOrder();
};

void TestTexts::cleanup() {
    // Finds the translators as children of the application object, so one installed with another
    // parent would survive into the next row. findChildren() returns a list of its own, which
    // makes deleting inside the loop harmless to the iteration.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Undoes the locale set by the decimal separator test, which would otherwise hold for the
    // tests after it.
    QLocale::setDefault(QLocale::system());
}

void TestTexts::textsInPlace_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    for (Language language : {Language::Russian, Language::English}) {
        // The row travels as an index into the table, since an int fits a test column without
        // further declarations. Two languages times 45 entries give 90 rows, tagged for example
        // "English Command1".
        for (int i = 0; i < int(std::size(rows)); ++i) {
            const Row &row = rows[i];
            // The values must be streamed in the order in which the columns were added: language,
            // row, expected.
            QTest::addRow("%s %s", name(language), row.what)
                << language << i
                << QString::fromUtf8(language == Language::English ? row.english : row.russian);
        }
    }
}

void TestTexts::textsInPlace() {
    QFETCH(Language, language);
    QFETCH(int, row);
    QFETCH(QString, expected);
    // Comes before the windows are made: tr() looks a text up when it is called, so a text fetched
    // earlier would stay in the old language unless the window fetched it again.
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    const Windows windows;
    QCOMPARE(rows[row].text(windows), expected);
}

// Whatever the table above leaves out: in English no text is Russian.
void TestTexts::noRussianLeftInEnglish() {
    QVERIFY(installTranslations(*QCoreApplication::instance(), Language::English));
    const Windows windows;
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    int seen = 0;
    // The casts give the three windows one pointer type; a braced list of Form1, Form2 and Form3
    // pointers would not compile in this loop.
    for (const QWidget *window :
         {static_cast<const QWidget *>(&windows.main), static_cast<const QWidget *>(&windows.about),
          static_cast<const QWidget *>(&windows.panel)}) {
        for (const QString &text : allTexts(*window)) {
            // One Cyrillic letter anywhere in a text is enough to fail, and the message shows the
            // whole text so that its source can be found.
            QVERIFY2(!text.contains(cyrillic), qPrintable(text));
            ++seen;
        }
    }
    // The walk reached the texts: the table alone holds 45.
    QVERIFY2(seen >= int(std::size(rows)), qPrintable(QString::number(seen)));
}

void TestTexts::textsFitTheirBoxes_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Russian") << Language::Russian;
    QTest::newRow("English") << Language::English;
}

// In the layout's fonts (here their metric twins, as the web carries them
// too), no text runs past the box the layout gives it.
void TestTexts::textsFitTheirBoxes() {
    QFETCH(Language, language);
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    const Windows windows;

    // Labels with a fixed text are measured here, with the line breaks they contain; the buttons
    // and window captions follow with rules of their own.
    const QLabel *labels[] = {windows.ui.Label3,
                              windows.ui.Label4,
                              namedChild<QLabel>(windows.about, "Label1"),
                              namedChild<QLabel>(windows.about, "Label2"),
                              namedChild<QLabel>(windows.about, "Label3"),
                              namedChild<QLabel>(windows.about, "Label4")};
    for (const QLabel *label : labels) {
        const QRect box = label->contentsRect();
        // Measures with the label's own alignment and wrapping. With wrapping on, a long text
        // grows in height and exceeds the width only through a word that is too long by itself;
        // without it, the width grows.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The box is only the space to lay the text out in. The rectangle returned may be larger,
        // and that is how a text that does not fit shows itself.
        const QRect needed = QFontMetrics(label->font()).boundingRect(box, flags, label->text());
        const QString what = QStringLiteral("%1 \"%2\" needs %3 x %4 in %5 x %6")
                                 .arg(label->objectName(), label->text())
                                 .arg(needed.width())
                                 .arg(needed.height())
                                 .arg(box.width())
                                 .arg(box.height());
        QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
                 qPrintable(what));
    }

    for (const QPushButton *button : {windows.ui.Command1, windows.ui.Command2}) {
        // A button draws its text on one line without the access key's ampersand, so the plain
        // advance width is compared with the room the style leaves inside the frame.
        const int width =
            QFontMetrics(button->font()).horizontalAdvance(withoutAccessKey(button->text()));
        QVERIFY2(width <= buttonRoom(*button), qPrintable(QStringLiteral("%1 needs %2 of %3")
                                                              .arg(button->text())
                                                              .arg(width)
                                                              .arg(buttonRoom(*button))));
    }

    // The captions beside a title bar's icon and buttons, in the interface's
    // font, which title bars use too.
    for (const QWidget *window : {static_cast<const QWidget *>(&windows.main),
                                  static_cast<const QWidget *>(&windows.panel)}) {
        const QFontMetrics metrics(QApplication::font());
        // Sets aside three squares, each as wide as the font is high plus 8 pixels. With a font
        // height of 16 and a window 600 wide, the caption may take 600 - 3 * 24 = 528 pixels.
        const int room = window->width() - 3 * (metrics.height() + 8);
        const int width = metrics.horizontalAdvance(window->windowTitle());
        QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 needs %2 of %3")
                                               .arg(window->windowTitle())
                                               .arg(width)
                                               .arg(room)));
    }
}

void TestTexts::accessKeysUnique_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Russian") << Language::Russian;
    QTest::newRow("English") << Language::English;
}

// Within the main window (its menu bar and buttons) and within the menu every
// access key is a different letter, and every entry that has one in Russian
// has one in English.
void TestTexts::accessKeysUnique() {
    QFETCH(Language, language);
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    const Windows windows;
    // The two buttons and the menu bar's entries can be reached at the same time, so they share
    // one scope. The open menu is a scope of its own, which is why English may use C for both
    // "&Construct" and "&Calculations".
    QStringList window{windows.ui.Command1->text(), windows.ui.Command2->text()};
    for (const QAction *action : windows.main.menuBar()->actions()) {
        window << action->text();
    }
    QStringList menu;
    for (const QAction *action : windows.ui.menyu->actions()) {
        if (!action->isSeparator()) {
            menu << action->text();
        }
    }
    // The last value is the number of keys expected. In Russian the window has П, О and М, in
    // English C, L and M; the menu has Н, Р and О, or N, C and A, while "Теория" and "Theory" have
    // none.
    for (const auto &[scope, texts, keys] :
         {std::tuple{"main window", window, 3}, std::tuple{"menu", menu, 3}}) {
        std::set<int> seen;
        for (const QString &text : texts) {
            // Gives Alt plus the marked letter in upper case, so "C&lear" yields Alt+L, and an
            // empty sequence when no letter is marked.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty()) {
                // insert() reports false in second when the key is already in the set.
                // toCombined() packs modifiers and key into one int, which the set can order.
                QVERIFY2(seen.insert(key[0].toCombined()).second,
                         qPrintable(QStringLiteral("%1: %2 repeats a key").arg(scope, text)));
            }
        }
        // Uniqueness alone would still pass if a translation lost its ampersand; the count catches
        // that.
        QCOMPARE(int(seen.size()), keys);
    }
}

void TestTexts::qtOwnTextsFollow_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("copy");
    QTest::newRow("Russian") << Language::Russian << QStringLiteral("&Копировать");
    QTest::newRow("English") << Language::English << QStringLiteral("&Copy");
}

// A text box's context menu speaks the interface's language.
void TestTexts::qtOwnTextsFollow() {
    QFETCH(Language, language);
    QFETCH(QString, copy);
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    // Context and source text must match Qt's own spelling, ampersand included, or the lookup
    // finds nothing. translate() then returns the source text, so the English row passes without
    // any catalogue, and only the Russian row proves that Qt's translation is loaded.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), copy);
}

void TestTexts::decimalSeparatorFollowsRegionalSettings_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QLocale>("settings");
    QTest::addColumn<QString>("sum");
    // Each language is paired with each locale, so a separator that followed the language instead
    // of the settings would fail the two mixed rows.
    const QLocale russia(QLocale::Russian, QLocale::Russia);
    const QLocale states(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("English, Russian settings") << Language::English << russia << "6,5";
    QTest::newRow("Russian, Russian settings") << Language::Russian << russia << "6,5";
    QTest::newRow("English, American settings") << Language::English << states << "6.5";
    QTest::newRow("Russian, American settings") << Language::Russian << states << "6.5";
}

// The regional settings are the locale the program starts with; choosing the
// language must leave them be.
void TestTexts::decimalSeparatorFollowsRegionalSettings() {
    QFETCH(Language, language);
    QFETCH(QLocale, settings);
    QFETCH(QString, sum);
    // Set before the translators go in, so that a change of the default locale made while
    // installing them would show in the sum. The panel is made last and meets both settings.
    QLocale::setDefault(settings);
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    Form3 panel;
    // The input has a decimal point in every row; only the output is expected to vary. With the
    // panel's other boxes left as they start, the deflection should equal the R wave, 6.5, written
    // "6,5" under Russian settings.
    namedChild<QLineEdit>(panel, "r1")->setText(QStringLiteral("6.5"));
    QCOMPARE(namedChild<QLineEdit>(panel, "otkl1")->text(), sum);
}

void TestTexts::titleLetteredInTheLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    const char *lines[][3] = {{"Image3", ":/about/title1", ":/about/en/title1"},
                              {"Image4", ":/about/title2", ":/about/en/title2"},
                              {"Image5", ":/about/title3", ":/about/en/title3"}};
    // Each line gives two rows with the pictures swapped: what is own for Russian is other for
    // English, and the reverse.
    for (const auto &[image, russian, english] : lines) {
        QTest::addRow("Russian %s", image)
            << Language::Russian << QString::fromLatin1(image) << QString::fromLatin1(russian)
            << QString::fromLatin1(english);
        QTest::addRow("English %s", image)
            << Language::English << QString::fromLatin1(image) << QString::fromLatin1(english)
            << QString::fromLatin1(russian);
    }
}

// The title is lettered in pictures: the about window shows the language's own.
void TestTexts::titleLetteredInTheLanguage() {
    QFETCH(Language, language);
    QFETCH(QString, image);
    QFETCH(QString, own);
    QFETCH(QString, other);
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    const Windows windows;
    auto *shown = namedChild<QWidget>(windows.about, image.toLatin1().constData());
    // Each drawn by itself on white, without what lies behind it in the window.
    const auto onWhite = [shown](QWidget &picture) {
        QImage white(shown->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill two equal drawings could
        // compare as different.
        white.fill(Qt::white);
        // DrawChildren alone leaves out the flag for the window background, so the white stays
        // wherever the picture paints nothing. The empty region stands for the whole widget, and
        // render() works without the window being on screen.
        picture.render(&white, QPoint(), QRegion(), QWidget::DrawChildren);
        return white;
    };
    const auto lettered = [&](const QString &stem) {
        TitlePicture picture(stem);
        // Takes the size of the widget in the window, since images of different sizes never
        // compare equal and a scaled picture would differ in its pixels.
        picture.resize(shown->size());
        return onWhite(picture);
    };
    const QImage drawn = onWhite(*shown);
    QCOMPARE(drawn, lettered(own));
    // Guards the comparison above: if both languages' pictures came out alike, for instance both
    // blank, that one would pass without proving which is shown.
    QVERIFY(drawn != lettered(other));
}

void TestTexts::aboutWindowReadInReadingOrder_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("title");
    QTest::newRow("Russian") << Language::Russian
                             << QStringList{"Определение положения", "электрической оси сердца",
                                            "по электрокардиограмме"};
    QTest::newRow("English") << Language::English
                             << QStringList{"Determining the Position",
                                            "of the Electrical Axis of the Heart",
                                            "from the Electrocardiogram"};
}

// A screen reader walks a window's children in the order it is told them; the
// about window stacks its title's second line under the first, and the credits
// between the lines.
void TestTexts::aboutWindowReadInReadingOrder() {
    QFETCH(Language, language);
    QFETCH(QStringList, title);
    // Comes before the query because Qt keeps the interface it first makes for an object, and a
    // factory installed later would not replace it. It runs once per row, so twice in the process.
    installAccessibility();
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
    const Windows windows;
    // Qt owns the interface returned, so it is not deleted here. The cast is needed because the
    // query takes a non-const object while the windows are const.
    QAccessibleInterface *about =
        QAccessible::queryAccessibleInterface(const_cast<Form2 *>(&windows.about));
    QVERIFY(about);

    // read collects the names of the title's lines as they are met, and names the object names of
    // all children, so the first checks the spoken words and the second the complete order.
    QStringList read, names;
    for (int i = 0; i < about->childCount(); ++i) {
        QAccessibleInterface *child = about->child(i);
        QVERIFY(child);
        // Looking a child up must give back the position it was fetched from, or a reader that
        // moves from a child to its neighbours would take another path than one that counts
        // through them.
        QCOMPARE(about->indexOfChild(child), i);
        names << child->object()->objectName();
        if (title.contains(child->text(QAccessible::Name))) {
            read << child->text(QAccessible::Name);
        }
    }
    QCOMPARE(read, title);
    // Top to bottom by the layout's boxes: the authors (y 240), the editor
    // (600), the title's lines (1080, 1620, 2040), the tagline (2520), the
    // department (2760); the background, at the top left, first.
    QCOMPARE(names, (QStringList{"Image2", "Label2", "Label3", "Image3", "Image4", "Image5",
                                 "Label1", "Label4"}));
}

// Supplies main() with an application object, which the tests need before they can make widgets.
// The moc file is included below because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
