// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace report {

void row(std::initializer_list<std::string> cells) {
    std::string line = "|";
    for (const std::string &cell : cells) {
        line += ' ' + cell + " |";
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string milliseconds(double ms) {
    // Shorter times get more decimals: 0.05 gives "0.0500 ms", 5 gives "5.000 ms" and 12.34 gives
    // "12.3 ms".
    return number(ms, ms < 0.1 ? 4 : ms < 10 ? 3 : 1) + " ms";
}

std::string ratio(double value) {
    return number(value, 2) + "×";
}

std::string withinRatio(double measured, double limit) {
    if (measured <= limit) {
        return "yes";
    }
    // The excess is relative to the limit: 1.56 against 1.3 reads "20 % over". A tiny excess such
    // as 1.301 rounds to "0 % over" but is still a no.
    return "**no**, " + number((measured / limit - 1) * 100, 0) + " % over";
}

std::string frameTarget() {
    return "≤ " + milliseconds(wellInsideFrameMs) + " (½ frame at 60 Hz)";
}

std::string withinFrame(double ms) {
    const std::string share = number(ms / frameMs * 100, 1) + " % of a frame";
    if (ms <= wellInsideFrameMs) {
        return "yes, " + share;
    }
    return "**no**, " + share;
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: for four values, those at indexes 1 and 2.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double medianMs(int runs, const std::function<void()> &work) {
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        // A steady clock cannot jump when the system time is set, so no run comes out negative.
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    return median(std::move(times));
}

} // namespace report
