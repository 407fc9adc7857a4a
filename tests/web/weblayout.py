# SPDX-License-Identifier: GPL-3.0-or-later
"""What the layout puts where, from the figures the tests expect of it
(tests/data/layout.txt, shared with the C++ and the real-display tests and
never read by the program), and the checks of a screenshot that follow from
them.

Coordinates are pixels of the main window's client area unless said otherwise;
`client` is that area's top-left pixel in the screenshot.
"""
import os
import xml.etree.ElementTree

import webpixels


def read_figures(path):
    """The data file's `key = value` lines as a dictionary of strings."""
    figures = {}
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, value = line.split("=", 1)
            figures[key.strip()] = value.strip()
    return figures


FIGURES = read_figures(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    "..", "..", "tests", "data", "layout.txt"))


def numbers(key):
    return tuple(int(v) for v in FIGURES[key].split())


def number(key):
    (value,) = numbers(key)
    return value


def english_of(sources, russian):
    """RUSSIAN's English, from the program's translation file."""
    tree = xml.etree.ElementTree.parse(os.path.join(sources, "translations", "ecg-axis_en.ts"))
    for message in tree.iter("message"):
        if message.findtext("source") == russian:
            return message.findtext("translation")
    return None


class Layout:
    def __init__(self, sources):
        # SOURCES, the program's tree, is where the data file lies too: the
        # figures come from it, never from the program's code.
        figures = read_figures(os.path.join(sources, "tests", "data", "layout.txt"))

        def figure(key):
            return tuple(int(v) for v in figures[key].split())

        self.background = figure("chart.background")
        self.grid = figure("chart.grid")
        (self.chart_width_twips,) = figure("chart.width_twips")
        (self.every,) = figure("grid.thick_every")
        (self.per_pixel,) = figure("twips_per_pixel")
        self.scales = {name: figure("scale." + name)[0] for name in ("1:2", "1:1", "2:1")}
        self.free_rows = figure("grid.free_row_from") + figure("grid.free_row_to")
        self.skip_rows = figure("grid.skip_rows")
        (self.lead1_baseline,) = figure("lead1.baseline")
        self.caption = figures["window.caption"]
        # The caption in English, as the translation has it.
        self.english_caption = english_of(sources, self.caption)
        # The diagram's "III отведение": left, top, width, height in pixels.
        self.lead3_box = figure("lead3_label")

    def chart_origin(self, picture):
        """The drawing's top-left pixel: the first of the background colour; or None."""
        for y in range(picture.height):
            for x in range(picture.width):
                if picture.pixel(x, y) == self.background:
                    return x, y
        return None

    # The grid: at K twips a cell a line lies at every whole K, every fifth
    # one 2 pixels wide.

    def marks(self, k):
        on = set()
        for n in range(1, self.chart_width_twips // k + 1):
            f = n * k // self.per_pixel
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
        row = free_between(on, *self.free_rows)
        col = free_between(on, 1, 10 * k // self.per_pixel - 2)
        faults = []
        for x in range(CHART[2] * scale):
            want = self.grid if x // scale in on else self.background
            for y in range(row * scale, (row + 1) * scale):
                if picture.pixel(ox + x, oy + y) != want:
                    faults.append(f"row {y} column {x} is "
                                  f"{picture.pixel(ox + x, oy + y)}, expected {want}")
        from1, to1, from2, to2 = self.skip_rows
        for y in range(CHART[3] * scale):
            if from1 <= y // scale <= to1 or from2 <= y // scale <= to2:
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
        for y in range(1100 // self.per_pixel, self.lead1_baseline // self.per_pixel - 3):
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


# The drawing inside Pic1's 2-pixel frame; the diagram inside its grey frame;
# the whole client area; the frame of the scale options, Shape3; lead III,
# below where an open menu would lie.
CHART = numbers("chart.inside")
DIAGRAM = numbers("diagram")
CLIENT = numbers("client")
OPTIONS = numbers("options")
LEAD3 = numbers("lead3")


def box_centre(name):
    """The middle of the calculation panel's box NAME in its client area."""
    left, top, width, height = numbers("panel.box." + name)
    return left + width // 2, top + height // 2


def within(client, rect):
    """RECT of the client area as a rectangle of the screenshot."""
    return client[0] + rect[0], client[1] + rect[1], rect[2], rect[3]


# --- The diagram ----------------------------------------------------------------

BLUE_ABOVE, RED_BELOW, GREEN_BELOW = (number("marker.blue_above"), number("marker.red_below"),
                                      number("marker.green_below"))
BALL, MARGIN, MIN_INSIDE = number("marker.size"), number("marker.margin"), number("marker.min_inside")
PER_PIXEL = number("twips_per_pixel")


def is_blue(rgb):
    """A pixel of a marker ball."""
    return rgb is not None and rgb[2] > BLUE_ABOVE and rgb[0] < RED_BELOW and rgb[1] < GREEN_BELOW


def ball_at(left, top):
    """The ball's top-left pixel for its twips (LEFT, TOP), to the nearest."""
    return int(left / PER_PIXEL + 0.5), int(top / PER_PIXEL + 0.5)


def blue_around(picture, client, x, y):
    side = BALL + 2 * MARGIN
    return webpixels.count(picture, within(client, (x - MARGIN, y - MARGIN, side, side)), is_blue)


def marker_faults(picture, client, left, top):
    """Whether a ball fills the square where its twips (LEFT, TOP) put it,
    with nothing of it in the margin around it."""
    x, y = ball_at(left, top)
    inside = webpixels.count(picture, within(client, (x, y, BALL, BALL)), is_blue)
    around = blue_around(picture, client, x, y) - inside
    if inside >= MIN_INSIDE and around == 0:
        return []
    return [f"ball at ({x}, {y}): {inside} blue pixels inside, {around} around"]


def blue_near(picture, client, left, top):
    return blue_around(picture, client, *ball_at(left, top))
