// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <algorithm>

namespace {

// Sorts the program's arguments into the language asked for, unknown options and everything else,
// then words the messages about the last two. Reading is one pass from left to right and reports
// nothing itself, so the messages can be made once the language is settled. Both steps rely on
// spellsLanguageOption: the first to skip the value after a mistyped option, the second to add a
// hint.
const QString languageOption = QStringLiteral("--lang");

// "-lang", "---lang=en", "--LANG": --lang as a user may mistype it.
bool spellsLanguageOption(QStringView option) {
    qsizetype start = 0;
    while (start < option.size() && option[start] == u'-') {
        ++start;
    }
    // For "-lang=en", start is 1 and equals is 5, so the name is the 4 characters "lang". The loop
    // above passes only dashes, so "=" cannot lie before start and the length is never negative.
    const qsizetype equals = option.indexOf(u'=');
    const QStringView name = option.sliced(start, (equals == -1 ? option.size() : equals) - start);
    return name.compare(u"lang", Qt::CaseInsensitive) == 0;
}

bool isOption(QStringView argument) {
    return argument.size() > 1 && argument.startsWith(u'-');
}

bool hasValue(const QStringList &arguments, qsizetype i) {
    return i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-');
}

// At most three of them, quoted, and "…" for the rest.
QString listed(const QStringList &arguments, Language language) {
    constexpr qsizetype shownCount = 3;
    QStringList shown;
    // first() must not be asked for more than the list holds, hence the minimum.
    for (const QString &argument : arguments.first(std::min(arguments.size(), shownCount))) {
        shown << textIn(language, "commandLine", QT_TRANSLATE_NOOP("commandLine", "«%1»"))
                     .arg(shownArgument(argument));
    }
    if (arguments.size() > shownCount) {
        shown << QStringLiteral("…");
    }
    return shown.join(QStringLiteral(", "));
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments) {
    CommandLine commandLine;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            commandLine.otherArguments << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (argument == languageOption) {
            // Without a value this stores an empty text, not an absent one, so chooseLanguage can
            // still complain. Stepping past the value keeps it out of otherArguments.
            commandLine.language = hasValue(arguments, i) ? arguments[++i] : QString();
        } else if (argument.startsWith(languageOption + u'=')) {
            commandLine.language = argument.sliced(languageOption.size() + 1);
        } else {
            commandLine.unknownOptions << argument;
            // In "-lang en" the "en" belongs to the mistyped option and would otherwise be listed
            // as a passed-over file. "-lang=en" carries its value within itself, so the next
            // argument is read as usual.
            if (spellsLanguageOption(argument) && !argument.contains(u'=') &&
                hasValue(arguments, i)) {
                ++i;
            }
        }
    }
    return commandLine;
}

QStringList passedOverArguments(const CommandLine &commandLine, Language language) {
    QStringList lines;
    for (const QString &option : commandLine.unknownOptions) {
        const char *text =
            spellsLanguageOption(option)
                ? QT_TRANSLATE_NOOP("commandLine",
                                    "неизвестный параметр «%1» пропущен; вы имели в виду --lang?")
                : QT_TRANSLATE_NOOP("commandLine", "неизвестный параметр «%1» пропущен");
        lines << textIn(language, "commandLine", text).arg(shownArgument(option));
    }
    if (!commandLine.otherArguments.isEmpty()) {
        lines << textIn(language, "commandLine",
                        QT_TRANSLATE_NOOP("commandLine",
                                          "программа не открывает файлов, пропущено: %1"))
                     .arg(listed(commandLine.otherArguments, language));
    }
    return lines;
}
