// SPDX-License-Identifier: GPL-3.0-or-later
#include "showmainwindow.h"

#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Shows the window without a frame and places it again whenever the page's available area changes.
void showMainWindow(QWidget &window) {
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    placeOnPrimaryScreen(window, window.size());
    if (const QScreen *page = QGuiApplication::primaryScreen()) {
        // With the window as context, the connection ends when it is destroyed, before the
        // captured reference could dangle.
        QObject::connect(page, &QScreen::availableGeometryChanged, &window,
                         [&window] { placeOnPrimaryScreen(window, window.size()); });
    }
    window.setVisible(true); // show() would fill the page with it
}
