#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a real X display and checks the first screen.
# Usage: smoke.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

start_display
# The display does not start over when its last client leaves: a server
# resetting drops a client that connects meanwhile (the program, right after
# the test's own tools), and a reset clears what is set on the root window.
xprop -root -f ECG_AXIS_MARK 8s -set ECG_AXIS_MARK kept
sleep 0.5
kept=0
xprop -root ECG_AXIS_MARK | grep -q '"kept"' || kept=1
report "$kept" "the display keeps its state once its last client has left"
start_program "$1"
out=$(mktemp -d)
shot "$out/start.png"

# The chart's drawing starts inside its 2-pixel frame at (8, 8).
expect_pixel "$out/start.png" $((10 + 2)) $((10 + 30)) "255,192,255" "chart background"
expect_pixel "$out/start.png" $((10 + 4)) $((10 + 30)) "224,224,224" "first vertical grid line"
expect_pixel "$out/start.png" $((10 + 20)) $((10 + 30)) "224,224,224" "first thick grid line"
expect_pixel "$out/start.png" $((10 + 21)) $((10 + 30)) "224,224,224" "first thick grid line, second pixel"
expect_pixel "$out/start.png" $(twips 6000) $(twips 2580) "255,0,0" "lead I axis"
expect_pixel "$out/start.png" $(twips 7080) $(twips 1500) "0,0,0" "vertical axis"

if [ "$failures" -ne 0 ]; then
    echo "$failures pixel checks failed; screenshot in $out/start.png"
    exit 1
fi
rm -rf "$out"
