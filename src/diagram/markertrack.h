// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "markerdrag.h"

class MarkerElement;

// What sets one marker apart from the other, stated once for each: where it
// starts, how its position reads as a value, which of the pointer's
// coordinates drags it and how far one read-out step takes it, the drag's
// limits and end rules, and the arrow keys that move it. Everything else a
// marker does is the same for both.
struct MarkerTrack {
    MarkerPlace start;
    int (*value)(const MarkerElement &marker);
    bool followsY; // which coordinate of the pointer drags the marker
    float step;    // the pointer's travel of one read-out step
    void (*move)(MarkerElement &marker, float pointer, float grab);
    int (*keySteps)(int key); // steps for an arrow key (a Qt::Key), 0 for others
};

// bal1 along the horizontal lead I axis, bal2 along the slanted lead III axis.
extern const MarkerTrack bal1Track;
extern const MarkerTrack bal2Track;

// The keyboard's way of moving a marker: whole read-out steps, each the drag
// step of a pointer moved by one step's width, so the limits and end rules
// are the drag's own.
void stepMarker(const MarkerTrack &track, MarkerElement &marker, int steps);

// The ends of a marker's scale: where a drag far past them stops.
int lowestValue(const MarkerTrack &track);
int highestValue(const MarkerTrack &track);
