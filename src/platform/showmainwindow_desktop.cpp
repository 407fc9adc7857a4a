// SPDX-License-Identifier: GPL-3.0-or-later
#include "showmainwindow.h"

#include <QWidget>

// Leaves the frame and the placement to the window manager.
void showMainWindow(QWidget &window) {
    window.show();
}
