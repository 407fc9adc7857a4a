// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the diagram's procedures need of a marker. The marker itself is the one
// place its position lives: every step reads it back from here.
class MarkerElement {
public:
    virtual ~MarkerElement() = default;

    // Twips in the main window's client area, single precision.
    virtual float left() const = 0;
    virtual float top() const = 0;
    virtual float markerWidth() const = 0;
    virtual float markerHeight() const = 0;
    virtual void setLeft(float left) = 0;
    virtual void setTop(float top) = 0;
    virtual void setShown(bool shown) = 0;
};
