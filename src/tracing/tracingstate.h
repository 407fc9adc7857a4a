// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the chart shows: the scale, the baselines, the pen positions of the
// drawing in progress and the wave factors of lead I and lead III. Every wave
// size is a factor times `masshtab`, the side of one grid cell in twips.
struct TracingState {
    int masshtab = 0;
    int izolin = 0;
    double xpos1 = 0;
    double xpos3 = 0;
    int baza1 = 0;
    int baza3 = 0;

    double zubQ1 = 0;
    double zubR1 = 0;
    float zubS1 = 0;
    double zubQ3 = 0;
    double zubR3 = 0;
    float zubS3 = 0;

    double zubP1 = 0;
    double zubP3 = 0;
    double pq1 = 0;
    double pq3 = 0;
};
