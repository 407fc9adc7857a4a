// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Loads translation files into translators parented to the application, which must exist first
// because one folder is found from its path. installTranslations picks by language, and the
// Russian branch tries the folders in order until one loads.
QStringList qtTranslationFolders() {
    return {QStringLiteral(":/translations"),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool installQtTranslation(QCoreApplication &app, const QStringList &folders) {
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_ru"), folder)) {
            return QCoreApplication::installTranslator(translator);
        }
        // The application would otherwise own this unused translator until it exits, one for each
        // folder that failed.
        delete translator;
    }
    return false;
}

bool installTranslations(QCoreApplication &app, Language language) {
    if (language == Language::Russian) {
        return installQtTranslation(app);
    }
    auto *translator = new QTranslator(&app);
    if (translator->load(englishTranslationFile())) {
        return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}
