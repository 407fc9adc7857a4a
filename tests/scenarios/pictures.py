# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screenshot of the main window must show, by the figures the tests
expect of the layout (tests/data/layout.txt): each function takes the picture
and the client area's top-left pixel in it, and gives the faults it found
(none when the picture is right). Places are pixels of the client area.
"""
import os

import weblayout
import webpixels

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LAYOUT = weblayout.Layout(SOURCES)
PER_PIXEL = weblayout.number("twips_per_pixel")
CHART = weblayout.CHART
TRACE = weblayout.numbers("chart.trace")
GREEN = weblayout.numbers("construction.perpendicular")
RED = weblayout.numbers("construction.vector")
REDDISH = weblayout.numbers("construction.reddish")
# The baselines' pixel rows in the drawing.
BASELINES = {"lead I": weblayout.number("lead1.baseline") // PER_PIXEL,
             "lead III": weblayout.number("lead3.baseline") // PER_PIXEL}


def pixel(picture, client, x, y):
    return picture.pixel(client[0] + x, client[1] + y)


def differing(a, b, client, rect):
    return webpixels.differing(a, b, weblayout.within(client, rect))


def grid_faults(picture, client, k):
    """One whole row of the chart where no trace passes at any scale, and one
    whole column inside the opening isolines: every pixel a grid line at K
    twips a cell, or the background."""
    origin = (client[0] + CHART[0], client[1] + CHART[1])
    return LAYOUT.grid_faults(picture, origin, k)


def trace_faults(picture, client, k, lead):
    """LEAD opens with a flat 1-pixel isoline of 10 cells on its baseline,
    over the grid, and its P wave lifts off it 0.7 cells later at the least:
    the isoline's row black to its end, light where the wave has risen; the
    rows 2 pixels above and below it grid and background only."""
    row = BASELINES[lead]
    end = int(10 * k / PER_PIXEL)
    lifted = int(10.7 * k / PER_PIXEL)
    x0, y0 = client[0] + CHART[0], client[1] + CHART[1]
    faults = [f"isoline column {x} is {picture.pixel(x0 + x, y0 + row)}"
              for x in range(end + 1) if picture.pixel(x0 + x, y0 + row) != TRACE]
    risen = picture.pixel(x0 + lifted, y0 + row)
    if min(risen) < 150:
        faults.append(f"column {lifted}, where the P wave has risen, is {risen}")
    on = LAYOUT.marks(k)
    for beside in (row - 2, row + 2):
        for x in range(end):
            want = LAYOUT.grid if (x in on or beside in on) else LAYOUT.background
            got = picture.pixel(x0 + x, y0 + beside)
            if got != want:
                faults.append(f"row {beside} column {x} beside the isoline is {got}, "
                              f"expected {want}")
    return faults


def marker_faults(picture, client, left, top):
    """A ball fills the square its twips put it in, nothing of it around."""
    return weblayout.marker_faults(picture, client, left, top)


def blue_near(picture, client, left, top):
    """How many pixels of a ball lie at a ball's place and around it."""
    return weblayout.blue_near(picture, client, left, top)


def near(picture, client, x, y, colour):
    """Whether a pixel within one of (X, Y) has COLOUR."""
    return any(pixel(picture, client, x + i, y + j) == colour
               for i in (-1, 0, 1) for j in (-1, 0, 1))


def reddish(picture, client, x, y):
    """Whether the pixel there has clearly more red than the rest."""
    r, g, b = pixel(picture, client, x, y)
    red_above, green_below, blue_below = REDDISH
    return r > red_above and g < green_below and b < blue_below


def count(picture, client, rect, test):
    return webpixels.count(picture, weblayout.within(client, rect), test)
