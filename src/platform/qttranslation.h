// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

#include <QStringList>

class QCoreApplication;

// The folders that may hold Qt's own Russian texts (qtbase_ru.qm), in the
// order they are tried: the program's own resources, where the web build
// carries them (a program in a browser has no files beside it), then
// "translations" beside the program, as the Windows package ships it, then
// Qt's own translations folder.
QStringList qtTranslationFolders();

// Makes the toolkit's own texts (a line edit's context menu, for one) Russian
// like the rest of the interface, whatever the user's regional settings:
// installs qtbase_ru.qm from the first of `folders` that holds it. False when
// none does; the toolkit's texts then stay English.
bool installQtTranslation(QCoreApplication &app,
                          const QStringList &folders = qtTranslationFolders());

// The interface in `language`: the program's English texts from its resources,
// with Qt's built-in English ones; or its own Russian texts with Qt's from
// qtbase_ru.qm (installQtTranslation). False when a file is missing.
bool installTranslations(QCoreApplication &app, Language language);
