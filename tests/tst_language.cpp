// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "language.h"

#include <QTest>
#include <QTranslator>

// Tests the choice between Russian and English, the reading of the command line that can ask for
// one, and the messages about values and arguments passed over. Five of the tests are tables: Qt
// Test calls the slot ending in _data to fill the rows, then runs the slot of the same name once
// for each row, which fetches the columns by name. The two declarations here let Language and an
// optional string be stored in such columns. The tests share no state beyond two constant strings,
// so a row can be added or removed without touching the others.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the tables by name: a slot and its _data partner must be renamed together, or
    // the test runs without its rows and QFETCH finds no data.
    void choiceFromPreferredLanguages_data();
    void choiceFromPreferredLanguages();
    void explicitChoiceComesFirst_data();
    void explicitChoiceComesFirst();
    void askedAsInTheComplaint();
    void commandLineRead_data();
    void commandLineRead();
    void passedOverArgumentsTold_data();
    void passedOverArgumentsTold();
    void argumentShown_data();
    void argumentShown();
    void englishTextsAreInTheResources();
};

namespace {

// Typed as QString so that they can go straight into a QString column or be wrapped in an optional
// one; a value streamed into a row must match the type of its column.
const QString ru = QStringLiteral("ru");
const QString en = QStringLiteral("en");

} // namespace

void TestLanguage::choiceFromPreferredLanguages_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<Language>("expected");
    QTest::newRow("ru") << QStringList{"ru"} << Language::Russian;
    QTest::newRow("en-US") << QStringList{"en-US"} << Language::English;
    // The list is in order of preference, and a language that is neither Russian nor English is
    // skipped: "de" decides nothing, so "en" does.
    QTest::newRow("de,en") << QStringList{"de", "en"} << Language::English;
    QTest::newRow("kk,ru") << QStringList{"kk", "ru"} << Language::Russian;
    // With no usable entry the answer is Russian. The empty list and the C locale below end the
    // same way.
    QTest::newRow("fr") << QStringList{"fr"} << Language::Russian;
    // Together with the next row this shows that the position in the list decides, not a fixed
    // preference for one of the two.
    QTest::newRow("en,ru") << QStringList{"en", "ru"} << Language::English;
    QTest::newRow("ru,en") << QStringList{"ru", "en"} << Language::Russian;
    QTest::newRow("empty") << QStringList{} << Language::Russian;
    // As the system names them: LANGUAGE's and the locale's spellings, the C
    // locale, Windows' and browsers' tags.
    QTest::newRow("en_GB.UTF-8") << QStringList{"en_GB.UTF-8"} << Language::English;
    QTest::newRow("ru_RU") << QStringList{"ru_RU", "en_US"} << Language::Russian;
    QTest::newRow("C") << QStringList{"C"} << Language::Russian;
    QTest::newRow("EN-us") << QStringList{"EN-us"} << Language::English;
    QTest::newRow("de-Latn-DE,en") << QStringList{"de-Latn-DE", "en"} << Language::English;
    // Three tags deep: the Kazakh one is skipped, "ru-KZ" counts as Russian whatever its region,
    // and the "en" after it is not reached.
    QTest::newRow("kk-Cyrl-KZ,ru-KZ,en")
        << QStringList{"kk-Cyrl-KZ", "ru-KZ", "en"} << Language::Russian;
    // Tags that merely begin like English or Russian are other languages.
    QTest::newRow("eng,enx") << QStringList{"eng", "enx"} << Language::Russian;
    // If "rue" were matched by its first two letters the result would be Russian; English shows
    // that it was skipped and the search went on.
    QTest::newRow("rue,en") << QStringList{"rue", "en"} << Language::English;
    QTest::newRow("empty tag, en") << QStringList{"", "en"} << Language::English;
}

void TestLanguage::choiceFromPreferredLanguages() {
    QFETCH(QStringList, preferred);
    QFETCH(Language, expected);
    // nullopt means that nobody asked for a language, so there is nothing to complain about even
    // where the list names neither language.
    const LanguageChoice choice = chooseLanguage(std::nullopt, preferred, u"--lang");
    QCOMPARE(choice.language, expected);
    QVERIFY(choice.complaint.isEmpty());
}

void TestLanguage::explicitChoiceComesFirst_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<Language>("expected");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("en over ru") << en << QStringList{"ru"} << Language::English << QString();
    QTest::newRow("ru over en") << ru << QStringList{"en-US"} << Language::Russian << QString();
    // The case of an asked value does not matter, and an empty list rules out that English came
    // from the preferred languages.
    QTest::newRow("EN over nothing") << "EN" << QStringList{} << Language::English << QString();
    QTest::newRow("en over nothing") << en << QStringList{} << Language::English << QString();
    // A value that names neither leaves the choice to the preferred languages,
    // and the complaint is in the language they give.
    QTest::newRow("xx, en-US")
        << "xx" << QStringList{"en-US"} << Language::English
        << "the language \"xx\" is not ru or en: chosen from the preferred languages instead";
    QTest::newRow("xx, ru") << "xx" << QStringList{"ru"} << Language::Russian
                            << "язык «xx» — не ru и не en: выбран по предпочтительным языкам";
    QTest::newRow("no value, en")
        << "" << QStringList{"en"} << Language::English
        << "--lang needs en or ru: the language is chosen from the preferred languages instead";
    QTest::newRow("no value, nothing")
        << "" << QStringList{} << Language::Russian
        << "для --lang нужно указать en или ru: язык выбран по предпочтительным языкам";
    // An asked value is held to a stricter rule than a preferred one: "en-US" in the preferred
    // list gives English, but asked for outright it is refused, and "ru" from the list decides.
    QTest::newRow("en-US, ru") << "en-US" << QStringList{"ru"} << Language::Russian
                               << "язык «en-US» — не ru и не en: выбран по предпочтительным языкам";
    QTest::newRow("english, ru")
        << "english" << QStringList{"ru"} << Language::Russian
        << "язык «english» — не ru и не en: выбран по предпочтительным языкам";
    // A long value is shown by its beginning, a line break inside it as one mark.
    QTest::newRow("10,000 characters")
        << QString(10000, u'x') << QStringList{"en"} << Language::English
        << "the language \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\" is not ru or en: chosen "
           "from the preferred languages instead";
    // The line break is replaced only for showing. Were it dropped before the comparison, the
    // value would read "en" and give English without a complaint.
    QTest::newRow("line break")
        << "e\nn" << QStringList{} << Language::Russian
        << "язык «e\uFFFDn» — не ru и не en: выбран по предпочтительным языкам";
}

void TestLanguage::explicitChoiceComesFirst() {
    QFETCH(QString, asked);
    QFETCH(QStringList, preferred);
    QFETCH(Language, expected);
    QFETCH(QString, complaint);
    // The QString becomes an optional that holds a value, so even the rows with "" count as asked.
    // That is why they expect the complaint about a missing value, unlike nullopt, which gives
    // none.
    const LanguageChoice choice = chooseLanguage(asked, preferred, u"--lang");
    QCOMPARE(choice.language, expected);
    // A null and an empty QString compare equal, so the rows that expect QString() pass for an
    // empty complaint of either kind.
    QCOMPARE(choice.complaint, complaint);
}

void TestLanguage::askedAsInTheComplaint() {
    // The third argument is the wording that opens the complaint about a missing value, so another
    // way of asking can be named as the user wrote it. A null string inside the optional still
    // counts as asked without a value.
    QCOMPARE(chooseLanguage(QString(), {"en"}, u"?lang=").complaint,
             "?lang= needs en or ru: the language is chosen from the preferred languages instead");
}

void TestLanguage::commandLineRead_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<QString>>("language");
    QTest::addColumn<QStringList>("unknown");
    QTest::addColumn<QStringList>("other");
    // An unset optional stands for no --lang at all. It must stay distinct from the optional
    // holding "" in the rows below, which stands for --lang without a value: only the latter leads
    // to a complaint from chooseLanguage.
    const std::optional<QString> none;
    const QStringList nothing;
    QTest::newRow("none") << QStringList{"ecg-axis"} << none << nothing << nothing;
    QTest::newRow("--lang en") << QStringList{"ecg-axis", "--lang", "en"}
                               << std::optional<QString>(en) << nothing << nothing;
    QTest::newRow("--lang=ru") << QStringList{"ecg-axis", "--lang=ru"} << std::optional<QString>(ru)
                               << nothing << nothing;
    // Reading does not judge the value: "xx" is passed on as it is, and chooseLanguage is the one
    // to refuse it.
    QTest::newRow("--lang xx") << QStringList{"ecg-axis", "--lang", "xx"}
                               << std::optional<QString>("xx") << nothing << nothing;
    QTest::newRow("--lang last") << QStringList{"ecg-axis", "--lang"} << std::optional<QString>("")
                                 << nothing << nothing;
    QTest::newRow("--lang=") << QStringList{"ecg-axis", "--lang="} << std::optional<QString>("")
                             << nothing << nothing;
    // The last one wins, even one without a value.
    QTest::newRow("--lang en --lang ru") << QStringList{"ecg-axis", "--lang", "en", "--lang", "ru"}
                                         << std::optional<QString>(ru) << nothing << nothing;
    QTest::newRow("--lang=en --lang=ru") << QStringList{"ecg-axis", "--lang=en", "--lang=ru"}
                                         << std::optional<QString>(ru) << nothing << nothing;
    // The earlier "en" is not kept as a fallback: the bare --lang at the end replaces it with an
    // empty value.
    QTest::newRow("--lang en --lang") << QStringList{"ecg-axis", "--lang", "en", "--lang"}
                                      << std::optional<QString>("") << nothing << nothing;
    // The next option is not a value.
    QTest::newRow("--lang --frobnicate")
        << QStringList{"ecg-axis", "--lang", "--frobnicate"} << std::optional<QString>("")
        << QStringList{"--frobnicate"} << nothing;
    // The program's own name is not an argument.
    QTest::newRow("program named --lang")
        << QStringList{"--lang", "en"} << none << nothing << QStringList{"en"};
    QTest::newRow("--frobnicate") << QStringList{"ecg-axis", "--frobnicate", "-x", "--lang", "en"}
                                  << std::optional<QString>(en) << QStringList{"--frobnicate", "-x"}
                                  << nothing;
    // A longer name is not taken for a misspelt --lang, so "en" is not swallowed as its value and
    // ends up among the other arguments. Compare the "-lang en" row, where it disappears with the
    // option.
    QTest::newRow("--language en") << QStringList{"ecg-axis", "--language", "en"} << none
                                   << QStringList{"--language"} << QStringList{"en"};
    // --lang spelt otherwise is no --lang; a value after it goes with it.
    QTest::newRow("-lang en") << QStringList{"ecg-axis", "-lang", "en"} << none
                              << QStringList{"-lang"} << nothing;
    QTest::newRow("--LANG en") << QStringList{"ecg-axis", "--LANG", "en"} << none
                               << QStringList{"--LANG"} << nothing;
    // The value is already joined on with "=", so the argument that follows is not taken as one:
    // "file" stays an argument of its own.
    QTest::newRow("-lang=en file") << QStringList{"ecg-axis", "-lang=en", "file"} << none
                                   << QStringList{"-lang=en"} << QStringList{"file"};
    // A lone "-" is no option, though it begins like one; it keeps its place between the file
    // names.
    QTest::newRow("files") << QStringList{"ecg-axis", "a.txt", "-", "b.txt"} << none << nothing
                           << QStringList{"a.txt", "-", "b.txt"};
    // After "--" nothing is an option.
    QTest::newRow("-- --lang en") << QStringList{"ecg-axis", "--", "--lang", "en"} << none
                                  << nothing << QStringList{"--lang", "en"};
}

void TestLanguage::commandLineRead() {
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<QString>, language);
    QFETCH(QStringList, unknown);
    QFETCH(QStringList, other);
    const CommandLine commandLine = readCommandLine(arguments);
    QCOMPARE(commandLine.language, language);
    QCOMPARE(commandLine.unknownOptions, unknown);
    QCOMPARE(commandLine.otherArguments, other);
}

void TestLanguage::passedOverArgumentsTold_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("lines");
    // Stands in first place for the program's name, which readCommandLine skips; without it the
    // first real argument of a row would be lost.
    const QStringList program{"ecg-axis"};
    // A refused value of --lang is not reported here, since the complaint from chooseLanguage
    // covers it; a line here would tell the user twice.
    QTest::newRow("none") << program + QStringList{"--lang", "xx"} << Language::Russian
                          << QStringList{};
    // Unknown options get a line each, in the order given, while the files further down share one
    // line.
    QTest::newRow("unknown options, Russian")
        << program + QStringList{"--frobnicate", "-x"} << Language::Russian
        << QStringList{"неизвестный параметр «--frobnicate» пропущен",
                       "неизвестный параметр «-x» пропущен"};
    QTest::newRow("unknown option, English")
        << program + QStringList{"--frobnicate"} << Language::English
        << QStringList{"unknown option \"--frobnicate\" ignored"};
    // The "en" went with the misspelt option, so no second line calls it a file. The hint is added
    // only for spellings close to --lang; --frobnicate above gets none.
    QTest::newRow("-lang en, Russian")
        << program + QStringList{"-lang", "en"} << Language::Russian
        << QStringList{"неизвестный параметр «-lang» пропущен; вы имели в виду --lang?"};
    QTest::newRow("-lang=en, English")
        << program + QStringList{"-lang=en"} << Language::English
        << QStringList{"unknown option \"-lang=en\" ignored; did you mean --lang?"};
    QTest::newRow("a file, Russian")
        << program + QStringList{"ecg.txt"} << Language::Russian
        << QStringList{"программа не открывает файлов, пропущено: «ecg.txt»"};
    // However many, one line, its list cut after three.
    QTest::newRow("files, English")
        << program + QStringList{"a", "b", "c", "d", "e"} << Language::English
        << QStringList{"the program opens no files; ignored: \"a\", \"b\", \"c\", …"};
    // Exactly three names fit, so no ellipsis follows; the five of the row before show three and
    // then the mark.
    QTest::newRow("three files, English")
        << program + QStringList{"a", "b", "c"} << Language::English
        << QStringList{"the program opens no files; ignored: \"a\", \"b\", \"c\""};
    // Both kinds at once: the option's line comes before that of the files. The cut counts the
    // dashes too, so 40 characters of the option are "--" and 38 letters.
    QTest::newRow("long option and file")
        << program + QStringList{"--" + QString(998, u'f'), QString(5000, u'a')}
        << Language::English
        << QStringList{"unknown option \"--ffffffffffffffffffffffffffffffffffffff…\" ignored",
                       "the program opens no files; ignored: "
                       "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…\""};
}

void TestLanguage::passedOverArgumentsTold() {
    QFETCH(QStringList, arguments);
    QFETCH(Language, language);
    QFETCH(QStringList, lines);
    // The arguments pass through the real reader first, so a failure here may come from either
    // function; commandLineRead tells which.
    QCOMPARE(passedOverArguments(readCommandLine(arguments), language), lines);
}

void TestLanguage::argumentShown_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("shown");
    const QString forty(40, u'x');
    QTest::newRow("short") << "en-GB"
                           << "en-GB";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("40") << forty << forty;
    // The ellipsis comes on top of the limit: 41 characters become 40 and the mark, while exactly
    // 40 stay whole.
    QTest::newRow("41") << forty + u'y' << forty + u'…';
    QTest::newRow("Cyrillic, 50") << QString(50, u'я') << QString(40, u'я') + u'…';
    // Nothing that breaks the line or turns the rest of it around.
    QTest::newRow("line break, tab, return") << "a\nb\tc\rd"
                                             << "a\uFFFDb\uFFFDc\uFFFDd";
    // Only the escape character itself is replaced; the rest of the sequence is left as plain,
    // harmless-looking text.
    QTest::newRow("escape") << "\x1b[31mred"
                            << "\uFFFD[31mred";
    QTest::newRow("right-to-left override") << "en\u202Ex"
                                            << "en\uFFFDx";
    QTest::newRow("line separator") << "a\u2028b"
                                    << "a\uFFFDb";
    // A character as a reader sees it is one, however many code units: a
    // letter with its accent, a letter beyond the 16-bit range.
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("accented, 41") << accented.repeated(41) << accented.repeated(40) + u'…';
    // These 40 letters take 80 code units and must stay whole. A limit counted in code units would
    // cut them to 20 letters, which the row of plain x's could not show.
    QTest::newRow("accented, 40") << accented.repeated(40) << accented.repeated(40);
    // One character stored as a surrogate pair, so 41 of them are 82 code units. A cut must fall
    // between pairs, or half a character would be left before the ellipsis.
    const QString clef = QStringLiteral("\U0001D11E");
    QTest::newRow("beyond 16 bits, 41") << clef.repeated(41) << clef.repeated(40) + u'…';
}

void TestLanguage::argumentShown() {
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    QCOMPARE(shownArgument(argument), shown);
}

// The build compiled the translation into the resources, and it holds the
// English of a text.
void TestLanguage::englishTextsAreInTheResources() {
    // Asked directly and not installed in the application, so the translation has no effect on the
    // texts the other tests compare.
    QTranslator translator;
    QVERIFY(translator.load(englishTranslationFile()));
    // The lookup needs both the context and the Russian source text exactly, including the "&"
    // that marks the shortcut key; changing either means changing the translation as well.
    QCOMPARE(translator.translate("Form1", "&Новая ЭКГ"), QStringLiteral("&New ECG"));
    // A text the file does not hold gives an empty string, not the source text back, so the match
    // above can only come from a real entry.
    QCOMPARE(translator.translate("Form1", "not a text of the program"), QString());
}

// Runs the tests with a core application only, so no display is needed. The moc output has to be
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
