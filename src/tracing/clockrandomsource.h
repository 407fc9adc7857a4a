// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"

#include <cstdint>
#include <functional>

// Reseeding mixes the clock reading into the current state instead of
// replacing it, so several reseeds within one clock tick still give different
// values: a tracing draws six values in quick succession, each after a reseed.
class ClockRandomSource final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;

    ClockRandomSource(); // the system clock, in nanoseconds
    explicit ClockRandomSource(Clock readClock);

    void reseed() override;
    float next() override;

private:
    Clock clock;
    std::uint64_t state;
};
