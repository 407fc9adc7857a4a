#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A backlog of real clicks on a real X display: thousands of scale-option
# clicks sent through XTEST as fast as the server takes them, so that they
# queue up while the chart is being drawn and arrive in the middle of its
# drawings. The program must survive the backlog, and the chart must then show
# the whole grid of the last scale clicked.
# Usage: backlog.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"
set +e

out=$(mktemp -d)
trap finish_with_shots EXIT

start_display
start_program "$1"

# clicks N X1 Y1 X2 Y2: N clicks, alternately at the two client-area points
# and ending at the second, queued at once: no pause and no round trip between
# them.
clicks() {
    python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
t = ctypes.CDLL("libXtst.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open the display")
n, x1, y1, x2, y2 = map(int, sys.argv[1:])
for i in range(n):
    at = (x1, y1) if (n - i) % 2 == 0 else (x2, y2)
    t.XTestFakeMotionEvent(d, -1, at[0], at[1], 0)
    t.XTestFakeButtonEvent(d, 1, 1, 0)
    t.XTestFakeButtonEvent(d, 1, 0, 0)
x.XSync(d, 0)
x.XCloseDisplay(d)
' "$1" $((client_x + $2)) $((client_y + $3)) $((client_x + $4)) $((client_y + $5))
}

. "$here/chart.sh"

alive() { kill -0 "$app_pid" 2>/dev/null; }

# until_idle: returns once the program has used no processor time for a
# quarter of a second (at most 60 s). While it works through a backlog the
# chart is drawn over and over and shown only after each burst, so a screen
# that stays the same does not yet mean the backlog is done; on a busy machine
# it takes well over the second waited below.
until_idle() {
    last=""
    for _ in $(seq 240); do
        now=$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat" 2>/dev/null) || return 0
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.25
    done
}

# The options "1:2" and "2:1" lie at (240, 5400) and (1680, 5400), 615 x 255.
shot "$out/00-start.png"
for round in "3000 36 368 132 368 100 2:1" "3001 132 368 36 368 40 1:2"; do
    set -- $round
    clicks "$1" "$2" "$3" "$4" "$5"
    # The backlog drains; the screen then stops changing.
    sleep 1
    until_idle
    settled_shot "$out/$7.png"
    alive
    report $? "alive after $1 queued clicks ending on $7"
    alive || exit 1
    grid_check "$out/$7.png" "$6" "$7 after $1 queued clicks"
done
