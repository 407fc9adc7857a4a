// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MarkerElement;
class Surface;

// Draws the perpendiculars to both lead axes through the markers' centres and
// hides the markers.
void drawPerpendiculars(Surface &surface, MarkerElement &bal1, MarkerElement &bal2);

// The electrical axis: a red vector from the diagram's centre to (x, y), with a
// small mark at its end.
void drawAxisVector(Surface &surface, float x, float y);
