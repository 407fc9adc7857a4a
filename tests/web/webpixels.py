# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots as pixels, and the few questions the browser tests ask of them.

Chromium writes its screenshots as PNG, 8-bit RGB or RGBA; no imaging library
is needed to read them.
"""
import struct
import zlib


class Picture:
    """A decoded screenshot: width, height and pixel(x, y) as an (r, g, b) tuple."""

    def __init__(self, data):
        pos, chunks = 8, []
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            chunks.append((kind, data[pos + 8:pos + 8 + length]))
            pos += 12 + length
        self.width, self.height, depth, ctype = struct.unpack(
            ">IIBB", dict(chunks)[b"IHDR"][:10])
        assert depth == 8 and ctype in (2, 6), "unexpected PNG format"
        self.bpp = 3 if ctype == 2 else 4
        raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
        self.rows = self._unfilter(raw)
        self.data = data

    def _unfilter(self, raw):
        bpp, stride = self.bpp, self.width * self.bpp
        rows, prior = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            f, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            if f == 1:
                for i in range(bpp, stride):
                    line[i] = (line[i] + line[i - bpp]) & 255
            elif f == 2:
                for i in range(stride):
                    line[i] = (line[i] + prior[i]) & 255
            elif f == 3:
                for i in range(stride):
                    a = line[i - bpp] if i >= bpp else 0
                    line[i] = (line[i] + (a + prior[i]) // 2) & 255
            elif f == 4:
                for i in range(stride):
                    a = line[i - bpp] if i >= bpp else 0
                    b = prior[i]
                    c = prior[i - bpp] if i >= bpp else 0
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    nearest = a if pa <= pb and pa <= pc else b if pb <= pc else c
                    line[i] = (line[i] + nearest) & 255
            rows.append(bytes(line))
            prior = line
        return rows

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = x * self.bpp
        return tuple(self.rows[y][i:i + 3])

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.data)


def points(rect):
    x, y, w, h = rect
    return ((x + i, y + j) for j in range(h) for i in range(w))


def count(picture, rect, test):
    """How many pixels of RECT (x, y, w, h) pass TEST(rgb)."""
    return sum(1 for p in points(rect) if test(picture.pixel(*p) or (0, 0, 0)))


def differing(a, b, rect):
    """How many pixels of RECT differ between pictures A and B."""
    return sum(1 for p in points(rect) if a.pixel(*p) != b.pixel(*p))


def bounds(picture, test, rect=None):
    """The smallest (x, y, w, h) holding every pixel that passes TEST, or None."""
    rect = rect or (0, 0, picture.width, picture.height)
    xs, ys = [], []
    for x, y in points(rect):
        if test(picture.pixel(x, y)):
            xs.append(x)
            ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def changed_bounds(a, b):
    """The smallest rectangle holding every pixel that differs between A and B."""
    rows = [y for y in range(min(a.height, b.height)) if a.rows[y] != b.rows[y]]
    if not rows:
        return None
    top, bottom = rows[0], rows[-1]
    left = min(a.width, b.width)
    right = -1
    for y in rows:
        for x in range(min(a.width, b.width)):
            if a.pixel(x, y) != b.pixel(x, y):
                left = min(left, x)
                right = max(right, x)
                break
        for x in range(min(a.width, b.width) - 1, right, -1):
            if a.pixel(x, y) != b.pixel(x, y):
                right = x
                break
    return left, top, right - left + 1, bottom - top + 1


def menu_entry_rows(opened, popup, top):
    """The rows of each entry of the menu POPUP (its bounds in OPENED), from
    the row TOP down: the clusters of dark rows, an underlined letter's line
    with its entry."""
    x0, y0, w, h = popup
    rows = [y for y in range(top, y0 + h)
            if any(sum(opened.pixel(x, y)) < 200 for x in range(x0 + 20, x0 + w - 5))]
    entries = []
    for y in rows:
        if entries and y - entries[-1][-1] <= 5:
            entries[-1].append(y)
        else:
            entries.append([y])
    return entries
