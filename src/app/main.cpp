// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "form1.h"
#include "qttranslation.h"
#include "screendepth.h"
#include "showmainwindow.h"
#include "utf8ctype.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    useUtf8CharacterTypes();
    if (!screenDeepEnough()) {
        return 1;
    }
    installQtTranslation(app);
    installAccessibility();
    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    showMainWindow(form1);
    return app.exec();
}
