// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <QTest>
#include <QTranslator>

// Checks how the program's language is chosen, how the option naming it is read from the command
// line, and whether the English translation can be loaded. Three of the tests come as pairs: Qt
// Test runs the _data function to fill a table, then runs the test once per row, fetching the
// columns by name. The types declared here need metatypes because they travel through those
// tables. The tests share no changing state, so each can run alone.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void choiceFromPreferredLanguages_data();
    void choiceFromPreferredLanguages();
    void explicitChoiceComesFirst_data();
    void explicitChoiceComesFirst();
    void optionFromArguments_data();
    void optionFromArguments();
    void englishTextsAreInTheResources();
};

namespace {

const QString ru = QStringLiteral("ru");
const QString en = QStringLiteral("en");

} // namespace

void TestLanguage::choiceFromPreferredLanguages_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<Language>("expected");
    QTest::newRow("ru") << QStringList{"ru"} << Language::Russian;
    QTest::newRow("en-US") << QStringList{"en-US"} << Language::English;
    // de names neither supported language, so the next entry decides; when none matches, as with
    // fr or the empty list, Russian is the fallback.
    QTest::newRow("de,en") << QStringList{"de", "en"} << Language::English;
    QTest::newRow("kk,ru") << QStringList{"kk", "ru"} << Language::Russian;
    QTest::newRow("fr") << QStringList{"fr"} << Language::Russian;
    QTest::newRow("en,ru") << QStringList{"en", "ru"} << Language::English;
    // A lone ru would give Russian by the fallback too, but here a skipped ru would give English,
    // so this row proves that ru itself is recognised.
    QTest::newRow("ru,en") << QStringList{"ru", "en"} << Language::Russian;
    QTest::newRow("empty") << QStringList{} << Language::Russian;
    // As the system names them: LANGUAGE's and the locale's spellings, the C
    // locale, Windows' and browsers' tags.
    QTest::newRow("en_GB.UTF-8") << QStringList{"en_GB.UTF-8"} << Language::English;
    QTest::newRow("ru_RU") << QStringList{"ru_RU", "en_US"} << Language::Russian;
    QTest::newRow("C") << QStringList{"C"} << Language::Russian;
    QTest::newRow("EN-us") << QStringList{"EN-us"} << Language::English;
    QTest::newRow("de-Latn-DE,en") << QStringList{"de-Latn-DE", "en"} << Language::English;
    QTest::newRow("kk-Cyrl-KZ,ru-KZ,en")
        << QStringList{"kk-Cyrl-KZ", "ru-KZ", "en"} << Language::Russian;
    // Tags that merely begin like English or Russian are other languages.
    QTest::newRow("eng,enx") << QStringList{"eng", "enx"} << Language::Russian;
    // A prefix match fails both rows: taking eng for English would miss the Russian fallback
    // above, and taking rue for Russian would stop before en here.
    QTest::newRow("rue,en") << QStringList{"rue", "en"} << Language::English;
    QTest::newRow("empty tag, en") << QStringList{"", "en"} << Language::English;
}

void TestLanguage::choiceFromPreferredLanguages() {
    QFETCH(QStringList, preferred);
    QFETCH(Language, expected);
    // nullopt means that no choice was asked for, so the complaint must stay empty even when the
    // list is empty or matches nothing.
    const LanguageChoice choice = chooseLanguage(std::nullopt, preferred);
    QCOMPARE(choice.language, expected);
    QVERIFY(choice.complaint.isEmpty());
}

void TestLanguage::explicitChoiceComesFirst_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<Language>("expected");
    QTest::addColumn<bool>("complains");
    QTest::newRow("en over ru") << en << QStringList{"ru"} << Language::English << false;
    QTest::newRow("ru over en") << ru << QStringList{"en-US"} << Language::Russian << false;
    QTest::newRow("EN over nothing") << "EN" << QStringList{} << Language::English << false;
    QTest::newRow("en over nothing") << en << QStringList{} << Language::English << false;
    // A value that names neither leaves the choice to the preferred languages.
    QTest::newRow("xx, en-US") << "xx" << QStringList{"en-US"} << Language::English << true;
    QTest::newRow("xx, ru") << "xx" << QStringList{"ru"} << Language::Russian << true;
    QTest::newRow("no value, en") << "" << QStringList{"en"} << Language::English << true;
    QTest::newRow("no value, nothing") << "" << QStringList{} << Language::Russian << true;
    // An explicit value is held to a stricter rule than a preferred one: its case may differ, as
    // EN shows, but en-US is not recognised here, though it selects English in the preferred list.
    // The expected Russian comes from ru in that list.
    QTest::newRow("en-US, ru") << "en-US" << QStringList{"ru"} << Language::Russian << true;
    QTest::newRow("english, ru") << "english" << QStringList{"ru"} << Language::Russian << true;
}

void TestLanguage::explicitChoiceComesFirst() {
    QFETCH(QString, asked);
    QFETCH(QStringList, preferred);
    QFETCH(Language, expected);
    QFETCH(bool, complains);
    // asked becomes an optional that holds a value even when the string is empty, so the "no
    // value" rows test an option given without a value, which must complain, and not an absent
    // option.
    const LanguageChoice choice = chooseLanguage(asked, preferred);
    QCOMPARE(choice.language, expected);
    QCOMPARE(!choice.complaint.isEmpty(), complains);
    if (complains) {
        // One line, naming the value passed over.
        QVERIFY(!choice.complaint.contains(u'\n'));
        QVERIFY(choice.complaint.contains(u'"' + asked + u'"'));
    }
}

void TestLanguage::optionFromArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<QString>>("expected");
    // An empty optional means the option is absent; one holding an empty string means it was given
    // without a value. The two compare unequal, so the rows below tell them apart.
    const std::optional<QString> none;
    QTest::newRow("none") << QStringList{"ecg-axis"} << none;
    QTest::newRow("--lang en") << QStringList{"ecg-axis", "--lang", "en"}
                               << std::optional<QString>(en);
    QTest::newRow("--lang=ru") << QStringList{"ecg-axis", "--lang=ru"}
                               << std::optional<QString>(ru);
    QTest::newRow("--lang xx") << QStringList{"ecg-axis", "--lang", "xx"}
                               << std::optional<QString>("xx");
    QTest::newRow("--lang last") << QStringList{"ecg-axis", "--lang"} << std::optional<QString>("");
    QTest::newRow("--lang=") << QStringList{"ecg-axis", "--lang="} << std::optional<QString>("");
    // The next option is not a value: Qt's own arguments stay Qt's.
    QTest::newRow("--lang -platform xcb")
        << QStringList{"ecg-axis", "--lang", "-platform", "xcb"} << std::optional<QString>("");
    QTest::newRow("among Qt's") << QStringList{"ecg-axis", "-style", "fusion", "--lang", "en"}
                                << std::optional<QString>(en);
    // The program's own name is not an argument, and a look-alike is not the option.
    QTest::newRow("program named --lang") << QStringList{"--lang", "en"} << none;
    QTest::newRow("--language en") << QStringList{"ecg-axis", "--language", "en"} << none;
    QTest::newRow("-lang en") << QStringList{"ecg-axis", "-lang", "en"} << none;
    QTest::newRow("first wins") << QStringList{"ecg-axis", "--lang=en", "--lang=ru"}
                                << std::optional<QString>(en);
}

void TestLanguage::optionFromArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(languageOption(arguments), expected);
}

// The build compiled the translation into the resources, and it holds the
// English of a text.
void TestLanguage::englishTextsAreInTheResources() {
    QTranslator translator;
    // A failed load ends the test here. The translator is asked directly and not installed, so the
    // other tests are unaffected.
    QVERIFY(translator.load(englishTranslationFile()));
    QCOMPARE(translator.translate("Form1", "&Новая ЭКГ"), QStringLiteral("&New ECG"));
    // A text without a translation comes back empty, which shows that the match above was found in
    // the file under its context and source text.
    QCOMPARE(translator.translate("Form1", "not a text of the program"), QString());
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
