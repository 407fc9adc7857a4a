// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MarkerElement;

// The keyboard's way of moving a marker: whole read-out steps, each the drag
// step of a pointer moved by one step's width, so the limits and end rules
// are the drag's own.
void stepBal1(MarkerElement &bal1, int steps);
void stepBal2(MarkerElement &bal2, int steps);

// How many steps an arrow key (a Qt::Key) moves a marker, following the
// picture: bal1 to the right for more, bal2 down and to the left for more.
int bal1KeySteps(int key);
int bal2KeySteps(int key);

// The ends of each marker's scale: where a drag far past them stops.
int bal1Lowest();
int bal1Highest();
int bal2Lowest();
int bal2Highest();
