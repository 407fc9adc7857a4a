#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager (openbox), whatever it does to the windows during the
# about window's hold (minimising and restoring either window, shading,
# moving, close requests), the about window is gone about 5 s after it showed
# and the main window takes input again. Each case starts the program afresh.
# Usage: aboutheld.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

export WINDOW_MANAGER=openbox
start_display
set +e

# What a task bar sends: WM_CHANGE_STATE to IconicState (3), and
# _NET_ACTIVE_WINDOW from a pager (source 2) to bring the window back.
minimise() { send_message "$1" WM_CHANGE_STATE 3; }
restore() { send_message "$1" _NET_ACTIVE_WINDOW 2 0 0; }
# _NET_WM_STATE: remove (0) or add (1) a state.
shade() { send_message "$1" _NET_WM_STATE 1 _NET_WM_STATE_SHADED 0 2; }
unshade() { send_message "$1" _NET_WM_STATE 0 _NET_WM_STATE_SHADED 0 2; }

# wm_state ID: Normal, Iconic, or nothing once the window is withdrawn or gone.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

# A window of the program that is not the main window, not a menu: the
# about window, 412 x 230.
about_window() {
    program_windows | grep -v "^$window\$" | while read -r w; do
        window_geometry "$w"
        [ "$WIDTH" -eq 412 ] && [ "$HEIGHT" -eq 230 ] && echo "$w" && break
    done
}

now() { date +%s.%N; }
since() { echo "$(now) $1" | awk '{ printf "%.1f", $1 - $2 }'; }

# open_about: chooses "О программе..." by the mouse, sets $about to its
# window and $shown to the moment it showed.
open_about() {
    about=
    open_menu || return 1
    window_geometry "$popup"
    xdotool mousemove $((X + 40)) $((Y + HEIGHT - 12))
    sleep 0.1
    xdotool click 1
    for _ in $(seq 100); do
        about=$(about_window)
        [ -n "$about" ] && break
        sleep 0.05
    done
    shown=$(now)
    park_pointer
    [ -n "$about" ]
}

# until_gone SECONDS: waits at most that long from the showing for the about
# window to be gone (withdrawn or destroyed, not merely minimised); sets $gone
# to the seconds since it showed, or nothing.
until_gone() {
    gone=
    while [ "$(echo "$(since "$shown") $1" | awk '{ print ($1 < $2) }')" -eq 1 ]; do
        if [ -z "$(wm_state "$about")" ]; then
            gone=$(since "$shown")
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# takes_input: no about window is left, and the main window's menu opens on
# a click, and closes again.
takes_input() {
    [ -z "$(about_window)" ] || return 1
    # Wherever the window is now.
    window_geometry "$window"
    client_x=$X
    client_y=$((Y + HEIGHT - client_height))
    open_menu || return 1
    xdotool key Escape
    sleep 0.2
    return 0
}

# at SECONDS: sleeps until that long after the showing.
at() {
    wait_for=$(echo "$shown $1 $(now)" | awk '{ d = $1 + $2 - $3; print (d > 0 ? d : 0) }')
    sleep "$wait_for"
}

# run_case NAME STEPS LEAST MOST: opens the about window, runs STEPS (a shell
# function) during the hold, and checks that the window was gone between
# LEAST and MOST seconds after it showed, and that the main window takes input.
run_case() {
    start_program "$1"
    if ! open_about; then
        report 1 "$2: the about window shows"
        kill "$app_pid"
        return
    fi
    "$3"
    until_gone 9
    [ -n "$gone" ] && [ "$(echo "$gone $4 $5" | awk '{ print ($1 >= $2 && $1 <= $3) }')" -eq 1 ]
    report $? "$2: the about window is gone ${gone:-never} s after it showed ($4 to $5 s)"
    restore "$window"
    sleep 0.3
    [ "$(wm_state "$window")" = Normal ] && takes_input
    report $? "$2: then the main window takes input"
    kill -0 "$app_pid" 2>/dev/null
    report $? "$2: the program still runs"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
}

# The hold runs on while the windows are away: at 6 s it is over.
gone_while_minimised() {
    at 6
    about_state=$(wm_state "$about")
    [ -z "$about_state" ]
    report $? "the hold ended while minimised: at 6 s the about window is ${about_state:-gone}"
}

main_minimised_2s() {
    at 1
    minimise "$window"
    at 2
    restore "$window"
}
main_minimised_7s() {
    at 1
    minimise "$window"
    sleep 0.5
    [ "$(wm_state "$about")" = Iconic ]
    report $? "the about window is minimised with the main window: $(wm_state "$about")"
    gone_while_minimised
    at 7
    restore "$window"
}
about_minimised_2s() {
    at 1
    minimise "$about"
    at 2
    restore "$about"
}
about_minimised_7s() {
    at 1
    minimise "$about"
    gone_while_minimised
    at 7
    restore "$about"
}
shaded() {
    at 1
    shade "$window"
    at 2
    unshade "$window"
}
moved() {
    at 1
    xdotool windowmove "$window" 40 50
    xdotool windowmove "$about" 300 400
}
closed() {
    at 1
    close_window "$window"
    close_window "$about"
    at 2
    [ -n "$(wm_state "$about")" ]
    report $? "close requests at 1 s end nothing: the about window is still there at 2 s"
}

minimised_and_closed() {
    at 1
    minimise "$window"
    at 2
    close_window "$window"
    close_window "$about"
    at 3
    restore "$window"
}

# Gone 5 s after showing, give or take the ticks and a loaded machine; or, when
# restored after that, already gone when it comes back.
run_case "$1" "the main window minimised at 1 s, restored at 2 s" main_minimised_2s 4.8 6.5
run_case "$1" "the main window minimised at 1 s, restored at 7 s" main_minimised_7s 4.8 7.5
run_case "$1" "the about window minimised at 1 s, restored at 2 s" about_minimised_2s 4.8 6.5
run_case "$1" "the about window minimised at 1 s, restored at 7 s" about_minimised_7s 4.8 7.5
run_case "$1" "the main window shaded at 1 s, unshaded at 2 s" shaded 4.8 6.5
run_case "$1" "both windows moved at 1 s" moved 4.8 6.5
run_case "$1" "both windows asked to close at 1 s" closed 4.8 6.5
run_case "$1" "minimised at 1 s, both asked to close at 2 s, restored at 3 s" minimised_and_closed 4.8 6.5
exit "$failures"
