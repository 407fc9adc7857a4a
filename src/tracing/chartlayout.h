// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "surface.h"

// The chart picture `Pic1`: its size, its colours, the grid's rule and the
// scales, in twips. The one place to change any of them.
namespace chartLayout {

// The picture's outer size, frame included.
inline constexpr int width = 4815;
inline constexpr int height = 5055;

inline constexpr Rgb background{255, 192, 255};
inline constexpr Rgb gridColour{224, 224, 224};
// Every fifth grid line is thick, so that thick lines mark five-by-five squares.
inline constexpr int thickLineEvery = 5;
inline constexpr int thickLineWidth = 2;
inline constexpr int thinLineWidth = 1;

// The scales, as twips per grid cell (`masshtab`).
inline constexpr int scaleOneToTwo = 40;
inline constexpr int scaleOneToOne = 60;
inline constexpr int scaleTwoToOne = 100;
inline constexpr int defaultMasshtab = scaleOneToOne;

// The baselines of lead I and lead III.
inline constexpr int baza1 = 1500;
inline constexpr int baza3 = 3700;

} // namespace chartLayout
