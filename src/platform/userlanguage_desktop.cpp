// SPDX-License-Identifier: GPL-3.0-or-later
#include "userlanguage.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

Language userLanguage() {
    // The system's interface languages: on Linux LANGUAGE, else LC_ALL,
    // LC_MESSAGES or LANG; on Windows the user's display languages.
    const LanguageChoice choice = chooseLanguage(languageOption(QCoreApplication::arguments()),
                                                 QLocale::system().uiLanguages());
    if (!choice.complaint.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(choice.complaint));
    }
    return choice.language;
}
