#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop of two monitors side by side, the right one twice as dense
# (QT_SCREEN_SCALE_FACTORS): a window moved onto the denser one takes its own
# size there, twice as many pixels each way, and moved back it takes its own
# size again, its picture as before the trip. The main window and the
# calculation panel, moved at once and step by step, under a window manager
# and without one.
# Usage: denserscreen.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/panel.sh"

out=$(mktemp -d)
trap finish_with_shots EXIT

# split_screen: the 2048 x 768 screen as two RandR monitors of 1024 x 768,
# LEFT (the primary) and RIGHT.
split_screen() {
    python3 "$here/splitscreen.py"
}

# size ID: "WIDTH HEIGHT" of the window's own area; hints ID: its least and
# greatest sizes as it tells the window manager, "MINW MINH MAXW MAXH".
size() {
    window_geometry "$1"
    echo "$WIDTH $HEIGHT"
}
hints() {
    xprop -id "$1" WM_NORMAL_HINTS |
        awk '/minimum size/ { min = $5 " " $7 } /maximum size/ { max = $5 " " $7 }
             END { print min, max }'
}

# settled_size ID WIDTH HEIGHT: the window's size once it is WIDTH x HEIGHT,
# or what it is after ten seconds (a window manager on a loaded machine takes
# its time to pass a move on).
settled_size() {
    for _ in $(seq 100); do
        [ "$(size "$1")" = "$2 $3" ] && break
        sleep 0.1
    done
    size "$1"
}

# expect_own_size ID WIDTH HEIGHT WHERE WHAT: the window is WIDTH x HEIGHT,
# and says that this is the size it keeps.
expect_own_size() {
    got=$(settled_size "$1" "$2" "$3")
    [ "$got" = "$2 $3" ]
    report $? "$5 $4 is $2 x $3: it is ${got% *} x ${got#* }"
    got=$(hints "$1")
    [ "$got" = "$2 $3 $2 $3" ]
    report $? "$5 $4 keeps to $2 x $3 at least and at most: it says $got"
}

# own_area ID FILE [LEFT TOP WIDTH HEIGHT]: the window's own area on the
# screen, as a picture; the rectangle given, in the window's pixels, blacked
# out (a box whose caret blinks).
own_area() {
    window_geometry "$1"
    park_pointer
    settled_shot "$out/screen.png"
    convert "$out/screen.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$2"
    [ $# -eq 6 ] || return 0
    convert "$2" -fill black -draw "rectangle $3,$4 $(($3 + $5 - 1)),$(($4 + $6 - 1))" "$2"
}

# expect_same_picture BEFORE AFTER WHAT: the two pictures are the same size
# and alike pixel for pixel.
expect_same_picture() {
    before=$(identify -format %wx%h "$1") after=$(identify -format %wx%h "$2")
    if [ "$before" = "$after" ]; then
        differ=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
        [ "$differ" = 0 ]
        report $? "$3 shows what it showed before the trip: $differ pixels differ"
    else
        report 1 "$3 shows what it showed before the trip: $after pixels in place of $before"
    fi
}

# trip ID NAME LEFT TOP WHAT [LEFT TOP WIDTH HEIGHT]: moves the window onto
# the denser monitor and back in one move each, then in steps as a drag
# across the edge does, the last step of the way back the one that crosses
# it. LEFT and TOP are where it is put on the first monitor; the rectangle,
# if given, is left out of the pictures compared.
trip() {
    own=$(size "$1")
    w=${own% *} h=${own#* }
    blinking=
    [ $# -eq 9 ] && blinking="$6 $7 $8 $9"
    own_area "$1" "$out/$2-before.png" $blinking
    xdotool windowmove "$1" $((1024 + 176)) "$4"
    expect_own_size "$1" $((2 * w)) $((2 * h)) "on the denser monitor" "$5"
    xdotool windowmove "$1" "$3" "$4"
    expect_own_size "$1" "$w" "$h" "back on the first monitor" "$5"
    own_area "$1" "$out/$2-back.png" $blinking
    expect_same_picture "$out/$2-before.png" "$out/$2-back.png" "$5 back on the first monitor"

    for left in 900 1000 1100 1200 1300; do
        xdotool windowmove "$1" "$left" "$4"
        sleep 0.1
    done
    expect_own_size "$1" $((2 * w)) $((2 * h)) "on the denser monitor after a stepped move" "$5"
    # The window's middle, at either size, stays on the denser monitor until
    # the last step.
    for left in 1250 1200 1150 1100 "$3"; do
        xdotool windowmove "$1" "$left" "$4"
        sleep 0.1
    done
    expect_own_size "$1" "$w" "$h" "back on the first monitor after a stepped move" "$5"
    own_area "$1" "$out/$2-stepped.png" $blinking
    expect_same_picture "$out/$2-before.png" "$out/$2-stepped.png" "$5 back after a stepped move"
}

export QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2"
for manager in openbox ""; do
    export WINDOW_MANAGER="$manager"
    under=${manager:+under $manager}
    under=${under:-without a window manager}
    echo "--- $under"
    start_display 2048x768
    split_screen
    start_program "$1"
    set +e
    window_geometry "$window"
    [ "$X" -lt 1024 ] && [ $((X + WIDTH)) -le 1024 ]
    report $? "$under the main window starts on the first monitor: at ($X, $Y), $WIDTH x $HEIGHT"
    [ "$WIDTH" -eq "$(layout client | cut -d' ' -f3)" ]
    report $? "$under the main window is as wide as its client area: $WIDTH"
    started_x=$X started_y=$Y
    trip "$window" "main${manager:+-$manager}" 200 100 "$under the main window"
    # The client area has moved with the window.
    window_geometry "$window"
    client_x=$((client_x + X - started_x)) client_y=$((client_y + Y - started_y))

    if [ -n "$manager" ]; then
        open_panel
        panel_size=$(layout panel.size)
        [ "$(size "$panel")" = "$panel_size" ]
        report $? "$under the panel opens at its own size, $panel_size: $(size "$panel")"
        # The first box has the focus, and its caret blinks.
        trip "$panel" "panel-$manager" 300 150 "$under the panel" $(layout panel.box.q1)
    fi
    cleanup
    app_pid= wm_pid= xvfb_pid=
    set -e
done
