// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for the program's start-up: a bare Qt Widgets main window with
// one menu and a central widget of the main window's client size, started and
// probed exactly like bench_startup_app.

#include "firstpaint.h"
#include "phasemark.h"
#include "twips.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[]) {
    markPhase("main");
    QApplication app(argc, argv);
    markPhase("application");
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Меню"));
    auto *client = new QWidget;
    client->setFixedSize(twips::toPixelSize(9465, 5835));
    window.setCentralWidget(client);
    markPhase("window");
    const FirstPaint probe(&window, markPaintAndFrameThenQuit());
    window.show();
    return app.exec();
}
