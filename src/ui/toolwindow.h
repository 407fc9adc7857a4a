// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Makes X11 window managers offer only moving and closing for `window`, a
// Qt::Tool window of fixed size, by declaring it a toolbar window.
//
// Qt declares a tool window a utility window (_NET_WM_WINDOW_TYPE_UTILITY) and
// asks for no minimise or maximise button through the Motif hints. Openbox
// ignores those hints for these two buttons and decides by the window type
// and by a fixed size: a utility window keeps its minimise button (and a
// maximise button beside it), and minimising a modal panel hides its owner
// too and leaves nothing on the screen. A toolbar window
// (_NET_WM_WINDOW_TYPE_TOOLBAR, put before the utility type, which stays for
// window managers that do not know it) gets neither. Elsewhere (Windows,
// offscreen) nothing changes.
void declareToolbarWindow(QWidget &window);
