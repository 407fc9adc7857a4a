// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// In a browser the pointer's moves and release outside every window (past the
// page's edge, or over the page around the window) reach no window unless one
// holds the pointer: a marker dragged out of the window stopped short of where
// the pointer went, its read-out a move behind, until the pointer came back.
// From this call on, the window a press lands on holds the pointer until the
// last button is up, as a desktop window system does by itself. Needs the
// application object.
void keepPointerWithPressedWindow();

class QWindow;

// Asks a window to hold the pointer, or to let it go: the window system's
// grab where the program runs; the tests put a recorder in its place.
using PointerHold = void (*)(QWindow &window, bool hold);
void keepPointerWithPressedWindow(PointerHold hold);
