// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes "<phase> <CLOCK_MONOTONIC in ns> <resident set in KiB>" to stdout and
// flushes it, for bench_launch to read through its pipe.
void markPhase(const char *phase);
