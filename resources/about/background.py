#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the about window's background, background.xpm: a 142 x 142 picture in
16 greys of embossed diagonal bars woven over and under each other.

The window stretches the picture unevenly (to 438 x 230 logical pixels), so the
weave is laid out in those display units and sampled back on to the 142 x 142
grid: on screen the bars then run at 45 degrees.

    python3 background.py > background.xpm
"""

import math

SIZE = 142
DISPLAY_W, DISPLAY_H = 438.0, 230.0  # what the window stretches it to

PERIOD = 26.0  # distance between neighbouring bars, across them
BAR = 18.0  # width of a bar; the rest of the period is the ground between bars
LIFT = 2.2  # how far a bar rises where it passes over a crossing bar
RELIEF = 3.0  # height of a bar's rounded face
LIGHT = (-1.0, -1.0, 1.2)  # from the upper left, as engraving is lit

# 16 greys from RGB(122, 122, 122) to RGB(174, 173, 174).
GREYS = [(round(122 + 52 * i / 15), round(122 + 51 * i / 15), round(122 + 52 * i / 15))
         for i in range(16)]
GROUND = -10.0


def bar_height(across, along, band, over_sign):
    """Height of a bar at a point, or None between bars."""
    offset = across - band * PERIOD
    if not 0.0 <= offset <= BAR:
        return None
    t = offset / BAR * 2.0 - 1.0  # -1 .. 1 across the bar
    face = RELIEF * math.sqrt(max(0.0, 1.0 - t * t))
    # Over one crossing bar, under the next: a cosine along the bar.
    weave = over_sign * math.cos(math.pi * (along / PERIOD - 0.5 - band))
    return face + LIFT * weave


def height(x, y):
    # u runs along one diagonal, v along the other; both measured in display pixels.
    u = (x + y) / math.sqrt(2.0)
    v = (x - y) / math.sqrt(2.0)
    j = math.floor(v / PERIOD)  # band of the bars running along u
    i = math.floor(u / PERIOD)  # band of the bars running along v
    a = bar_height(v, u, j, 1.0)
    b = bar_height(u, v, i, -1.0)
    if a is not None and b is not None:
        # Both bars here: the one passing over shows.
        return max(a, b)
    if a is not None:
        return a
    if b is not None:
        return b
    return GROUND


def shade(x, y):
    h = 0.5
    hx = height(x + h, y) - height(x - h, y)
    hy = height(x, y + h) - height(x, y - h)
    # A step down to the ground is a cliff, not a slope: keep its light sensible.
    hx = max(-3.0, min(3.0, hx))
    hy = max(-3.0, min(3.0, hy))
    nx, ny, nz = -hx, -hy, 2 * h
    lx, ly, lz = LIGHT
    n = math.sqrt(nx * nx + ny * ny + nz * nz)
    l = math.sqrt(lx * lx + ly * ly + lz * lz)
    return (nx * lx + ny * ly + nz * lz) / (n * l)


def level(sx, sy):
    # Three by three samples per picture pixel smooth the bars' edges.
    total = 0.0
    for dy in (1 / 6, 3 / 6, 5 / 6):
        for dx in (1 / 6, 3 / 6, 5 / 6):
            x = (sx + dx) * DISPLAY_W / SIZE
            y = (sy + dy) * DISPLAY_H / SIZE
            total += shade(x, y)
    s = total / 9.0
    flat = LIGHT[2] / math.sqrt(sum(c * c for c in LIGHT))
    # Map flat faces to the middle of the greys, lit and shaded slopes either side.
    value = 7.5 + (s - flat) * 17.0
    return max(0, min(15, round(value)))


def main():
    chars = "0123456789abcdef"
    rows = [[chars[level(x, y)] for x in range(SIZE)] for y in range(SIZE)]
    print("/* XPM */")
    print("static const char *const background[] = {")
    print(f'"{SIZE} {SIZE} 16 1",')
    for c, (r, g, b) in zip(chars, GREYS):
        print(f'"{c} c #{r:02X}{g:02X}{b:02X}",')
    for n, row in enumerate(rows):
        print('"' + "".join(row) + '"' + ("," if n < SIZE - 1 else ""))
    print("};")


if __name__ == "__main__":
    main()
