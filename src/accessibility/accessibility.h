// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader is told about the program's own elements: the scale
// options as one group of radio buttons, the markers as sliders with their
// values, the text boxes as under typing's rules, and the diagram's unnamed
// lines and frames not at all. What it asks for obeys the rules the mouse and
// the keys obey (nothing behind a modal window, nothing on a hidden marker).
void installAccessibility();
