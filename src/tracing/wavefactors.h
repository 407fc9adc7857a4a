// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RandomSource;
struct TracingState;

// Draws the six wave factors of a new tracing and derives the P waves from
// them; everything else in the state is kept.
void drawWaveFactors(TracingState &state, RandomSource &random);
