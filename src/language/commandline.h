// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a command line asks of the program. Its one option is --lang, as
// "--lang en" or "--lang=en"; a value never starts with "-". Qt takes its own
// options out of the arguments as the application object is made, so what it
// leaves is the program's to read.
struct CommandLine {
    // The last --lang's value: the last one wins. An empty text when it has
    // none; nothing without the option.
    std::optional<QString> language;
    // Options the program does not know, in order.
    QStringList unknownOptions;
    // Whatever is not an option: the program opens no files. "-" is such an
    // argument, and everything after "--".
    QStringList otherArguments;
};

// `arguments` as main() gets them: the first is the program itself.
CommandLine readCommandLine(const QStringList &arguments);

// One line for each unknown option and one for all the other arguments, in
// `language`, saying that they are passed over. An option that spells --lang
// otherwise ("-lang") is told so, and a value after it is taken as its own.
QStringList passedOverArguments(const CommandLine &commandLine, Language language);
