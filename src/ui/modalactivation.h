// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Where no window manager keeps a modal window in front (in a browser), a
// press on a window behind it makes that window the active one while it takes
// no input, and what is typed next goes nowhere. From this call on, whenever
// `window` becomes the active window while a modal window is open, the modal
// window is activated again, so the keys stay with it; and when the last modal
// window closes, `window` is activated again, so the keys come back to it
// without a click. Desktop window systems do this themselves.
void handActivationToModalWindows(QWidget &window);
