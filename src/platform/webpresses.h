// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a press at (x, y), in CSS pixels from the canvas's top-left corner,
// would act in the program: on a control, a marker, the window's own area
// while a construction waits for its vector, a window's frame (its title bar
// drags it, its button closes it), anywhere while a menu is open. The page
// asks it as a touch begins (exported to the page as `pressTakenAt`), to
// leave a touch that lands where nothing would act to the browser, which then
// pinches and pans over the window as over the grey around it.
bool pressTakenAt(double x, double y);
