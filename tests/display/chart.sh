# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-display tests that read the chart, after xsession.sh:
# where its drawing lies in the client area and how its grid must look, from
# the figures the tests expect of the layout (tests/data/layout.txt).

. "$here/layout.sh"

read -r chart_x chart_y chart_w chart_h <<END
$(layout chart.inside)
END
background=$(colour chart.background)
grid=$(colour chart.grid)
twips_per_pixel=$(layout twips_per_pixel)

# The rules of what the chart and the diagram must show, asked of the
# browser tests' own code so that each has one home.
weblayout="$here/../web/weblayout.py"

# grid_marks K: the drawing's pixel columns (and rows) holding a grid line at
# K twips a cell.
grid_marks() { python3 "$weblayout" marks "$1"; }

# In awk, with `grid_marks` set to grid_marks' output: marks() puts the grid's
# lines in on[].
# Pixel columns and rows of the drawing count from 0.
grid_awk='
function marks(k,    n, m) {
    split("", on)
    n = split(grid_marks, m, " ")
    while (n > 0) on[m[n--]] = 1
}
function free_between(a, b,    i) {
    for (i = a; i <= b; i++) if (!(i in on)) return i
    return -1
}
'
# In awk, of a pixel line "x y colour": whether its row y is one to check.
read -r from1 to1 from2 to2 <<END
$(layout grid.skip_rows)
END
skip_rows="(\$2 < $from1 || \$2 > $to1) && (\$2 < $from2 || \$2 > $to2)"

# grid_check FILE K SCALE: one whole row of the chart, where no trace can
# pass at any scale (between the lowest s of lead I and the highest R of lead
# III), and one whole column inside the opening isolines, away from the
# baselines and the lead names: every pixel is a grid line or the background,
# as the scale predicts.
grid_check() {
    lines=$(grid_marks "$2")
    set -- "$1" "$2" "$3" $(awk -v k="$2" -v grid_marks="$lines" "$grid_awk"'BEGIN { marks(k)
        print free_between('"$(layout grid.free_row_from), $(layout grid.free_row_to)"'),
              free_between(1, int(10 * k / '"$twips_per_pixel"') - 2) }')
    row=$4
    col=$5
    bad=$(pixels "$1" $chart_x $((chart_y + row)) $chart_w 1 |
        awk -v k="$2" -v grid_marks="$lines" -v g="$grid" -v b="$background" "$grid_awk"'
            BEGIN { marks(k) }
            { want = ($1 in on) ? g : b
              if ($3 != want) { n++; if (!first) first = "column " $1 " is " $3 ", expected " want } }
            END { print n + 0, first }')
    report "${bad%% *}" "grid at $3: chart row $row, $chart_w pixels: lines $(echo "$lines" | cut -d' ' -f1-6) ... (${bad#* })"
    bad=$(pixels "$1" $((chart_x + col)) $chart_y 1 $chart_h |
        awk -v k="$2" -v grid_marks="$lines" -v g="$grid" -v b="$background" "$grid_awk"'
            BEGIN { marks(k) }
            '"$skip_rows"' {
              checked++
              want = ($2 in on) ? g : b
              if ($3 != want) { n++; if (!first) first = "row " $2 " is " $3 ", expected " want } }
            END { print n + 0, checked " pixels " first }')
    report "${bad%% *}" "grid at $3: chart column $col, ${bad#* }"
}
