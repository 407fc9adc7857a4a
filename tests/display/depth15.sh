#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# On a 15-bit screen, the shallowest Qt can draw on (5 bits each of red, green
# and blue), the program starts as on any other: its window shows and is
# painted, and nothing says the screen is too shallow.
# Usage: depth15.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

start_display 1024x768 15
set +e
xdpyinfo | grep 'depth of root window'
xdpyinfo | grep -q 'depth of root window: *15 planes'
report $? "the screen has 15 bits a pixel"

err=$(mktemp)
"$1" 2>"$err" &
app_pid=$!
window=$(shown_window 'электрической оси' 100)
[ -n "$window" ]
report $? "the program's window shows"
kill -0 "$app_pid" 2>/dev/null
report $? "the program keeps running"
if [ -n "$window" ]; then
    sleep 0.5
    window_geometry "$window"
    out=$(mktemp -d)
    shot "$out/start.png"
    # The vertical axis at x = 7080 twips, 472 pixels, in the client area below
    # the menu bar, and the chart's background at (12, 40) inside its frame: on
    # a black, unpainted window both would be black.
    client_y=$((Y + HEIGHT - client_height))
    axis=$(pixel "$out/start.png" $((X + 472)) $((client_y + 100)))
    chart=$(pixel "$out/start.png" $((X + 12)) $((client_y + 40)))
    echo "vertical axis $axis, chart background $chart"
    [ "$axis" = "0,0,0" ] && [ "$chart" != "0,0,0" ]
    report $? "the window is painted: a black axis on a light chart"
    rm -rf "$out"
fi
! grep -q 'бит' "$err"
report $? "nothing on standard error about the screen's depth"
! grep -q 'QPainter' "$err"
report $? "no painter warnings ($(grep -c 'QPainter' "$err"))"
echo "standard error:"
sed 's/^/  /' "$err" | head -5
rm -f "$err"
exit "$failures"
