// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Keeps `window` at its own size, in logical pixels, when it moves onto a
// screen of another device pixel ratio, so that it shows whole there and
// returns to its size at once when it comes back. Qt 6.4's X11 platform keeps
// the native window's size in device pixels across the move, and tells the
// window manager the least and greatest sizes at the old screen's ratio
// until a later move comes: a fixed-size window stayed at the denser
// screen's size back on its own, its content in the top-left corner.
void keepSizeAcrossScreens(QWidget &window);
