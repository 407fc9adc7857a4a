// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on the web; runs as the application object is made, before any
// window. Only the web build compiles this file.
#include "webbrowserkeys.h"
#include "webconsole.h"
#include "webmirror.h"
#include "webpointergrab.h"
#include "webpresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyleHints>

#include <emscripten/bind.h>

namespace {

// Qt sees no system fonts here and carries none of its own: the layout's faces
// come with the program (Debian's Liberation fonts, metric twins of the
// layout's Times New Roman and Arial) and its family names are mapped to them,
// as fontconfig maps them on the desktop. "MS Sans Serif", the interface's
// face, becomes Liberation Sans, the sans serif the program carries (as on
// Windows, where it is a sans serif of Arial's widths), and so does every text
// that names no face (Qt's own menus and tooltips).
void registerWebFonts() {
    const QDir fonts(QStringLiteral(":/webfonts"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")})) {
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
    QFont interface = QGuiApplication::font();
    interface.setFamily(sans);
    QGuiApplication::setFont(interface);
}

// A text box's cursor stays lit instead of blinking: in a browser every blink
// composes the whole page again, which took a third of a processor core with
// the calculation panel open and software WebGL.
void steadyTextCursor() {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void startOnTheWeb() {
    keepHarmlessQtMessagesOffTheConsole();
    leaveBrowsersOwnKeysToTheBrowser();
    keepPointerWithPressedWindow();
    registerWebFonts();
    steadyTextCursor();
    mirrorAccessibleObjects();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startOnTheWeb)

// For the page, which asks as a touch begins whether it is the program's.
EMSCRIPTEN_BINDINGS(ecgAxisPage) {
    emscripten::function("pressTakenAt", &pressTakenAt);
}
