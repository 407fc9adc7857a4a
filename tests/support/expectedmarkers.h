// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "expectedlayout.h"

#include <cmath>

// The markers' track ends and what their read-outs show, in twips, from
// tests/data/layout.txt.
namespace expectedMarkers {

// A marker's place: its square's left and top.
struct Place {
    float left;
    float top;
};

inline Place place(expectedLayout::Key key) {
    const QPoint p = expectedLayout::point(key);
    return {float(p.x()), float(p.y())};
}

inline const Place bal1LeftEnd = place("marker.bal1.left_end");
inline const Place bal1RightEnd = place("marker.bal1.right_end");
inline const Place bal2UpperEnd = place("marker.bal2.upper_end");
inline const Place bal2LowerEnd = place("marker.bal2.lower_end");

inline int readout(expectedLayout::Key zeroStep, double place) {
    const QPoint figures = expectedLayout::point(zeroStep);
    return int(std::floor((place - figures.x()) / figures.y()));
}

// The read-out of bal1 at that left, of bal2 at that top.
inline int bal1Readout(double left) {
    return readout("marker.bal1.zero_step", left);
}
inline int bal2Readout(double top) {
    return readout("marker.bal2.zero_step", top);
}

} // namespace expectedMarkers
