// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "form1.h"
#include "qttranslation.h"
#include "screendepth.h"
#include "showmainwindow.h"
#include "userlanguage.h"
#include "utf8ctype.h"

#include <QApplication>

// Sets up language and accessibility before the main window exists, then runs the event loop until
// exit.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    useUtf8CharacterTypes();
    // Before the first text, the screen-depth message included.
    installTranslations(app, userLanguage());
    if (!screenDeepEnough()) {
        return 1;
    }
    installAccessibility();
    // Declared after app, so it is destroyed first: widgets must not outlive the QApplication.
    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    showMainWindow(form1);
    return app.exec();
}
