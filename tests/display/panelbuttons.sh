#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager (openbox, which goes by the window's type and its
# fixed size, not by Motif hints) the calculation panel can only be moved and
# closed: no minimise or maximise button, no resizing. It stays off the task
# bar, and still takes the keyboard when it opens. The main window keeps its
# minimise button and stays a normal window.
# Usage: panelbuttons.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/panel.sh"

export WINDOW_MANAGER=openbox
start_display
start_program "$1"
set +e

# actions ID: the window's allowed actions as the window manager set them,
# one name a line without the _NET_WM_ACTION_ prefix.
actions() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= //p' | tr -d ' ' | tr ',' '\n' |
        sed 's/^_NET_WM_ACTION_//'
}
# expect_actions ID WHAT ALLOWED NOT_ALLOWED: each listed action is or is not
# among the window's allowed actions.
expect_actions() {
    got=$(actions "$1" | tr '\n' ' ')
    for action in $3; do
        echo " $got" | grep -q " $action "
        report $? "$2 can $action (allowed: $got)"
    done
    for action in $4; do
        ! echo " $got" | grep -q " $action "
        report $? "$2 cannot $action (allowed: $got)"
    done
}

expect_actions "$window" "the main window" "MINIMIZE CLOSE MOVE" ""
xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$'
report $? "the main window is a normal window: $(xprop -id "$window" _NET_WM_WINDOW_TYPE)"

open_panel
sleep 0.3
expect_actions "$panel" "the panel" "CLOSE MOVE" \
    "MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN"
props=$(xprop -id "$panel" _NET_WM_WINDOW_TYPE _NET_WM_STATE WM_TRANSIENT_FOR)
echo "$props"
# As task bars built on libwnck (GNOME's, Xfce's, MATE's) decide: a window
# marked to be skipped, or a toolbar, menu, utility or dialog window that
# belongs to another.
{ echo "$props" | grep -q _NET_WM_STATE_SKIP_TASKBAR; } || {
    echo "$props" | grep -Eq '_NET_WM_WINDOW_TYPE\(ATOM\) = _NET_WM_WINDOW_TYPE_(TOOLBAR|MENU|UTILITY|DIALOG)' &&
        echo "$props" | grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$window")"
}
report $? "the panel has no task-bar entry"

# Typed at once, without a click: the digit lands in the first box.
xdotool type 7
out=$(mktemp -d)
copy_out $q1_at "$out/q1.txt"
[ "$(cat "$out/q1.txt")" = 7 ]
report $? "the panel has the keyboard when it opens: q1 holds \"$(cat "$out/q1.txt")\""
rm -rf "$out"

# The main window's actions are unchanged while the panel is open.
expect_actions "$window" "the main window, behind the panel," "MINIMIZE" ""
exit "$failures"
