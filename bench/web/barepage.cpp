// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for the web program's download and start-up: a bare Qt Widgets
// main window with one menu and a central widget of the main window's client
// size, built with the same Qt and shown on the page the way the program
// shows its own.

#include "showmainwindow.h"
#include "twips.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Меню"));
    auto *client = new QWidget;
    client->setFixedSize(twips::toPixelSize(9465, 5835));
    window.setCentralWidget(client);
    window.adjustSize();
    showMainWindow(window);
    return app.exec();
}
