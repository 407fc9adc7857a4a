// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;
class QRect;
class QSize;
class QWidget;

// Where a window of `size` starts on a screen whose free area is `available`:
// centred, except that a window larger than that area in either direction
// keeps its top-left corner (title bar and menu) inside it, so that it can
// still be reached and moved.
QPoint placement(const QRect &available, const QSize &size);

// Moves `window`, whose frame as the user sees it is `outerSize`, to its
// placement on the primary screen.
void placeOnPrimaryScreen(QWidget &window, QSize outerSize);
