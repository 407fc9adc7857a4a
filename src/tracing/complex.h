// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Surface;

// The sizes of one lead's complex, in twips.
struct ComplexSizes {
    double p;  // P wave radius
    double pq; // PQ segment length
    double qd; // q depth below the baseline
    double rh; // R rise above the bottom of the q wave
    double sd; // s depth below the baseline
};

// Draws one complex beginning at x on the baseline b, with k twips per cell and
// an isoline of `izolin` twips. Returns the x at which the next complex begins.
double drawComplex(Surface &surface, double x, int b, int k, int izolin, const ComplexSizes &w);
