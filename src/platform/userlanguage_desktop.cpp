// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "messageline.h"
#include "userlanguage.h"

#include <QLocale>

Language userLanguage(int argc, char **argv) {
    // Qt has not taken its own options out yet; --lang is none of them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // The system's interface languages: on Linux LANGUAGE, else LC_ALL,
    // LC_MESSAGES or LANG; on Windows the user's display languages.
    const LanguageChoice choice = chooseLanguage(readCommandLine(arguments).language,
                                                 QLocale::system().uiLanguages(), u"--lang");
    if (!choice.complaint.isEmpty()) {
        tellUser(programName(argv[0]), choice.complaint);
    }
    return choice.language;
}
