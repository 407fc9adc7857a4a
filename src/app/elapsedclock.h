// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Elapsed seconds since some fixed moment; only differences between readings
// mean anything. Handed in so that tests can drive time themselves.
using ElapsedClock = std::function<double()>;

// A clock that only moves forwards at a steady rate: changes of the time of day
// (by hand, by time sync, at midnight) do not touch it.
ElapsedClock steadyClock();
