# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-display tests, with `here` set to this folder (or
# layout_file already set): the figures the tests expect of the layout, from
# tests/data/layout.txt.

layout_file="${layout_file:-$here/../data/layout.txt}"

# layout KEY: the figure, numbers separated by blanks.
layout() {
    value=$(sed -n "s/^$1 *= *//p" "$layout_file")
    [ -n "$value" ] || { echo "no \"$1\" in $layout_file" >&2; exit 1; }
    echo "$value"
}

# colour KEY: the colour as the pixel readers print it, "r,g,b".
colour() { layout "$1" | tr ' ' ,; }

# box_centre NAME: "X Y", the middle of the calculation panel's box NAME in
# its client area.
box_centre() {
    layout "panel.box.$1" | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}
