// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Uniform single-precision values in [0, 1), reseeded from the clock.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual void reseed() = 0;
    virtual float next() = 0;
};
