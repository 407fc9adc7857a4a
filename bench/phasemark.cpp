// SPDX-License-Identifier: GPL-3.0-or-later
#include "phasemark.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

void markPhase(const char *phase) {
    timespec now{};
    // The clock is read first, so the time spent reading statm does not delay this mark.
    clock_gettime(CLOCK_MONOTONIC, &now);
    // statm: total pages, then resident pages.
    long pages = 0;
    long resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            // An unreadable count is printed as 0, which keeps the line at three fields.
            resident = 0;
        }
        std::fclose(statm);
    }
    // With 4096-byte pages, 1000 pages give 4000 KiB.
    const long kib = resident * (sysconf(_SC_PAGESIZE) / 1024);
    std::printf("%s %lld %ld\n", phase,
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, kib);
    std::fflush(stdout);
}
