#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# On a screen smaller than the main window (640 x 480 at scale 2, where the
# window is 1262 pixels wide) the window's top-left corner stays on the screen
# and its menu opens on a click.
# Usage: smallscreen.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

start_display 640x480
export QT_SCALE_FACTOR=2
start_program "$1"
set +e

echo "main window at ($X, $Y), $WIDTH x $HEIGHT"
[ "$WIDTH" -gt 640 ] && [ "$HEIGHT" -gt 480 ]
report $? "the window is larger than the screen: $WIDTH x $HEIGHT"
[ "$X" -ge 0 ] && [ "$X" -lt 640 ] && [ "$Y" -ge 0 ] && [ "$Y" -lt 480 ]
report $? "the window's top-left corner ($X, $Y) is on the 640 x 480 screen"

# "Меню" at (27, 10) logical pixels of the menu bar, doubled.
xdotool mousemove $((X + 54)) $((Y + 20))
sleep 0.1
xdotool click 1
opened=1
for _ in $(seq 50); do
    [ -n "$(program_windows | grep -v "^$window\$")" ] && opened=0 && break
    sleep 0.05
done
report $opened "a click on \"Меню\" opens the menu"

[ "$failures" -eq 0 ]
