# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading a marker's read-out, a whole number, from a screenshot: the dark
pixels of the place where it is written, compared with the glyphs of every
number it may show, set in the read-outs' font by the platform's own
rasteriser (or by FreeType, where that draws as the platform does).

The number whose glyphs differ from the picture's in the fewest pixels wins,
if it is clearly the best; see `Reading`.
"""
import functools
import os
import subprocess

import webpixels

# The read-outs' font: Times New Roman bold, 9.75 points at 96 dots an inch.
FONT = "Times New Roman:bold"
POINTS = "9.75"
DENSITY = "96"
# A read-out counts as read when the best reference is this close to it.
MOST_PIXELS_OFF = 12


class Bitmap:
    """The dark pixels of a picture's rectangle, cut to their bounds."""

    def __init__(self, dark):
        rows = [y for y, row in enumerate(dark) if any(row)]
        columns = [x for x in range(len(dark[0]) if dark else 0) if any(row[x] for row in dark)]
        if not rows:
            self.width = self.height = 0
            self.dark = []
            return
        self.dark = [row[columns[0]:columns[-1] + 1] for row in dark[rows[0]:rows[-1] + 1]]
        self.width = columns[-1] - columns[0] + 1
        self.height = rows[-1] - rows[0] + 1

    def distance(self, other):
        """How many pixels differ; 1000 when the sizes differ."""
        if (self.width, self.height) != (other.width, other.height) or not self.width:
            return 1000
        return sum(a != b for row, other_row in zip(self.dark, other.dark)
                   for a, b in zip(row, other_row))


def is_dark(rgb):
    """Below half the grey scale (the luma ImageMagick's Gray gives)."""
    r, g, b = rgb
    return 0.2126 * r + 0.7152 * g + 0.0722 * b < 127.5


def bitmap(picture, x, y, width, height):
    return Bitmap([[is_dark(picture.pixel(x + i, y + j)) for i in range(width)]
                   for j in range(height)])


@functools.lru_cache(maxsize=None)
def freetype_glyphs(number):
    """NUMBER set in the read-outs' font by FreeType, through ImageMagick."""
    font = subprocess.run(["fc-match", "-f", "%{file}", FONT], capture_output=True,
                          text=True, check=True).stdout
    png = subprocess.run(["convert", "-density", DENSITY, "-pointsize", POINTS, "-font", font,
                          "-background", "white", "-fill", "black", f"label:{number}",
                          "-alpha", "off", "-depth", "8", "PNG24:-"],
                         capture_output=True, check=True).stdout
    picture = webpixels.Picture(png)
    return bitmap(picture, 0, 0, picture.width, picture.height)


@functools.lru_cache(maxsize=None)
def folder_glyphs(folder, number):
    """NUMBER as the platform drew it, from FOLDER/n<number>.png, or from
    FOLDER/n<number>-<X><Y>.png, each a picture of it starting at another
    fraction of a pixel."""
    names = [n for n in os.listdir(folder)
             if n == f"n{number}.png" or (n.startswith(f"n{number}-") and n.endswith(".png"))]
    found = []
    for name in sorted(names):
        picture = png_picture(os.path.join(folder, name))
        found.append(bitmap(picture, 0, 0, picture.width, picture.height))
    if not found:
        raise FileNotFoundError(f"no picture of {number} in {folder}")
    return found


def png_picture(path):
    """Any PNG, as 8-bit RGB (Qt writes what it likes)."""
    png = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "PNG24:-"],
                         capture_output=True, check=True).stdout
    return webpixels.Picture(png)


class Reading:
    """What a read-out's picture reads: the best number, its distance and the
    next best's."""

    def __init__(self, value, off, next_off):
        self.value, self.off, self.next_off = value, off, next_off

    @property
    def clear(self):
        return self.off <= MOST_PIXELS_OFF and self.off < self.next_off

    def __str__(self):
        return f"\"{self.value}\" ({self.off} pixels off, the next best {self.next_off})"


def read(picture, rect, numbers, glyphs=None):
    """The number of NUMBERS that best matches the dark pixels of RECT
    (x, y, width, height of the screenshot); GLYPHS is a folder of the
    platform's own pictures of them, else FreeType draws them."""
    seen = bitmap(picture, *rect)
    distances = []
    for number in numbers:
        references = folder_glyphs(glyphs, number) if glyphs else [freetype_glyphs(number)]
        distances.append((min(seen.distance(r) for r in references), number))
    distances.sort()
    best, second = distances[0], distances[1] if len(distances) > 1 else (1000, None)
    return Reading(best[1], best[0], second[0])
