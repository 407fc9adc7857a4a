#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager the calculation panel's whole frame, title bar
# included, opens centred on the main window's frame; it stays where it was
# put, and where the user then drags it.
# Usage: panelcentred.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/panel.sh"

export WINDOW_MANAGER=openbox
start_display
start_program "$1"
set +e

open_panel
# The frame's extents arrive once the window manager has framed the panel.
for _ in $(seq 50); do
    xprop -id "$panel" _NET_FRAME_EXTENTS | grep -q '=' && break
    sleep 0.1
done
sleep 0.5
frame_geometry "$window"
MFX=$FX MFY=$FY MFW=$FW MFH=$FH
frame_geometry "$panel"
echo "main frame at ($MFX, $MFY), $MFW x $MFH; panel frame at ($FX, $FY), $FW x $FH"
[ "$FH" -gt "$HEIGHT" ]
report $? "the window manager framed the panel: $FW x $FH around $WIDTH x $HEIGHT"
# Twice the centres' offset, in half pixels: odd differences of size leave one.
dx=$((2 * FX + FW - 2 * MFX - MFW))
dy=$((2 * FY + FH - 2 * MFY - MFH))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
report $? "the panel's frame is centred on the main window's: off by ($dx, $dy) half-pixels"

placed="$FX $FY"
sleep 1
frame_geometry "$panel"
[ "$FX $FY" = "$placed" ]
report $? "the panel stays where it was put: ($placed), a second later ($FX, $FY)"

# A drag of the title bar, as a user moves the panel.
drag_title_bar "$panel" 30 -12 8
moved="$FX $FY"
[ "$moved" != "$placed" ]
report $? "a drag of the title bar moves the panel: from ($placed) to ($moved)"
# Activation and a click inside, which move nothing by themselves.
window_geometry "$panel"
xdotool mousemove $((X + ${r1_at% *})) $((Y + ${r1_at#* })) click 1
sleep 1
frame_geometry "$panel"
[ "$FX $FY" = "$moved" ]
report $? "the panel stays where the user put it: ($moved), a second later ($FX, $FY)"
exit "$failures"
