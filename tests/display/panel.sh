# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-display tests of the calculation panel, after
# xsession.sh: opening the panel from the menu and working its boxes.

# open_panel [by-class]: "Меню" → "Расчеты"; sets $panel, $panel_x and
# $panel_y (the panel's client area on the screen), or exits. The panel is
# found by its title, or with by-class as the program's window beside the main
# window ($window) and the menu, for a test of the title itself.
open_panel() {
    open_menu || { echo "FAIL the menu opens on a click on \"Меню\""; exit 1; }
    window_geometry "$popup"
    xdotool mousemove $((X + 40)) $((Y + 32))
    sleep 0.1
    xdotool click 1
    if [ "${1:-}" = by-class ]; then
        panel=
        for _ in $(seq 50); do
            sleep 0.1
            panel=$(program_windows | grep -v "^$window\$" | head -1)
            [ -n "$panel" ] && [ "$panel" != "$popup" ] && break
            panel=
        done
    else
        panel=$(shown_window 'Расчетная часть' 50)
    fi
    [ -n "$panel" ] || { echo "FAIL \"Расчеты\" shows the calculation panel"; exit 1; }
    sleep 0.3
    window_geometry "$panel"
    # No window manager: the window is its client area, 194 x 183 pixels.
    panel_x=$X
    panel_y=$Y
}

. "$here/layout.sh"

# Box centres in the panel's client area.
q1_at=$(box_centre q1)
r1_at=$(box_centre r1)
s1_at=$(box_centre s1)
q3_at=$(box_centre q3)
r3_at=$(box_centre r3)
s3_at=$(box_centre s3)
otkl1_at=$(box_centre otkl1)
otkl3_at=$(box_centre otkl3)

# click_box X Y: a click into the box there, which gives it the focus.
click_box() {
    xdotool mousemove $((panel_x + $1)) $((panel_y + $2))
    xdotool click 1
    sleep 0.05
}

# type_into X Y TEXT: selects the box's text and types over it.
type_into() {
    click_box "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 15 "$3"
}

# copy_out X Y FILE: the box's whole text, copied to the clipboard and saved
# in FILE once it arrives (at most 10 s).
copy_out() {
    printf '' | xclip -selection clipboard
    click_box "$1" "$2"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do
        sleep 0.1
        xclip -o -selection clipboard >"$3" 2>/dev/null || true
        [ -s "$3" ] && return 0
    done
}
