// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start, as in src/app/main.cpp, with the start-up probe:
// phase marks for bench_launch and a quit right after the main window's first
// paint. The program itself stays free of any measuring switch.

#include "firstpaint.h"
#include "form1.h"
#include "phasemark.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    markPhase("main");
    QApplication app(argc, argv);
    markPhase("application");
    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    markPhase("window");
    const FirstPaint probe(&form1, markPaintAndFrameThenQuit());
    form1.show();
    return app.exec();
}
