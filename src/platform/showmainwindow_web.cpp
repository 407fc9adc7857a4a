// SPDX-License-Identifier: GPL-3.0-or-later
#include "showmainwindow.h"

#include "modalactivation.h"
#include "placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <emscripten/val.h>

#include <string>

namespace {

// A page smaller than the window (a small screen, a large zoom) scrolls to the
// rest of it: the canvas the page gave Qt as its screen is kept at least as
// large as the window, in CSS pixels, which are Qt's own.
void keepScreenAtLeast(QSize size) {
    const emscripten::val canvases = emscripten::val::module_property("qtContainerElements");
    if (canvases.isUndefined() || canvases["length"].as<int>() == 0) {
        return;
    }
    emscripten::val style = canvases[0]["style"];
    style.set("minWidth", std::to_string(size.width()) + "px");
    style.set("minHeight", std::to_string(size.height()) + "px");
}

// Places the main window in the middle of the page again, and the windows
// over it (the panel, the about window) by as much, so that they stay where
// they were on it: a zoom or a resize of the page moves the window, and a
// panel left where it was would no longer be centred on it.
void placeWithTheWindowsOverIt(QWidget &window, QSize own) {
    const QPoint before = window.pos();
    placeOnPrimaryScreen(window, own);
    const QPoint moved = window.pos() - before;
    if (moved.isNull()) {
        return;
    }
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *other : windows) {
        if (other != &window && other->isVisible()) {
            other->move(other->pos() + moved);
        }
    }
}

} // namespace

void showMainWindow(QWidget &window) {
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    handActivationToModalWindows(window);
    const QSize own = window.size();
    keepScreenAtLeast(own);
    placeOnPrimaryScreen(window, own);
    if (const QScreen *page = QGuiApplication::primaryScreen()) {
        QObject::connect(page, &QScreen::availableGeometryChanged, &window,
                         [&window, own] { placeWithTheWindowsOverIt(window, own); });
    }
    window.setVisible(true); // show() would fill the page with it
    // A page shrunk to the window's size makes the window fill the screen
    // exactly, and Qt then takes it for maximised: it stretches the window
    // over the screen as the page grows again, after the screen has changed.
    // The window takes its own size back as soon as it has been given another.
    if (QWindow *native = window.windowHandle()) {
        const auto keepOwnSize = [&window, own] {
            if (window.size() != own) {
                window.resize(own);
                placeWithTheWindowsOverIt(window, own);
            }
        };
        QObject::connect(native, &QWindow::widthChanged, &window, keepOwnSize);
        QObject::connect(native, &QWindow::heightChanged, &window, keepOwnSize);
    }
}
