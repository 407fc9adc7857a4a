// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockrandomsource.h"

#include <chrono>

namespace {

// SplitMix64's finaliser: a bijection that spreads every input bit.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t systemNanoseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace

ClockRandomSource::ClockRandomSource()
    : ClockRandomSource(systemNanoseconds) {}

ClockRandomSource::ClockRandomSource(Clock readClock)
    : clock(std::move(readClock))
    , state(mix(this->clock())) {}

void ClockRandomSource::reseed() {
    // Adding before mixing (rather than xor) keeps two reseeds with the same
    // reading from cancelling each other out.
    state = mix(state + clock());
}

float ClockRandomSource::next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 24 bits fill a float's mantissa exactly, so the result is below 1.
    return static_cast<float>(state >> 40) / static_cast<float>(1u << 24);
}
