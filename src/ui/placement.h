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

// Where a window whose frame is `size` starts when its frame is centred on its
// owner's frame `owner` (an odd difference leaves the extra pixel right and
// below). Where that would cross an edge of `available`, the free area of the
// owner's screen, the window is moved inside it; one larger than that area
// keeps its top-left corner inside, as above.
QPoint placementOn(const QRect &owner, const QSize &size, const QRect &available);

// Moves `window`, whose frame as the user sees it is `outerSize`, to its
// placement on the primary screen.
void placeOnPrimaryScreen(QWidget &window, QSize outerSize);

// Centres the whole frame of `window`, title bar included, on its owner's
// frame, once the window manager has framed it: Qt centres a dialog on its
// owner before the frame is known, which leaves it a title bar's height too
// high. Once only, so that a window the user has moved stays where it is.
// Without a window manager there is no frame and Qt's own centring stands.
void centreOnOwnerWhenFramed(QWidget &window);
