// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpresses.h"

#include "inputblocker.h"
#include "takespress.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool pressTakenAt(double x, double y) {
    // The canvas is the screen: its corner is the screen's, as Qt maps a touch.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return false;
    }
    const QPoint at = screen->geometry().topLeft() + QPointF(x, y).toPoint();
    QWidget *window = QApplication::topLevelAt(at);
    if (!window) {
        return false; // the page's grey around the windows
    }
    // Qt draws a framed window's title bar and edges itself, outside the
    // window's own widgets.
    if (!window->geometry().contains(at)) {
        return takesInput(*window);
    }
    return takesPress(QApplication::widgetAt(at));
}
