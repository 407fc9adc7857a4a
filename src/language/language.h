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

// The value of --lang among a program's arguments (the first is the program
// itself): "--lang en" or "--lang=en". Nothing without the option; an empty
// text when it has no value. Every other argument is left for Qt.
std::optional<QString> languageOption(const QStringList &arguments);

struct LanguageChoice {
    Language language;
    // Why an explicit value was passed over, as one line; empty otherwise.
    QString complaint;
};

// The explicit choice when it names a language; otherwise English when the
// preferred languages (best first, as tags such as "en-US" or "ru_RU") hold
// English with no Russian before it, and Russian in every other case.
LanguageChoice chooseLanguage(const std::optional<QString> &asked, const QStringList &preferred);

// Where the English texts are in the program's resources.
QString englishTranslationFile();
