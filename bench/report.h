// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Rows of the one speed and memory table that bench/run prints: every bench
// program writes its rows in the same columns, so the script only adds the head.
//
//     | measure | platform | result | beside | ratio | target | met |
namespace report {

// One frame of a 60 Hz display; "well inside" a frame means at most half of it,
// leaving the other half to the window system and the rest of the event loop.
inline constexpr double frameMs = 1000.0 / 60.0;
inline constexpr double wellInsideFrameMs = frameMs / 2;

void row(std::initializer_list<std::string> cells);

std::string number(double value, int decimals);
std::string milliseconds(double ms);
std::string ratio(double value);

// The met column for a figure that must stay within `limit` times its baseline.
std::string withinRatio(double measured, double limit);
// The target and met columns for an interaction that must fit well inside a frame.
std::string frameTarget();
std::string withinFrame(double ms);

double median(std::vector<double> values);
// Median wall time of `runs` calls of `work`, in milliseconds.
double medianMs(int runs, const std::function<void()> &work);

} // namespace report
