// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavefactors.h"

#include "randomsource.h"
#include "tracingstate.h"

namespace {

double reseededDraw(RandomSource &random) {
    random.reseed();
    return random.next();
}

} // namespace

void drawWaveFactors(TracingState &s, RandomSource &random) {
    s.zubQ1 = 2.1 - 2 * reseededDraw(random);
    s.zubR1 = 8.1 - 8 * reseededDraw(random);
    s.zubS1 = static_cast<float>(6 - 6 * reseededDraw(random));
    s.zubQ3 = 2.3 - 2 * reseededDraw(random);
    s.zubR3 = 8.1 - 8 * reseededDraw(random);
    s.zubS3 = static_cast<float>(8 - 8 * reseededDraw(random));

    s.pq1 = 0;
    s.pq3 = 0;
    s.zubP1 = 0;
    s.zubP3 = 0;

    // The lead whose R wave rises less gets a wider P wave; the other lead's PQ
    // segment grows by as much, so both leads' complexes stay equally long.
    if (s.zubR1 > s.zubR3) {
        s.zubP1 = 0.9 - 0.7 * static_cast<double>(random.next());
        s.pq3 = 2 * s.zubP1;
    } else if (s.zubR3 > s.zubR1) {
        s.zubP3 = 0.9 - 0.7 * static_cast<double>(random.next());
        s.pq1 = 2 * s.zubP3;
    }
}
