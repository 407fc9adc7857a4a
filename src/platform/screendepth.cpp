// SPDX-License-Identifier: GPL-3.0-or-later
#include "screendepth.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cstdio>

// Compares the primary screen's depth with the least usable one, so 15 passes and 8 fails, and
// reports a shortfall before any window is shown.
bool deepEnough(int depth) {
    return depth >= leastScreenDepth;
}

bool screenDeepEnough() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen there is no depth to judge, so the start goes on.
    if (!screen || deepEnough(screen->depth())) {
        return true;
    }
    // A 15-bit screen keeps 16 bits a pixel; display settings offer 16 and 24.
    const QString message =
        QCoreApplication::translate(
            "screenDepth",
            "%1: экран с глубиной цвета %2 бит на точку не подходит, программе нужно "
            "не менее 16 бит (65 536 цветов). Выберите в настройках экрана 16 или "
            "24 бита на точку и запустите программу снова.\n")
            .arg(QCoreApplication::applicationName())
            .arg(screen->depth());
    // The text goes out in the locale's encoding, as a terminal expects.
    std::fputs(message.toLocal8Bit().constData(), stderr);
    return false;
}
