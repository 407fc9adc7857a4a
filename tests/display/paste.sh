#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A megabyte pasted into the calculation panel is cut to the box's limit of
# 32,767 characters, read from what is kept, and leaves the program answering.
# Usage: paste.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/panel.sh"

start_display
start_program "$1"
open_panel
out=$(mktemp -d)
# From here on a failing check is reported, not the end.
set +e

# "3", blanks, "4" at the last kept place, then nines to a megabyte: what is
# kept reads 34; the whole text would read a number beyond any double.
python3 -c 'import sys; sys.stdout.write("3" + " " * 32765 + "4" + "9" * (1048576 - 32767))' \
    >"$out/paste.txt"
xclip -selection clipboard -i "$out/paste.txt"
click_box $q1_at
xdotool key ctrl+a ctrl+v
sleep 0.5

copy_out $q1_at "$out/q1.txt"
length=$(wc -c <"$out/q1.txt")
[ "$length" -eq 32767 ]
report $? "a pasted megabyte keeps 32767 characters in q1: $length"
head -c 32767 "$out/paste.txt" | cmp -s - "$out/q1.txt"
report $? "q1 keeps the beginning of the pasted text"

copy_out $otkl1_at "$out/otkl1.txt"
[ "$(cat "$out/otkl1.txt")" = "-34" ]
report $? "otkl1 is the sum of what q1 kept: \"$(cat "$out/otkl1.txt")\", expected \"-34\""

type_into $r1_at 50
copy_out $otkl1_at "$out/otkl1.txt"
[ "$(cat "$out/otkl1.txt")" = "16" ]
report $? "the program still answers: r1 = 50 gives otkl1 \"$(cat "$out/otkl1.txt")\", expected \"16\""

rm -rf "$out"
[ "$failures" -eq 0 ]
