#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The number of jobs Qt's builds run: one per core while memory lasts, at
# least one, ECG_AXIS_JOBS above all; and every Qt build asks for it.
set -eu
cd "$(dirname "$0")/../.."
failed=0
gib=1048576 # KiB
# cores  available memory (KiB)  ECG_AXIS_JOBS  expected
while read -r cores memory override expected; do
    if [ "$override" = - ]; then
        got=$(env -u ECG_AXIS_JOBS scripts/jobs "$cores" "$memory")
    else
        got=$(ECG_AXIS_JOBS="$override" scripts/jobs "$cores" "$memory")
    fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $cores cores, $memory KiB, ECG_AXIS_JOBS=$override: $got jobs, expected $expected"
        failed=1
    fi
done <<TABLE
15 $((24 * gib)) - 15
2 $((24 * gib)) - 2
1 $((24 * gib)) - 1
15 $((6 * gib)) - 4
15 $((3 * gib / 2)) - 1
15 $((1 * gib)) - 1
15 $((24 * gib)) 3 3
2 $((1 * gib)) 8 8
TABLE
# The machine's own figures: one per core on a machine with memory to spare.
cores=$(nproc)
memory=$(sed -n 's/^MemAvailable: *\([0-9]*\) kB$/\1/p' /proc/meminfo)
if [ "$memory" -ge $((cores * 3 * gib / 2)) ] && [ "$(env -u ECG_AXIS_JOBS scripts/jobs)" != "$cores" ]; then
    echo "FAIL: $(env -u ECG_AXIS_JOBS scripts/jobs) jobs on $cores cores with $memory KiB free"
    failed=1
fi
# Qt for Windows and for the web, and the programs built with them.
for script in scripts/windows.d/build-qt scripts/windows.d/build scripts/web.d/build-qt scripts/web.d/build; do
    if ! grep -q 'cmake --build .* --parallel "$("$root/scripts/jobs")"' "$script"; then
        echo "FAIL: $script builds without scripts/jobs"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
