// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "displayfailure.h"
#include "form1.h"
#include "messageline.h"
#include "qttranslation.h"
#include "screendepth.h"
#include "showmainwindow.h"
#include "unusedarguments.h"
#include "userlanguage.h"
#include "utf8ctype.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // Before the application object: a display that cannot be opened is told
    // in the interface's language too.
    const Language language = userLanguage(argc, argv);
    DisplayFailureGuard displayFailure(language, programName(argv[0]));
    QApplication app(argc, argv);
    displayFailure.end();
    useUtf8CharacterTypes();
    // Before the first text, the screen-depth message included.
    installTranslations(app, language);
    tellUnusedArguments(language);
    if (!screenDeepEnough()) {
        return 1;
    }
    installAccessibility();
    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    showMainWindow(form1);
    return app.exec();
}
