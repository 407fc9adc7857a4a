// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The about window's stay on the screen, fed one clock reading per timer tick:
// the first reading starts it, and it is over at the first reading at least
// `length` seconds later.
class Hold {
public:
    static constexpr double length = 5.0;

    // True once the hold is over.
    bool tick(double now);

private:
    std::optional<double> start;
};
