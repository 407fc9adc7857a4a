// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing.h"

#include "chartlayout.h"
#include "complex.h"
#include "surface.h"
#include "wavefactors.h"

#include <utility>

namespace {

// The s factors are stored in single precision; each is widened before it is
// scaled, so that every wave size is a double-precision product.
ComplexSizes leadI(const TracingState &s) {
    const int k = s.masshtab;
    return {0.7 * k + s.zubP1 * k, 0.51 * k + s.pq1 * k, 0.5 * k + s.zubQ1 * k,
            15 * k - s.zubR1 * k, 2 * k + static_cast<double>(s.zubS1) * k};
}

ComplexSizes leadIII(const TracingState &s) {
    const int k = s.masshtab;
    return {0.7 * k + s.zubP3 * k, 0.51 * k + s.pq3 * k, 2 * k + s.zubQ3 * k, 15 * k - s.zubR3 * k,
            2 * k + static_cast<double>(s.zubS3) * k};
}

} // namespace

Tracing::Tracing(Surface &chartSurface, const TracingState &initial)
    : chart(chartSurface)
    , current(initial) {}

void Tracing::loadDefaults() {
    current.masshtab = chartLayout::defaultMasshtab;
    current.xpos1 = 0;
    current.xpos3 = 0;
    current.baza1 = chartLayout::baza1;
    current.baza3 = chartLayout::baza3;
}

// A command behind a waiting action belongs to the window that action opens,
// which would have taken it: it changes nothing.
void Tracing::newTracing(RandomSource &random) {
    if (afterDrawing) {
        return;
    }
    drawWaveFactors(current, random);
    stroit();
}

void Tracing::setMasshtab(int twipsPerCell) {
    if (afterDrawing) {
        return;
    }
    current.masshtab = twipsPerCell;
    stroit();
}

void Tracing::stroit() {
    run(&Tracing::drawOnce);
}

void Tracing::setka() {
    run(&Tracing::gridPasses);
}

void Tracing::run(bool (Tracing::*draw)()) {
    if (running) {
        // A command during the drawing: the state is already set, and the
        // running drawing starts again from it at its next pass.
        startOver = true;
        return;
    }
    running = true;
    startOver = false;
    if (!(this->*draw)()) {
        // Whatever was being drawn, the command asked for the whole chart.
        do {
            startOver = false;
        } while (!drawOnce());
    }
    running = false;
    if (afterDrawing) {
        std::exchange(afterDrawing, nullptr)();
    }
}

void Tracing::whenDrawn(std::function<void()> action) {
    if (!running) {
        action();
    } else if (!afterDrawing) {
        afterDrawing = std::move(action);
    }
}

bool Tracing::letEventsRun() {
    if (!afterDrawing) {
        chart.processEvents();
    }
    return !startOver;
}

bool Tracing::drawOnce() {
    TracingState &s = current;
    s.izolin = 10 * s.masshtab;
    s.xpos1 = 0;
    s.xpos3 = 0;
    if (!gridPasses()) {
        return false;
    }
    for (int pass = 1; pass <= 9; ++pass) {
        if (!letEventsRun()) {
            return false;
        }
        s.xpos1 = drawComplex(chart, s.xpos1, s.baza1, s.masshtab, s.izolin, leadI(s));
        s.xpos3 = drawComplex(chart, s.xpos3, s.baza3, s.masshtab, s.izolin, leadIII(s));
    }
    return true;
}

bool Tracing::gridPasses() {
    const int step = current.masshtab;
    chart.clear();
    constexpr int width = chartLayout::width;
    constexpr int height = chartLayout::height;
    const int lines = width / step;
    int sinceThick = 0;
    int p = 0;
    for (int k = 1; k <= lines; ++k) {
        if (!letEventsRun()) {
            return false;
        }
        if (++sinceThick == chartLayout::thickLineEvery) {
            chart.setPenWidth(chartLayout::thickLineWidth);
            sinceThick = 0;
        }
        p += step;
        chart.drawLine(0, static_cast<float>(p), static_cast<float>(width), static_cast<float>(p),
                       chartLayout::gridColour);
        chart.drawLine(static_cast<float>(p), 0, static_cast<float>(p), static_cast<float>(height),
                       chartLayout::gridColour);
        chart.setPenWidth(chartLayout::thinLineWidth);
    }
    return true;
}
