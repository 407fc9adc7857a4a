#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole exercise on a real X display, driven from outside as a student
# would: scales, new tracings by mouse and by keys, the calculation panel,
# dragging both markers, the construction, the axis vector, clearing and the
# about window. Every check reads pixels of a screenshot where the layout puts
# them.
# Usage: exercise.sh PROGRAM [FOLDER]
# With a FOLDER the screenshots are written there and kept; otherwise they are
# kept only when a check fails. With EXERCISE_LANGUAGE=en the program runs
# with --lang en and is driven by its English captions and access keys.
here=$(dirname "$0")
. "$here/xsession.sh"
# Each check reports for itself rather than ending the run.
set +e

# The sums are copied out of the panel with the decimal separator of the
# regional settings: a point here, unless the caller has set settings with a
# comma and says so with DECIMAL=,
decimal=${DECIMAL:-.}
[ "$decimal" = . ] && export LC_ALL=C.UTF-8

if [ $# -ge 2 ]; then
    out=$2
    keep=1
    mkdir -p "$out"
else
    out=$(mktemp -d)
    keep=0
fi
trap finish_with_shots EXIT

if [ "${EXERCISE_LANGUAGE:-ru}" = en ]; then
    language_option="--lang en"
    main_caption='Electrical Axis of the Heart'
    panel_caption='^Calculations$'
    menu_key=alt+m new_key=n
else
    language_option=
    panel_caption='Расчетная часть'
    menu_key=alt+Cyrillic_em new_key=Cyrillic_en
fi

start_display
# Qt on X reads the keymap late and misses a key that xdotool binds only while
# it types it, so the Cyrillic keys are bound beforehand. Wine (UNDER_WINE=1)
# mistakes keys bound on spare keycodes, before it starts or while it runs;
# there the keyboard gets a Russian layout beside the English one, as a
# Russian user's has.
if [ -n "${UNDER_WINE:-}" ]; then
    setxkbmap -layout us,ru
else
    add_keysyms Cyrillic_em Cyrillic_en
fi
# shellcheck disable=SC2086
start_program "$1" $language_option

. "$here/chart.sh"

# Client-area pixels of the layout beyond the chart's.
trace=$(colour chart.trace)
green=$(colour construction.perpendicular)
red=$(colour construction.vector)
lead1_row=$(($(layout lead1.baseline) / twips_per_pixel))
lead3_row=$(($(layout lead3.baseline) / twips_per_pixel))
# The diagram inside its grey frame, and the whole client area.
diagram=$(layout diagram)
client=$(layout client)

# trace_check FILE K SCALE: both leads open with a flat 1-pixel isoline of 10
# cells on their baselines, over the grid, and the P wave lifts off it 0.7
# cells later at the least.
trace_check() {
    for lead in $lead1_row $lead3_row; do
        end=$(awk -v k="$2" 'BEGIN { print int(10 * k / 15) }')
        lifted=$(awk -v k="$2" 'BEGIN { print int(10.7 * k / 15) }')
        bad=$(pixels "$1" $chart_x $((chart_y + lead)) $((lifted + 1)) 1 |
            awk -v end="$end" -v lifted="$lifted" -v t="$trace" '
                $1 <= end && $3 != t { n++; if (!first) first = "column " $1 " is " $3 }
                $1 == lifted { split($3, c, ","); if (c[1] < 150 || c[2] < 150 || c[3] < 150) { n++; first = first " lifted column " $1 " is " $3 } }
                END { print n + 0, first }')
        report "${bad%% *}" "trace at $3: chart row $lead black in columns 0-$end, light at $lifted where the P wave has risen ${bad#* }"
        for beside in $((lead - 2)) $((lead + 2)); do
            bad=$(pixels "$1" $chart_x $((chart_y + beside)) "$end" 1 |
                awk -v k="$2" -v grid_marks="$(grid_marks "$2")" -v r="$beside" -v g="$grid" \
                    -v b="$background" "$grid_awk"'
                    BEGIN { marks(k) }
                    { want = (($1 in on) || (r in on)) ? g : b
                      if ($3 != want) { n++; if (!first) first = "column " $1 " is " $3 ", expected " want } }
                    END { print n + 0, first }')
            report "${bad%% *}" "trace at $3: chart row $beside beside the isoline is grid and background only ${bad#* }"
        done
    done
}

# taskbar_free ID: a window no task bar lists: one the window manager never
# manages (override-redirect), one marked to be skipped (Wine's tool windows),
# or a utility or toolbar window that belongs to another (Qt's tool windows
# on X, the calculation panel), which task bars skip as they skip a utility one.
taskbar_free() {
    xwininfo -id "$1" | grep -q 'Override Redirect State: yes' && return 0
    props=$(xprop -id "$1" _NET_WM_STATE _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR)
    echo "$props" | grep -q _NET_WM_STATE_SKIP_TASKBAR && return 0
    echo "$props" | grep -Eq '_NET_WM_WINDOW_TYPE\(ATOM\) = _NET_WM_WINDOW_TYPE_(UTILITY|TOOLBAR)' &&
        echo "$props" | grep -q 'WM_TRANSIENT_FOR(WINDOW): window id'
}

# expect_same FILE1 FILE2 AREA WHAT / expect_changed ...: a client rectangle
# "x y w h" compared pixel for pixel.
expect_same() {
    n=$(differing "$1" "$2" $3)
    [ "$n" = 0 ]
    report $? "$4: ($3) identical in $(basename "$1") and $(basename "$2") ($n pixels differ)"
}
expect_changed() {
    n=$(differing "$1" "$2" $3)
    case "$n" in '' | 0 | error*) ok=1 ;; *) ok=0 ;; esac
    report $ok "$4: ($3) differs between $(basename "$1") and $(basename "$2") ($n pixels)"
}

# marker_at FILE LEFT TOP WHAT: the ball fills the square where its twips put
# it, and nothing of it shows in the margin around it; no_marker_at: nothing
# of a ball there. The rule is the browser tests'; it reads the client area.
client_png() {
    convert "$1" -crop "$(layout client | awk '{ print $3 "x" $4 }')+$client_x+$client_y" \
        +repage PNG24:"$out/client.png"
}
marker_at() {
    client_png "$1"
    found=$(python3 "$weblayout" marker "$out/client.png" "$2" "$3")
    report $? "$4: $found for ($2, $3) twips"
}
no_marker_at() {
    client_png "$1"
    found=$(python3 "$weblayout" no-marker "$out/client.png" "$2" "$3")
    report $? "$4: $found"
}

# readout FILE X Y W FROM TO: the whole number in FROM..TO whose glyphs, set
# in the read-outs' font, best match the dark pixels of the client rectangle
# at (X, Y), W x 15; prints the number, its distance and the next distance.
# The references come from FreeType through ImageMagick, or, with GLYPHS set to
# a folder of n<number>.png pictures, from the program's own platform (Wine's
# rasteriser hints these glyphs differently).
readout_font=$(fc-match -f '%{file}' 'Times New Roman:bold')
references() {
    if [ -n "${GLYPHS:-}" ]; then
        seq -- "$1" "$2" | sed "s|.*|$GLYPHS/n&.png|"
    else
        echo "-density 96 -pointsize 9.75 -font $readout_font -background white -fill black"
        seq -- "$1" "$2" | sed 's/^/label:/'
    fi
}
readout() {
    # shellcheck disable=SC2046
    convert \( "$1" -crop "$4x15+$((client_x + $2))+$((client_y + $3))" +repage \) \
        $(references "$5" "$6") \
        -alpha off -depth 8 -colorspace Gray -threshold 50% -trim +repage txt:- |
        awk -v from="$5" '
            /^#/ { n++; split($0, h, /[:,]/); w[n] = h[2] + 0; ht[n] = h[3] + 0; next }
            { split($1, p, /[,:]/); dark[n, p[1], p[2]] = ($2 ~ /^\(0[,)]/) }
            END {
                bd = sd = 1e9
                for (i = 2; i <= n; i++) {
                    d = 1000
                    if (w[i] == w[1] && ht[i] == ht[1]) {
                        d = 0
                        for (x = 0; x < w[1]; x++) for (y = 0; y < ht[1]; y++) d += (dark[1, x, y] != dark[i, x, y])
                    }
                    if (d < bd) { sd = bd; bd = d; best = from + i - 2 } else if (d < sd) sd = d
                }
                print best, bd, sd
            }'
}

# Where the read-outs' text lies: X Y W of the client area, one line high.
label1_at=$(layout readout.label1 | cut -d' ' -f1-3)
label2_at=$(layout readout.label2 | cut -d' ' -f1-3)
# The markers' places at start, left and top in twips.
bal1_start=$(layout marker.bal1)
bal2_start=$(layout marker.bal2)

# expect_readout FILE X Y W FROM TO TEXT WHAT
expect_readout() {
    set -- "$@" $(readout "$1" "$2" "$3" "$4" "$5" "$6")
    [ "$9" = "$7" ] && [ "${10}" -lt "${11}" ] && [ "${10}" -le 12 ]
    report $? "$8: the read-out at ($2, $3) reads \"$9\" (expected \"$7\"; $((${10})) pixels off, the next best ${11})"
}

# near FILE X Y COLOUR: whether a pixel within one of (X, Y) has the colour.
near() {
    pixels "$1" $(($2 - 1)) $(($3 - 1)) 3 3 | awk -v c="$4" '$3 == c { n++ } END { exit n ? 0 : 1 }'
}
# reddish FILE X Y: whether the pixel there has clearly more red than the rest.
read -r red_above green_below blue_below <<END
$(layout construction.reddish)
END
reddish() {
    pixels "$1" "$2" "$3" 1 1 | awk -v r="$red_above" -v g="$green_below" -v b="$blue_below" \
        '{ split($3, c, ","); exit (c[1] > r && c[2] < g && c[3] < b) ? 0 : 1 }'
}

# The menu: "&Меню" in the menu bar opens a popup whose entries lie at fixed
# heights in it.
menu_entry() {
    case "$1" in
    new) dy=11 ;;
    calc) dy=32 ;;
    about) dy=-12 ;; # the last entry, counted from the bottom
    esac
    if ! open_menu; then
        report 1 "the menu opens on a click on \"Меню\""
        return
    fi
    window_geometry "$popup"
    [ "$dy" -lt 0 ] && dy=$((HEIGHT + dy))
    xdotool mousemove $((X + 40)) $((Y + dy))
    sleep 0.1
    xdotool click 1
}

echo "display $DISPLAY, program window $window, client area at ($client_x, $client_y)"
park_pointer
settled_shot "$out/01-start.png"
grid_check "$out/01-start.png" 60 "1:1 at start"
trace_check "$out/01-start.png" 60 "1:1 at start"
marker_at "$out/01-start.png" $bal1_start "bal1 at start"
marker_at "$out/01-start.png" $bal2_start "bal2 at start"
expect_readout "$out/01-start.png" $label1_at -23 21 0 "Label1 at start"
expect_readout "$out/01-start.png" $label2_at -21 20 -21 "Label2 at start"

# Scales: a click on each option.
before="$out/01-start.png"
for scale in "1:2 40 02-half" "2:1 100 03-double" "1:1 60 04-back"; do
    set -- $scale
    click_at $(layout "option.$1")
    park_pointer
    changed_shot "$before" "$out/$3.png"
    before="$out/$3.png"
    grid_check "$out/$3.png" "$2" "$1"
    trace_check "$out/$3.png" "$2" "$1"
done
chart="$chart_x $chart_y $chart_w $chart_h"
# Lead III, below where the open menu would lie.
lead3=$(layout lead3)
expect_changed "$out/01-start.png" "$out/02-half.png" "$chart" "1:2 redraws the chart"
expect_same "$out/01-start.png" "$out/04-back.png" "$chart" "back at 1:1, the chart is as at start"

# A new tracing through the menu by mouse, then at 2:1 by Alt+М and Н.
menu_entry new
park_pointer
changed_shot "$out/04-back.png" "$out/05-new-mouse.png"
[ "$(program_windows | grep -vc "^$window\$")" -eq 0 ]
report $? "a click on \"Новая ЭКГ\" closes the menu"
expect_changed "$out/04-back.png" "$out/05-new-mouse.png" "$lead3" "\"Новая ЭКГ\" by mouse changes the tracing"
grid_check "$out/05-new-mouse.png" 60 "1:1 after a new tracing"
trace_check "$out/05-new-mouse.png" 60 "1:1 after a new tracing"
expect_same "$out/04-back.png" "$out/05-new-mouse.png" "$diagram" "a new tracing leaves the diagram"

click_at $(layout option.2:1)
park_pointer
changed_shot "$out/05-new-mouse.png" "$out/06-double.png"
# menus_open: how many of the program's menus (or other popups) are shown.
menus_open() { program_windows | grep -vc "^$window\$"; }
# keys_until KEYS OPEN: presses KEYS until OPEN menus show, at most three
# times. Under a heavily loaded processor a key through xdotool is now and then
# lost between the X server and the program; a second press is what a user
# would do.
keys_until() {
    tries=0
    while [ "$tries" -lt 3 ]; do
        tries=$((tries + 1))
        xdotool key $1
        for _ in $(seq 60); do
            [ "$(menus_open)" -eq "$2" ] && return 0
            sleep 0.05
        done
    done
    return 1
}
xdotool windowfocus --sync "$window"
keys_until $menu_key 1
report $? "$menu_key opens the menu (pressed $tries times)"
keys_until $new_key 0
report $? "$new_key chooses an entry and closes the menu (pressed $tries times)"
changed_shot "$out/06-double.png" "$out/07-new-keys.png"
expect_changed "$out/06-double.png" "$out/07-new-keys.png" "$lead3" "\"Новая ЭКГ\" by Alt+М, Н changes the tracing"
grid_check "$out/07-new-keys.png" 100 "2:1 kept by a new tracing"
trace_check "$out/07-new-keys.png" 100 "2:1 kept by a new tracing"
expect_same "$out/06-double.png" "$out/07-new-keys.png" "$diagram" "a new tracing by keys leaves the diagram"

# The calculation panel: the amplitudes of both leads typed in, the sums
# copied out of the result boxes. Box centres in the panel's client area.
menu_entry calc
panel=$(shown_window "$panel_caption" 50)
if [ -z "$panel" ]; then
    report 1 "\"Расчеты\" shows the calculation panel"
    exit 1
fi
window_geometry "$panel"
# Where the panel draws its own frame (a tool window under Wine), the client
# area lies inside it: borders of one width left, right and below.
read -r panel_w panel_h <<END
$(layout panel.size)
END
border=$(((WIDTH - panel_w) / 2))
panel_x=$((X + border))
panel_y=$((Y + HEIGHT - panel_h - border))
echo "calculation panel $panel at ($panel_x, $panel_y), $WIDTH x $HEIGHT"
top=$((HEIGHT - panel_h - border))
if [ "$border" -eq 0 ]; then
    [ "$WIDTH" -eq "$panel_w" ] && [ "$HEIGHT" -eq "$panel_h" ]
else
    # Its own frame: even borders and a title bar above the client area.
    [ $((WIDTH - panel_w)) -eq $((2 * border)) ] && [ "$border" -le 8 ] && [ "$top" -ge 14 ] && [ "$top" -le 40 ]
fi
report $? "the panel's client area is 2910 x 2745 twips: $WIDTH x $HEIGHT with a frame of $border and a title of $top"
# The boxes are typed into and copied out of as the panel's own tests do
# (type_into, copy_out); under Wine the copy reaches X a moment later, which
# copy_out waits for.
. "$here/panel.sh"
# copied X Y: the whole text of the box.
copied() {
    copy_out "$1" "$2" "$out/copied.txt"
    cat "$out/copied.txt"
}
expect_copied() {
    got=$(copied "$1" "$2")
    [ "$got" = "$3" ]
    report $? "$4: copied \"$got\", expected \"$3\""
}
settled_shot "$out/08-panel.png"
expect_copied $otkl1_at 0 "otkl1 when the panel opens"
type_into $q1_at 1.5
expect_copied $otkl1_at "-1${decimal}5" "otkl1 after q1 = 1.5"
type_into $r1_at 11.5
type_into $s1_at 2
type_into $q3_at 2.5
type_into $r3_at 8.5
type_into $s3_at 4
expect_copied $otkl1_at 8 "otkl1 = 11.5 - 1.5 - 2"
expect_copied $otkl3_at 2 "otkl3 = 8.5 - 2.5 - 4"
settled_shot "$out/09-panel-typed.png"
xprop -id "$panel" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW
report $? "the panel takes WM_DELETE_WINDOW, as a window manager's close button sends it"
taskbar_free "$panel"
report $? "the panel has no task-bar entry"
close_window "$panel"
for _ in $(seq 50); do
    [ "$(program_windows | grep -vc "^$window\$")" -eq 0 ] && break
    sleep 0.05
done
[ "$(program_windows | grep -vc "^$window\$")" -eq 0 ] && ! xwininfo -id "$panel" >/dev/null 2>&1
report $? "closing the panel removes its window"
kill -0 "$app_pid" 2>/dev/null
report $? "the program keeps running after the panel closed"

# Both markers dragged to the sums. bal1's centre starts at (474, 173): 40
# pixels to the right put its left at 7030 + 40 * 15 = 7630 twips, value
# floor(610 / 74) = 8. bal2's centre starts at (525, 77): 107 pixels down put
# its top at 1080 + 107 * 15 = 2685, value floor(165 / 69) = 2, and its left
# at 7800 - 0.56 * 107 * 15 = 6901.2.
park_pointer
drag 474 173 514 173 8
park_pointer
changed_shot "$out/07-new-keys.png" "$out/10-bal1-dragged.png"
marker_at "$out/10-bal1-dragged.png" 7630 2520 "bal1 dragged 40 pixels right"
no_marker_at "$out/10-bal1-dragged.png" $bal1_start "bal1 dragged away"
# The read-out trails by one move: it shows the place before the last step (left 7555).
expect_readout "$out/10-bal1-dragged.png" $label1_at -23 21 7 "Label1 right after the drag"
# Two moves, as a hand makes many: Wine delivers no move for the first
# motion back into a window, only its entry.
point_at 513 174
sleep 0.05
point_at 514 174
sleep 0.1
park_pointer
changed_shot "$out/10-bal1-dragged.png" "$out/11-bal1-hovered.png"
expect_readout "$out/11-bal1-hovered.png" $label1_at -23 21 8 "Label1 after the pointer moved over bal1 again"

drag 525 77 525 184 12
park_pointer
changed_shot "$out/11-bal1-hovered.png" "$out/12-bal2-dragged.png"
marker_at "$out/12-bal2-dragged.png" 6901.2 2685 "bal2 dragged 107 pixels down, along lead III"
no_marker_at "$out/12-bal2-dragged.png" $bal2_start "bal2 dragged away"
# Before the last step its top was 1080 + 98 * 15 = 2550, value 0.
expect_readout "$out/12-bal2-dragged.png" $label2_at -21 20 0 "Label2 right after the drag"
point_at 464 184
sleep 0.05
point_at 465 184
sleep 0.1
park_pointer
changed_shot "$out/12-bal2-dragged.png" "$out/13-dragged.png"
expect_readout "$out/13-dragged.png" $label2_at -21 20 2 "Label2 after the pointer moved over bal2 again"
expect_same "$out/07-new-keys.png" "$out/13-dragged.png" "$chart" "dragging leaves the chart"

# The construction: "&Построение" at (5640, 5400), 1500 x 330.
click_at $(layout button.construct)
park_pointer
changed_shot "$out/13-dragged.png" "$out/14-built.png"
no_marker_at "$out/14-built.png" 7630 2520 "bal1 hidden by the construction"
no_marker_at "$out/14-built.png" 6901.2 2685 "bal2 hidden by the construction"
# Through bal1's centre (7712.5, 2602.5): green in pixel column 514 from row
# floor(102.5 / 15) = 6 to floor(5102.5 / 15) = 340, one pixel wide; checked
# where no diagram element lies over it.
bad=""
for r in 6 7 30 100 130 230 265 300 340; do
    pixels "$out/14-built.png" 513 "$r" 3 1 | awk -v g="$green" '
        ($1 == 1) != ($3 == g) { exit 1 }' || bad="$bad $r"
done
for r in 5 341; do
    pixels "$out/14-built.png" 514 "$r" 1 1 | awk -v g="$green" '$3 == g { exit 1 }' || bad="$bad end:$r"
done
[ -z "$bad" ]
report $? "perpendicular through bal1: green in column 514 alone at rows 6-340, not beyond (wrong at:${bad:- none})"
# Through bal2's centre (6983.7, 2767.5), 0.625 down per twip right: in a
# pixel column c the points lie at y = 2767.5 + 0.625 (x - 6983.7) for x in
# 15c .. 15c + 15, that is over about two rows; their rows are green (give or
# take the last one), the rows 3 pixels beyond are not.
bad=""
for c in 332 345 370 420 560 600; do
    set -- $(awk -v c="$c" 'BEGIN {
        lo = (2767.5 + 0.625 * (15 * c - 6983.7)) / 15
        hi = (2767.5 + 0.625 * (15 * c + 15 - 6983.7)) / 15
        print int(lo + 0.5), int(hi - 0.5), int(lo) - 3, int(hi) + 3 }')
    near "$out/14-built.png" "$c" "$1" "$green" && near "$out/14-built.png" "$c" "$2" "$green" ||
        bad="$bad $c:$1-$2"
    pixels "$out/14-built.png" "$c" "$3" 1 1 | awk -v g="$green" '$3 == g { exit 1 }' || bad="$bad $c:$3"
    pixels "$out/14-built.png" "$c" "$4" 1 1 | awk -v g="$green" '$3 == g { exit 1 }' || bad="$bad $c:$4"
done
[ -z "$bad" ]
report $? "perpendicular through bal2, slope 0.625, in columns 332-600 (wrong at:${bad:- none})"
n=$(pixels "$out/14-built.png" $chart_x $chart_y $chart_w $chart_h | awk -v g="$green" '$3 == g { n++ } END { print n + 0 }')
[ "$n" -eq 0 ]
report $? "the construction is hidden beneath the chart: $n green pixels there"
expect_same "$out/13-dragged.png" "$out/14-built.png" "$chart" "the construction leaves the chart"

# Presses on labels go to the labels: on the read-out "8", and on "III
# отведение" with the release on the background. Nothing is drawn.
click_at 603 175
xdotool mousemove $((client_x + 390)) $((client_y + 288))
sleep 0.05
xdotool mousedown 1
sleep 0.05
point_at 450 300
sleep 0.05
xdotool mouseup 1
park_pointer
# Time to draw, were it to draw anything.
sleep 0.3
settled_shot "$out/15-label-presses.png"
expect_same "$out/14-built.png" "$out/15-label-presses.png" "$client" "presses on labels draw nothing"

# A press and release on the background where the green lines cross,
# (514, 214): the release is (7710, 3210) twips, and the red vector runs from
# (7102, 2602), pixel (473.97, 173.97) with the half-pixel centring, to
# (514.5, 214.5), 3 pixels wide, ending in a small red ellipse 16 x 80 twips.
click_at 514 214
park_pointer
changed_shot "$out/15-label-presses.png" "$out/16-vector.png"
bad=""
for t in 0.4 0.6 0.8; do
    set -- $(awk -v t="$t" 'BEGIN { x = 473.97 + t * (514.5 - 473.97); y = 173.97 + t * (214.5 - 173.97)
        print int(x), int(y), int(x) + 4, int(y) - 4, int(x) - 4, int(y) + 4 }')
    near "$out/16-vector.png" "$1" "$2" "$red" || bad="$bad on:$1,$2"
    reddish "$out/16-vector.png" "$3" "$4" && bad="$bad beside:$3,$4"
    reddish "$out/16-vector.png" "$5" "$6" && bad="$bad beside:$5,$6"
done
near "$out/16-vector.png" 514 214 "$red" || bad="$bad end"
near "$out/16-vector.png" 514 218 "$red" || bad="$bad mark-below"
reddish "$out/16-vector.png" 514 222 && bad="$bad past-mark"
reddish "$out/16-vector.png" 521 221 && bad="$bad past-end"
[ -z "$bad" ]
report $? "red vector from (473, 173) to (514, 214) with its mark at the release (wrong at:${bad:- none})"
expect_changed "$out/15-label-presses.png" "$out/16-vector.png" "$diagram" "the vector is drawn on the window"
expect_same "$out/15-label-presses.png" "$out/16-vector.png" "$chart" "the vector leaves the chart"

# "&Очистить" at (7320, 5400): the surface is clean and the markers are back
# where they were dragged, exactly as before the construction.
click_at $(layout button.clear)
park_pointer
changed_shot "$out/16-vector.png" "$out/17-cleared.png"
expect_same "$out/13-dragged.png" "$out/17-cleared.png" "$diagram" "\"Очистить\" clears the construction and the vector"
marker_at "$out/17-cleared.png" 7630 2520 "bal1 back after clearing"
marker_at "$out/17-cleared.png" 6901.2 2685 "bal2 back after clearing"
click_at 514 214
park_pointer
# Time to draw, were it to draw anything.
sleep 0.3
settled_shot "$out/18-click-cleared.png"
expect_same "$out/17-cleared.png" "$out/18-click-cleared.png" "$client" "with nothing constructed a click draws nothing"

# The about window: 6180 x 3450 twips, centred on the 1024 x 768 screen,
# shown for its five seconds.
read -r about_w about_h <<END
$(layout about.size)
END
menu_entry about
started=$(date +%s.%N)
about=
for _ in $(seq 100); do
    about=$(program_windows | grep -v "^$window\$" | while read -r w; do
        window_geometry "$w" && [ "$WIDTH" -eq "$about_w" ] && echo "$w"; done | head -1)
    [ -n "$about" ] && break
    sleep 0.05
done
if [ -z "$about" ]; then
    report 1 "the about window shows"
else
    window_geometry "$about"
    [ "$X" -eq $(((1024 - about_w) / 2)) ] && [ "$Y" -eq $(((768 - about_h) / 2)) ] && [ "$HEIGHT" -eq "$about_h" ]
    report $? "the about window, $WIDTH x $HEIGHT at ($X, $Y), centred"
    taskbar_free "$about"
    report $? "the about window has no task-bar entry"
    sleep 0.5
    import -window root "$out/19-about.png"
    # about_pixels X Y W H: pixels of the about window.
    about_pixels() {
        convert "$out/19-about.png" -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage -depth 8 txt:- |
            awk 'NR > 1 { c = $2; gsub(/[()]/, "", c); split(c, v, ","); print v[1], v[2], v[3] }'
    }
    # Left of the title and below the credits nothing but the background.
    n=$(about_pixels 4 44 100 24 | awk '$1 >= 122 && $1 <= 174 && $2 >= 122 && $2 <= 174 && $3 >= 122 && $3 <= 174 &&
        $1 - $2 <= 2 && $2 - $1 <= 2 && $1 - $3 <= 2 && $3 - $1 <= 2 { n++ } END { print n + 0 }')
    [ "$n" -eq 2400 ]
    report $? "the about window's background is greys 122-174: $n of 2400 pixels"
    n=$(about_pixels 4 44 100 24 | sort -u | wc -l)
    [ "$n" -ge 8 ]
    report $? "the background is a pattern: $n shades in those pixels"
    n=$(about_pixels 16 72 385 33 | awk '$1 == 255 && $2 == 0 && $3 == 0 { n++ } END { print n + 0 }')
    d=$(about_pixels 16 72 385 33 | awk '$1 >= 100 && $1 <= 160 && $2 < 40 && $3 < 40 { n++ } END { print n + 0 }')
    [ "$n" -ge 1000 ] && [ "$d" -ge 100 ]
    report $? "the title's first line has red glyphs: $n pure red pixels, $d dark-red"
    n=$(about_pixels 112 16 220 21 | awk '$1 == 255 && $2 == 255 && $3 == 0 { n++ } END { print n + 0 }')
    [ "$n" -ge 50 ]
    report $? "the authors' names are yellow: $n pixels"
    # Neither a click, a key nor a window-system close ends the hold early, and
    # the main window does not close meanwhile either.
    xdotool mousemove $((X + 200)) $((Y + 120)) click 1
    xdotool key Escape
    close_window "$about"
    close_window "$window"
    while [ "$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { print (n - s < 4.5) }')" = 1 ]; do
        sleep 0.1
    done
    xwininfo -id "$about" 2>/dev/null | grep -q IsViewable
    report $? "the about window is still shown 4.5 s after it was chosen, after a click, Escape and closes"
    for _ in $(seq 150); do
        xwininfo -id "$about" 2>/dev/null | grep -q IsViewable || break
        sleep 0.1
    done
    held=$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
    ! xwininfo -id "$about" 2>/dev/null | grep -q IsViewable
    report $? "the about window closed by itself, $held s after it was chosen"
fi
park_pointer
changed_shot "$out/19-about.png" "$out/20-after-about.png"
kill -0 "$app_pid" 2>/dev/null && xwininfo -id "$window" | grep -q IsViewable
report $? "the program runs on after the about window, its main window shown"
expect_same "$out/18-click-cleared.png" "$out/20-after-about.png" "$client" "the main window is unchanged after the about window"
