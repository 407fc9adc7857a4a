# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-display tests that read the chart, after xsession.sh:
# where its drawing lies in the client area and how its grid must look.

# The chart's drawing starts inside the 2-pixel frame of Pic1, which lies at
# (8, 8); its inside is 317 x 333.
chart_x=10
chart_y=10
chart_w=317
chart_h=333
background="255,192,255"
grid="224,224,224"

# In awk: the chart's grid at `k` twips a cell, lines at every whole k from 1
# to the chart's width over k, every fifth one 2 pixels wide. Pixel columns
# and rows of the drawing count from 0.
grid_awk='
function marks(k,    n, f) {
    split("", on)
    for (n = 1; n <= int(4815 / k); n++) {
        f = int(n * k / 15)
        on[f] = 1
        if (n % 5 == 0) on[f + 1] = 1
    }
}
function free_between(a, b,    i) {
    for (i = a; i <= b; i++) if (!(i in on)) return i
    return -1
}
'

# grid_check FILE K SCALE: one whole row of the chart, where no trace can
# pass at any scale (between the lowest s of lead I and the highest R of lead
# III), and one whole column inside the opening isolines, away from the
# baselines and the lead names: every pixel is a grid line or the background,
# as the scale predicts.
grid_check() {
    set -- "$1" "$2" "$3" $(awk -v k="$2" "$grid_awk"'BEGIN { marks(k)
        print free_between(155, 160), free_between(1, int(10 * k / 15) - 2) }')
    row=$4
    col=$5
    bad=$(pixels "$1" $chart_x $((chart_y + row)) $chart_w 1 |
        awk -v k="$2" -v g="$grid" -v b="$background" "$grid_awk"'
            BEGIN { marks(k) }
            { want = ($1 in on) ? g : b
              if ($3 != want) { n++; if (!first) first = "column " $1 " is " $3 ", expected " want } }
            END { print n + 0, first }')
    report "${bad%% *}" "grid at $3: chart row $row, $chart_w pixels: lines $(awk -v k="$2" \
        'BEGIN { printf "%d, %d, %d, ... thick at %d+%d", int(k/15), int(2*k/15), int(3*k/15), int(5*k/15), int(5*k/15)+1 }') (${bad#* })"
    bad=$(pixels "$1" $((chart_x + col)) $chart_y 1 $chart_h |
        awk -v k="$2" -v g="$grid" -v b="$background" "$grid_awk"'
            BEGIN { marks(k) }
            ($2 < 70 || $2 > 112) && ($2 < 216 || $2 > 258) {
              checked++
              want = ($2 in on) ? g : b
              if ($3 != want) { n++; if (!first) first = "row " $2 " is " $3 ", expected " want } }
            END { print n + 0, checked " pixels " first }')
    report "${bad%% *}" "grid at $3: chart column $col, ${bad#* }"
}

