// SPDX-License-Identifier: GPL-3.0-or-later
#include "complex.h"

#include "surface.h"

#include <optional>

namespace {

// Both waves are half ellipses from the right end to just short of pi, so that
// they stand above the baseline.
constexpr ArcAngles upperHalf{0.0f, 3.1415f};

float f(double v) {
    return static_cast<float>(v);
}

} // namespace

double drawComplex(Surface &s, double x, int b, int k, int izolin, const ComplexSizes &w) {
    // Each x is the running sum of the lengths before it, as the waves follow
    // one another; y values are offsets from the baseline.
    const double isoEnd = x + izolin;
    const double pCentre = isoEnd + w.p;
    const double pEnd = isoEnd + 2 * w.p;
    const double q0 = pEnd + w.pq;
    const double qBottomX = q0 + 0.5 * k;
    const double apexX = qBottomX + 0.75 * k;
    const double nadirX = apexX + (0.75 * k + 0.5 * k);
    const double returnX = nadirX + 0.5 * k;
    const double stEnd = returnX + 2 * k;
    const double tRadius = 4 * k / 2.0;
    const double tCentre = stEnd + tRadius;

    const double qBottomY = b + w.qd;
    const double apexY = qBottomY - w.rh;
    const double nadirY = qBottomY - w.qd + w.sd;

    s.drawLine(f(x), f(b), f(isoEnd), f(b), std::nullopt);
    s.drawArc(f(pCentre), f(b), f(w.p), upperHalf, 1.0f);
    s.drawLine(f(pEnd), f(b), f(q0), f(b), std::nullopt);
    s.drawLine(f(q0), f(b), f(qBottomX), f(qBottomY), std::nullopt);
    s.drawLine(f(qBottomX), f(qBottomY), f(apexX), f(apexY), std::nullopt);
    s.drawLine(f(apexX), f(apexY), f(nadirX), f(nadirY), std::nullopt);
    s.drawLine(f(nadirX), f(nadirY), f(returnX), f(b), std::nullopt);
    s.drawLine(f(returnX), f(b), f(stEnd), f(b), std::nullopt);
    s.drawArc(f(tCentre), f(b), f(tRadius), upperHalf, f(1 / 2.0));

    return stEnd + 2 * tRadius;
}
