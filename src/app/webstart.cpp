// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on the web, where Qt sees no system fonts: the layout's faces come
// with the program (Debian's Liberation fonts, metric twins of the layout's
// Times New Roman and Arial) and its family names are mapped to them, as
// fontconfig maps them on the desktop. "MS Sans Serif" becomes DejaVu Sans, as
// there, which Qt's web platform carries itself. Runs as the application
// object is made, before any window; only the web build compiles this file.
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace {

void registerWebFonts() {
    const QDir fonts(QStringLiteral(":/webfonts"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")})) {
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerWebFonts)
