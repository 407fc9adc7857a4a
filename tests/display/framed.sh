#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager the main window's whole frame, title bar included, is
# centred on the screen, as a user sees it; and it stays where it was put.
# Usage: framed.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

export WINDOW_MANAGER=openbox
start_display
start_program "$1"
set +e

# frame: sets FX FY FW FH, the frame's place and size on the screen, from the
# extents the window manager puts on the window.
frame() {
    window_geometry "$window"
    set -- $(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    FX=$((X - $1))
    FY=$((Y - $3))
    FW=$((WIDTH + $1 + $2))
    FH=$((HEIGHT + $3 + $4))
}
frame
echo "frame at ($FX, $FY), $FW x $FH; client at ($X, $Y)"
[ "$FH" -gt "$HEIGHT" ]
report $? "the window manager framed the window: $FW x $FH around $WIDTH x $HEIGHT"
dx=$((2 * FX + FW - 1024))
dy=$((2 * FY + FH - 768))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
report $? "the frame is centred on the 1024 x 768 screen: its centre is off by ($dx, $dy) half-pixels"
before="$FX $FY"
sleep 1
frame
[ "$FX $FY" = "$before" ]
report $? "the window stays where it was put: ($before), a second later ($FX, $FY)"
exit "$failures"
