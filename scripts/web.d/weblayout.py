# SPDX-License-Identifier: GPL-3.0-or-later
"""What the layout puts where, read from the program's sources so that every
figure has one home, and the checks of a screenshot that follow from it.

Coordinates are pixels of the main window's client area unless said otherwise;
`client` is that area's top-left pixel in the screenshot.
"""
import os
import re

import webpixels


class Layout:
    def __init__(self, sources):
        def source(path):
            return open(os.path.join(sources, path), encoding="utf-8").read()

        chart = source("src/tracing/chartlayout.h")

        def constant(name):
            return int(re.search(r"\b" + name + r"\s*=\s*(\d+);", chart).group(1))

        def colour(name):
            return tuple(int(v) for v in re.search(
                r"\b" + name + r"\{(\d+),\s*(\d+),\s*(\d+)\}", chart).groups())

        self.background = colour("background")
        self.grid = colour("gridColour")
        self.chart_width_twips = constant("width")
        self.every = constant("thickLineEvery")
        self.scales = {"1:2": constant("scaleOneToTwo"), "1:1": constant("scaleOneToOne"),
                       "2:1": constant("scaleTwoToOne")}
        self.caption = re.search(
            r'QString\s+Form1::caption\(\)[^{]*\{\s*return\s+QStringLiteral\("([^"]+)"\)',
            source("src/app/form1.cpp")).group(1)
        # The diagram's "III отведение": left, top, width, height in pixels.
        self.lead3_box = tuple(int(v) // 15 for v in re.search(
            r'caption\(window, QStringLiteral\("III отведение"\), (\d+), (\d+), (\d+), (\d+)',
            source("src/diagram/axisdiagram.cpp")).groups())

    def chart_origin(self, picture):
        """The drawing's top-left pixel: the first of the background colour; or None."""
        for y in range(picture.height):
            for x in range(picture.width):
                if picture.pixel(x, y) == self.background:
                    return x, y
        return None

    # The grid, by the rule chartlayout.h states: at K twips a cell a line
    # lies at every whole K, 15 twips a pixel, every fifth one 2 pixels wide.

    def marks(self, k):
        on = set()
        for n in range(1, self.chart_width_twips // k + 1):
            f = n * k // 15
            on.add(f)
            if n % self.every == 0:
                on.add(f + 1)
        return on

    def grid_faults(self, picture, origin, k, scale=1):
        """Pixels off the grid's rule in one row and one column no trace
        crosses; at SCALE device pixels a pixel, each pixel of the rule covers
        SCALE x SCALE device pixels of its colour."""
        on = self.marks(k)
        ox, oy = origin
        row = free_between(on, 155, 160)
        col = free_between(on, 1, 10 * k // 15 - 2)
        faults = []
        for x in range(CHART[2] * scale):
            want = self.grid if x // scale in on else self.background
            for y in range(row * scale, (row + 1) * scale):
                if picture.pixel(ox + x, oy + y) != want:
                    faults.append(f"row {y} column {x} is "
                                  f"{picture.pixel(ox + x, oy + y)}, expected {want}")
        for y in range(CHART[3] * scale):
            if 70 <= y // scale <= 112 or 216 <= y // scale <= 258:
                continue
            want = self.grid if y // scale in on else self.background
            for x in range(col * scale, (col + 1) * scale):
                if picture.pixel(ox + x, oy + y) != want:
                    faults.append(f"column {x} row {y} is "
                                  f"{picture.pixel(ox + x, oy + y)}, expected {want}")
        return faults

    # The layout's fonts.


    def serif_faults(self, picture, origin):
        """Whether the lead name "I" (Times New Roman, bold italic) has serifs:
        its top and bottom rows wider than its stem, which a sans face lacks. It
        lies at the chart's left edge above lead I's baseline, 1100 twips down."""
        ox, oy = origin
        rows = {}
        for y in range(1100 // 15, 1500 // 15 - 3):
            xs = [x for x in range(0, 30) if dark(picture.pixel(ox + x, oy + y), 200)]
            if xs:
                rows[y] = max(xs) - min(xs) + 1
        if len(rows) < 8:
            return [f"no lead name at the chart's left edge ({len(rows)} rows)"]
        widths = [rows[y] for y in sorted(rows)]
        stem = sorted(widths[2:-2])[len(widths[2:-2]) // 2]
        if widths[0] < stem + 2 or widths[-1] < stem + 2:
            return [f"no serifs: rows {widths[0]} and {widths[-1]} pixels wide, the stem {stem}"]
        return []


    def clipped_faults(self, picture, client):
        """Whether "III отведение" (Arial 6.75 pt) lies whole inside its box: the
        text there, and its last two columns clear (a face too wide is cut at the
        box's edge). The circle crosses the box's top right corner, above the
        text: only the lower two thirds are read."""
        left, top, width, height = self.lead3_box
        x0, y0 = client[0] + left, client[1] + top
        columns = [x for x in range(width) for y in range(height // 3, height)
                   if dark(picture.pixel(x0 + x, y0 + y), 380)]
        if not columns:
            return ["no text in the box of \"III отведение\""]
        if max(columns) >= width - 2:
            return [f"\"III отведение\" reaches the right edge of its {width}-pixel box"]
        return []


def free_between(on, a, b):
    return next(i for i in range(a, b + 1) if i not in on)


def dark(rgb, limit):
    return sum(rgb) < limit


# The drawing lies inside Pic1's 2-pixel frame, 10 pixels right of and below
# the client area's corner, 317 x 333 pixels.
CHART = (10, 10, 317, 333)
# The diagram inside its grey frame, and the whole client area.
DIAGRAM = (334, 6, 294, 342)
CLIENT = (0, 0, 631, 389)
# The frame of the scale options, Shape3.
OPTIONS = (8, 352, 153, 33)
# Lead III, below where an open menu would lie.
LEAD3 = (10, 120, 317, 223)


def within(client, rect):
    """RECT of the client area as a rectangle of the screenshot."""
    return client[0] + rect[0], client[1] + rect[1], rect[2], rect[3]


# --- The diagram ----------------------------------------------------------------

def is_blue(rgb):
    """A pixel of a marker ball."""
    return rgb is not None and rgb[2] > 100 and rgb[0] < 80 and rgb[1] < 130


def marker_faults(picture, client, left, top):
    """Whether a ball fills the 11 x 11 pixels where its twips (LEFT, TOP) put
    it, with nothing of it in the 2 pixels around them."""
    x, y = int(left / 15 + 0.5), int(top / 15 + 0.5)
    inside = webpixels.count(picture, within(client, (x, y, 11, 11)), is_blue)
    around = webpixels.count(picture, within(client, (x - 2, y - 2, 15, 15)), is_blue) - inside
    if inside >= 70 and around == 0:
        return []
    return [f"ball at ({x}, {y}): {inside} blue pixels inside, {around} around"]


def blue_near(picture, client, left, top):
    x, y = int(left / 15 + 0.5), int(top / 15 + 0.5)
    return webpixels.count(picture, within(client, (x - 2, y - 2, 15, 15)), is_blue)
