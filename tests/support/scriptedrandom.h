// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"

#include <QtGlobal>

#include <vector>

// Hands out fixed draws in order and counts the reseeds between them.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> script)
        : draws(std::move(script)) {}

    void reseed() override { ++reseeds; }
    // A script too short is a fault of the test; it stops the program with
    // a message in every build, where reading past its end would not.
    float next() override {
        if (used >= draws.size()) {
            qFatal("ScriptedRandom: draw %zu asked for, the script holds %zu", used + 1,
                   draws.size());
        }
        reseedsBeforeDraw.push_back(reseeds);
        return draws[used++];
    }

    std::vector<float> draws;
    std::size_t used = 0;
    int reseeds = 0;
    std::vector<int> reseedsBeforeDraw; // reseeds counted when each draw was taken
};
