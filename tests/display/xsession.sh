# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-display tests: a private Xvfb, the program on it, and
# pixel reading from screenshots. Source it; it cleans up on exit.

set -eu
# The interface's language is the program's choice from --lang alone, not
# from whatever languages the caller prefers (Russian without the option).
unset LANGUAGE
export LC_MESSAGES=C.UTF-8
# The folder of these helpers: the caller's own, unless a caller from
# elsewhere names it first (a sourced file cannot tell where it lies).
display_tests=${display_tests:-$(cd "$(dirname "$0")" && pwd)}
[ -f "$display_tests/xclient.py" ] ||
    { echo "xsession.sh: set display_tests to the folder of xsession.sh" >&2; exit 1; }
layout_file="$display_tests/../data/layout.txt"
. "$display_tests/layout.sh"
# The client area's height in pixels, from the layout.
client_height=$(layout client | awk '{ print $4 }')

# start_display [WIDTHxHEIGHT [DEPTH]]: the screen's size, 1024x768 unless
# given, and its bits per pixel, 24 unless given.
start_display() {
    # Xvfb takes the first free display itself and names it once it accepts
    # clients, so that tests started side by side never share one. It must not
    # start over each time its last client leaves: on a loaded machine the
    # client that connects next (the program, after the test's tools) is then
    # dropped now and then.
    number=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x${2:-24}" -nolisten tcp \
        3>"$number" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        sleep 0.05
    done
    display=":$(head -1 "$number")"
    rm -f "$number"
    export DISPLAY="$display" QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    for _ in $(seq 50); do
        if xdpyinfo >/dev/null 2>&1 || xdotool getmouselocation >/dev/null 2>&1; then
            start_window_manager
            return
        fi
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    return 1
}

# With WINDOW_MANAGER set (openbox), the display gets that window manager, as
# a desktop has; without it windows sit unframed at their own positions.
start_window_manager() {
    [ -n "${WINDOW_MANAGER:-}" ] || return 0
    "$WINDOW_MANAGER" >/dev/null 2>&1 &
    wm_pid=$!
    # It can take seconds on a loaded machine; it is waited for while it runs.
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "$WINDOW_MANAGER did not start" >&2
    return 1
}

# window_geometry ID: sets X, Y (on the screen), WIDTH and HEIGHT of a
# window's own area. xdotool's geometry is off by the frame under a window
# manager; xwininfo's absolute corner is not.
window_geometry() {
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { print "X=" $2 + 0 }
        /Absolute upper-left Y/ { print "Y=" $2 + 0 }
        /Width/ { print "WIDTH=" $2 + 0 }
        /Height/ { print "HEIGHT=" $2 + 0 }')"
}

# frame_geometry ID: sets FX, FY, FW and FH, the place and size on the screen
# of the window's whole frame, title bar included, from the extents the window
# manager puts on the window (none without one); and X, Y, WIDTH and HEIGHT as
# window_geometry does.
frame_geometry() {
    window_geometry "$1"
    set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | sed 's/,//g')
    FX=$((X - ${1:-0}))
    FY=$((Y - ${3:-0}))
    FW=$((WIDTH + ${1:-0} + ${2:-0}))
    FH=$((HEIGHT + ${3:-0} + ${4:-0}))
}

# drag_title_bar ID GRAB STEP_X STEP_Y: drags the framed window ID by its
# title bar, GRAB pixels in from the frame's left, in ten steps of (STEP_X,
# STEP_Y) pixels, as a user moves a window (Qt merges moves sent at once);
# then sets FX FY FW FH again.
drag_title_bar() {
    frame_geometry "$1"
    grab_x=$((FX + $2))
    grab_y=$((FY + (FH - HEIGHT) / 2))
    xdotool mousemove "$grab_x" "$grab_y"
    sleep 0.1
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((grab_x + $3 * step)) $((grab_y + $4 * step))
        sleep 0.03
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
    frame_geometry "$1"
}

cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# For a test that takes its screenshots into $out: `trap finish_with_shots EXIT`
# keeps and lists them when a check failed or the test stopped early, or when
# $keep is 1 (the caller asked for them), and removes them otherwise; then it
# cleans up and exits with the test's outcome.
finish_with_shots() {
    status=$?
    if [ "${keep:-0}" -eq 1 ]; then
        echo "screenshots in $out"
    elif [ "$status" -ne 0 ] || [ "$failures" -ne 0 ]; then
        echo "$failures checks failed; screenshots kept in $out:"
        ls "$out"/*.png 2>/dev/null | sed 's/^/  /'
    else
        rm -rf "$out"
    fi
    cleanup
    [ "$failures" -eq 0 ] || exit 1
    exit "$status"
}

# start_program BINARY [ARGUMENTS...]: starts it and sets $window, $client_x,
# $client_y. The main window is found by $main_caption, a part of its caption.
# shown_window NAME TENTHS: the first visible window whose name matches,
# waited for at most TENTHS tenths of a second (xdotool's --sync waits for
# ever), or nothing.
shown_window() {
    for _ in $(seq "$2"); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$found" ] && echo "$found" && return 0
        sleep 0.1
    done
}

main_caption=${main_caption:-электрической оси}
start_program() {
    "$@" &
    app_pid=$!
    window=$(shown_window "$main_caption" 300)
    [ -n "$window" ] || { echo "the program's window did not appear" >&2; exit 1; }
    sleep 0.5
    window_geometry "$window"
    # The client area lies below the menu bar.
    client_x=$X
    client_y=$((Y + HEIGHT - client_height))
}

shot() { import -window root "$1"; }

# pixel FILE X Y: the colour there, as r,g,b.
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

failures=0
# expect_pixel FILE X Y R,G,B WHAT: checks a pixel of the client area.
expect_pixel() {
    got=$(pixel "$1" $((client_x + $2)) $((client_y + $3)))
    if [ "$got" = "$4" ]; then
        echo "ok   $5: ($2, $3) is $got"
    else
        echo "FAIL $5: ($2, $3) is $got, expected $4"
        failures=$((failures + 1))
    fi
}

twips() { echo $(($1 / $(layout twips_per_pixel))); }

# --- Helpers for tests that drive the program through a whole session. ---

# report OK WHAT: counts a check that passed (OK = 0) or failed.
report() {
    if [ "$1" -eq 0 ]; then
        echo "ok   $2"
    else
        echo "FAIL $2"
        failures=$((failures + 1))
    fi
}

# pixels FILE X Y W H: the client area's pixels in that rectangle, one
# "x y r,g,b" a line, x and y counted from the rectangle's corner.
pixels() {
    convert "$1" -crop "$4x$5+$((client_x + $2))+$((client_y + $3))" +repage -depth 8 txt:- |
        awk 'NR > 1 { split($1, at, /[,:]/); c = $2; gsub(/[()]/, "", c); split(c, v, ",")
                      print at[1], at[2], v[1] "," v[2] "," v[3] }'
}

# Moves, presses and releases in client-area pixels. One xdotool call per
# step, so that Qt sees every move on its own.
point_at() { xdotool mousemove "$((client_x + $1))" "$((client_y + $2))"; }
click_at() {
    point_at "$1" "$2"
    sleep 0.05
    xdotool click 1
}
# open_menu: a click on "Меню"; sets $popup to the menu's window once it shows,
# or fails.
open_menu() {
    click_at 27 -10
    popup=
    for _ in $(seq 50); do
        popup=$(program_windows | grep -v "^$window\$" | head -1)
        [ -n "$popup" ] && return 0
        sleep 0.05
    done
    return 1
}

# Off the program's windows, where it hovers nothing and shows no tooltip.
park_pointer() { xdotool mousemove 0 0; }

# settled_shot FILE: a screenshot once the screen has stopped changing.
settled_shot() {
    sleep 0.15
    import -window root "$1"
    for _ in $(seq 20); do
        sleep 0.1
        import -window root "$1.next.png"
        if [ "$(compare -metric AE "$1" "$1.next.png" null: 2>&1 || true)" = 0 ]; then
            rm -f "$1.next.png"
            return 0
        fi
        mv "$1.next.png" "$1"
    done
}

# The program's visible top-level windows (menus, dialogs, tooltips), one id a
# line. The class is the program's name, with ".exe" under Wine.
program_windows() { xdotool search --onlyvisible --classname '^ecg-axis(\.exe)?$' 2>/dev/null || true; }

# close_window ID: what a window manager does for a title bar's close button,
# a WM_DELETE_WINDOW message to the client.
close_window() {
    python3 "$display_tests/xclient.py" close "$1"
}

# send_message WINDOW TYPE DATA...: a 32-bit client message about WINDOW to
# the window manager, as a pager or task bar sends it; atom names in DATA are
# turned into atoms.
send_message() {
    python3 "$display_tests/xclient.py" message "$@"
}
