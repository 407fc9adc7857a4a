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
    float next() override {
        Q_ASSERT(used < draws.size());
        reseedsBeforeDraw.push_back(reseeds);
        return draws[used++];
    }

    std::vector<float> draws;
    std::size_t used = 0;
    int reseeds = 0;
    std::vector<int> reseedsBeforeDraw; // reseeds counted when each draw was taken
};
