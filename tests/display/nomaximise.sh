#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager (openbox) the main window says it cannot be resized
# or maximised, the window manager offers no maximising for it, and every way
# of asking for it (a _NET_WM_STATE request, the title bar's button where
# openbox draws one, a double-click on the title bar) leaves the window as it
# is.
# Usage: nomaximise.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

export WINDOW_MANAGER=openbox
start_display
start_program "$1"
set +e

window_geometry "$window"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints"
# As wide as the client area; the height is the client area's and the menu
# bar's, whatever the font makes it.
width=$(layout client | awk '{ print $3 }')
[ "$WIDTH" -eq "$width" ]
report $? "the main window is $width pixels wide: $WIDTH x $HEIGHT"
echo "$hints" | grep -q "program specified minimum size: $WIDTH by $HEIGHT" &&
    echo "$hints" | grep -q "program specified maximum size: $WIDTH by $HEIGHT"
report $? "WM_NORMAL_HINTS: least and greatest size both $WIDTH x $HEIGHT"

# _MOTIF_WM_HINTS: flags, functions, decorations. Functions: maximise is 0x10;
# decorations: maximise is 0x40, minimise 0x20.
set -- $(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | sed 's/,//g')
functions=$(($2)) decorations=$(($3))
[ $((functions & 0x10)) -eq 0 ] && [ $((decorations & 0x40)) -eq 0 ] &&
    [ $((decorations & 0x20)) -ne 0 ]
report $? "the Motif hints ask for a minimise button and no maximising: functions $2, decorations $3"

actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
echo "$actions"
! echo "$actions" | grep -q -e _NET_WM_ACTION_MAXIMIZE_HORZ -e _NET_WM_ACTION_MAXIMIZE_VERT \
    -e _NET_WM_ACTION_RESIZE
report $? "the window manager allows no maximising and no resizing"
echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE && echo "$actions" | grep -q _NET_WM_ACTION_CLOSE
report $? "it allows minimising and closing"

frame_geometry "$window"
before="$FX $FY $FW $FH"
# same_frame WHAT: the frame is where and as large as it was, and not maximised.
same_frame() {
    sleep 0.5
    frame_geometry "$window"
    state=$(xprop -id "$window" _NET_WM_STATE)
    [ "$FX $FY $FW $FH" = "$before" ] && ! echo "$state" | grep -q MAXIMIZED
    report $? "$1 leaves the window as it was: ($before), now ($FX $FY $FW $FH)"
    # Each check on its own: a window that did change is put back.
    if [ "$FX $FY $FW $FH" != "$before" ]; then
        send_message "$window" _NET_WM_STATE 0 _NET_WM_STATE_MAXIMIZED_VERT \
            _NET_WM_STATE_MAXIMIZED_HORZ 2
        sleep 0.5
        frame_geometry "$window"
    fi
}

# A pager's request: add (1) both maximised states.
send_message "$window" _NET_WM_STATE 1 _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ 2
same_frame "a _NET_WM_STATE request to maximise"

# Openbox's layout (icon, title, minimise, maximise, close) keeps a maximise
# button's place right of the minimise button, 16 pixels a button from the
# frame's right edge, in the title bar's middle.
title_y=$((Y - (Y - FY) / 2))
echo "the title bar's middle at y $title_y; the maximise button at x $((FX + FW - 27))"
xdotool mousemove $((FX + FW - 27)) "$title_y" click 1
same_frame "a click where openbox draws a maximise button"

title_y=$((Y - (Y - FY) / 2))
xdotool mousemove $((FX + FW / 2)) "$title_y" click --repeat 2 --delay 80 1
same_frame "a double-click on the title bar"
exit "$failures"
