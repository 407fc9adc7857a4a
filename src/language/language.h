// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Russian is the program's own language: its texts are written in it, and it
// is the language whenever nothing asks for English.
enum class Language { Russian, English };

// "ru" or "en", as the command line and the page's address name them.
std::optional<Language> languageNamed(QStringView name);

struct LanguageChoice {
    Language language;
    // Why an explicit value was passed over, as one line in `language`; empty
    // otherwise.
    QString complaint;
};

// The explicit choice when it names a language; otherwise English when the
// preferred languages (best first, as tags such as "en-US" or "ru_RU") hold
// English with no Russian before it, and Russian in every other case.
// `askedAs` is how the user gives the explicit choice ("--lang", "?lang="),
// for the complaint about a choice left without a value.
LanguageChoice chooseLanguage(const std::optional<QString> &asked, const QStringList &preferred,
                              QStringView askedAs);

// Where the English texts are in the program's resources.
QString englishTranslationFile();

// The program's text `source` (its Russian, marked in `context` with
// QT_TRANSLATE_NOOP) in `language`, without the application's translators:
// what the program says as it starts is said before they are installed, some
// of it before the application object exists.
QString textIn(Language language, const char *context, const char *source);

// What the user typed, as a message quotes it: on one line, with whatever
// would break the line or turn the text around (control and formatting
// characters) shown as U+FFFD, and cut to its first 40 characters with "…"
// when longer.
QString shownArgument(QStringView argument);
