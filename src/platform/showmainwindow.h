// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Shows the main window as its platform expects it. On the desktop it is an
// ordinary framed window. In a browser the page is the screen and its tab
// carries the caption: the window shows without a title bar, centred on the
// page, and keeps to the page's centre as the page is resized. Qt's web
// platform would otherwise stretch it over the whole page, and the panel,
// centred on its owner, would sit in the middle of the page instead of on the
// window the user sees. There no window manager keeps a modal window in front
// either: the window hands its activation to the modal window (see
// modalactivation.h).
void showMainWindow(QWidget &window);
