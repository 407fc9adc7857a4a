// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class MarkerElement;

// A marker's top-left corner, in twips of the main window's client area.
struct MarkerPlace {
    float left;
    float top;
};

// bal1 starts at its zero on the lead I axis; bal2 at the upper end of its
// path along the lead III axis, from which a drag can only take it down.
inline constexpr MarkerPlace bal1Start{7030, 2520};
inline constexpr MarkerPlace bal2Upper{7800, 1080};
inline constexpr MarkerPlace bal2Lower{6200, 3960};
inline constexpr MarkerPlace bal2Start = bal2Upper;

// The whole number a marker stands for: the lead's algebraic sum in cells.
int bal1Value(float left);
int bal2Value(float top);
std::string valueText(int value);

// One drag step: the marker follows the pointer (x or y measured from the
// marker's own corner; nach1 and nach3 the same at the last left press) within
// its limits.
void moveBal1(MarkerElement &bal1, float x, float nach1);
void moveBal2(MarkerElement &bal2, float y, float nach3);

// The pointer's travel of one read-out step along each marker's axis.
inline constexpr float bal1Step = 74;
inline constexpr float bal2Step = 69;

// A mouse-move carries the set of buttons held; only the left one alone drags.
inline constexpr int leftButton = 1;
