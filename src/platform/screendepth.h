// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's X11 windows paint into an image in the screen's own pixel format, and
// Qt has no such format below 15 colour bits (a 15-bit screen keeps 16 bits a
// pixel): on an 8-bit screen every paint fails, the windows stay black and
// the calculation panel crashes inside Qt. No setting of Debian's Qt changes
// that (its X11 plugin is built without native painting).
constexpr int leastScreenDepth = 15;

// Whether a screen of `depth` colour bits a pixel can show the program.
bool deepEnough(int depth);

// Checks the primary screen, once the application object exists. When it has
// too few bits per pixel for the program, says so in Russian on standard
// error and returns false; the program should then stop before it shows a
// window.
bool screenDeepEnough();
