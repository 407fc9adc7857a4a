#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The number of jobs Qt's builds run: one per core while memory lasts, at
# least one, ECG_AXIS_JOBS above all; and every build of Qt and of the
# program for Windows and the web runs that many.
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
# Qt for Windows and for the web, and the programs built with them, each run
# from a copy of the scripts against stand-ins for the tools they call: the
# build they start must run ECG_AXIS_JOBS jobs.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root" "$work/bin" "$work/emscripten"
cp -R scripts cmake "$work/root/"
echo 3.1.6 >"$work/emscripten/emscripten-version.txt"
# Each stand-in notes how it was called, and makes what its caller reads next.
# An install makes both Qt prefixes, with the web's qt-cmake.
cat >"$work/bin/cmake" <<'STAND_IN'
#!/bin/sh
echo "cmake $*" >>"$CALLS"
if [ "$1" = --install ]; then
    mkdir -p "$ECG_AXIS_CACHE/qt-windows" "$ECG_AXIS_CACHE/qt-wasm/bin"
    cp "$0" "$ECG_AXIS_CACHE/qt-wasm/bin/qt-cmake"
fi
STAND_IN
cat >"$work/bin/apt-cache" <<'STAND_IN'
#!/bin/sh
echo "Version: 6.4.2+dfsg-10"
STAND_IN
cat >"$work/bin/apt-get" <<'STAND_IN'
#!/bin/sh
touch qt6-base_6.4.2+dfsg-10.dsc
STAND_IN
cat >"$work/bin/dpkg-source" <<'STAND_IN'
#!/bin/sh
for last; do :; done
mkdir -p "$last"
printf '#!/bin/sh\necho "configure $*" >>"$CALLS"\n' >"$last/configure"
chmod +x "$last/configure"
STAND_IN
cat >"$work/bin/patch" <<'STAND_IN'
#!/bin/sh
cat >/dev/null
STAND_IN
chmod +x "$work/bin/"*
for script in windows.d/build-qt windows.d/build web.d/build-qt web.d/build; do
    calls="$work/calls-$(echo "$script" | tr ./ --)"
    : >"$calls"
    if ! env PATH="$work/bin:$PATH" CALLS="$calls" ECG_AXIS_JOBS=7 ECG_AXIS_CACHE="$work/cache" \
        ECG_AXIS_EMSCRIPTEN="$work/emscripten" sh "$work/root/scripts/$script" \
        >"$work/out" 2>&1; then
        echo "FAIL: scripts/$script did not run against the stand-ins:"
        cat "$work/out"
        failed=1
    elif ! grep -q '^cmake --build .* --parallel 7$' "$calls"; then
        echo "FAIL: scripts/$script built without ECG_AXIS_JOBS's 7 jobs; it called:"
        cat "$calls"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
