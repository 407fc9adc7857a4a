#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager the main window's whole frame, title bar included, is
# centred on the screen's free area, as a user sees it; it stays where it was
# put, and where the user then drags it.
# Usage: framed.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

export WINDOW_MANAGER=openbox
start_display
start_program "$1"
set +e

frame_geometry "$window"
echo "frame at ($FX, $FY), $FW x $FH; client at ($X, $Y)"
[ "$FH" -gt "$HEIGHT" ]
report $? "the window manager framed the window: $FW x $FH around $WIDTH x $HEIGHT"
# Twice the centres' offset, in half pixels. An odd difference of size leaves
# the extra pixel right and below, as on the panel: -1 then, else 0.
dx=$((2 * FX + FW - 1024))
dy=$((2 * FY + FH - 768))
[ "$dx" -eq $((-(1024 - FW) % 2)) ] && [ "$dy" -eq $((-(768 - FH) % 2)) ]
report $? "the frame is centred on the 1024 x 768 screen, the odd pixel right and below: its centre is off by ($dx, $dy) half-pixels"

placed="$FX $FY"
sleep 1
frame_geometry "$window"
[ "$FX $FY" = "$placed" ]
report $? "the window stays where it was put: ($placed), a second later ($FX, $FY)"

# A drag of the title bar, as a user moves the window.
drag_title_bar "$window" 60 -9 7
moved="$FX $FY"
[ "$moved" = "$(( ${placed% *} - 90 )) $(( ${placed#* } + 70 ))" ]
report $? "a drag of the title bar moves the window with the pointer: from ($placed) to ($moved)"
# Activation and a click on the window's own area, which move nothing by themselves.
xdotool mousemove $((X + 300)) $((Y + HEIGHT - 20)) click 1
sleep 1
frame_geometry "$window"
[ "$FX $FY" = "$moved" ]
report $? "the window stays where the user put it: ($moved), a second later ($FX, $FY)"
kill "$app_pid"
wait "$app_pid" 2>/dev/null

# Again beside a dock along the top edge, 40 pixels high, as a desktop's panel
# reserves: the frame is centred on what the panel leaves free.
python3 "$here/dock.py" &
dock_pid=$!
trap 'kill "$dock_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 50); do
    xprop -root _NET_WORKAREA | grep -q '= 0, 40, 1024, 728' && break
    sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q '= 0, 40, 1024, 728'
report $? "the dock leaves 1024 x 728 free below it"
start_program "$1"
frame_geometry "$window"
echo "beside the dock: frame at ($FX, $FY), $FW x $FH"
dx=$((2 * FX + FW - 1024))
dy=$((2 * (FY - 40) + FH - 728))
[ "$dx" -eq $((-(1024 - FW) % 2)) ] && [ "$dy" -eq $((-(728 - FH) % 2)) ]
report $? "the frame is centred on the free area below the dock: its centre is off by ($dx, $dy) half-pixels"
exit "$failures"
