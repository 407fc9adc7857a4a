# SPDX-License-Identifier: GPL-3.0-or-later
"""Pinching and panning over the program's window on a phone: Chromium's
mobile emulation (webphone.py), fingers through the DevTools protocol.

Two fingers spread over the window zoom the page as over the grey around it,
wherever they land on its empty parts (the chart, the diagram away from the
markers), but not when the first finger is on a marker, or on the diagram
while the construction waits for the vector's press, which the program
keeps. At the fitted scale one finger over an empty part moves nothing (no
pan, no scroll); once zoomed in, it pans the
view, while a finger on a marker still drags the marker and leaves the view
where it was. A finger on a control taps it as before (webphone.py). A tap
on the panel's empty part, which the browser takes, leaves the focus with
the on-screen keyboard's element, as the program's own taps did.

The page's scale and pan are the browser's: `visualViewport.scale` and
`offsetLeft` / `offsetTop`. A finger's place is in the page's CSS pixels
from the view's top-left corner, so a point of the page keeps its place in
the page as the view moves: its position for a finger is the page's minus
the view's offset.
"""
import os
import time

import weblayout
import webphone
from webwindows import CONSTRUCT

# Client-area pixels: the chart's middle, a point of the chart near its right
# edge (zoomed in about it, the view holds bal1 too), an empty part of the
# diagram (its lower left, clear of the markers and the read-outs), and bal1's
# middle, as the phone's drags take it.
CHART_MIDDLE = (168, 176)
CHART_RIGHT = (300, 200)
DIAGRAM_EMPTY = (380, 320)
BAL1_MIDDLE = (474, 173)

_VIEW = "const v = visualViewport; return [v.scale, v.offsetLeft, v.offsetTop, scrollX, scrollY];"

# Each row: what is done, whether "Построение" is tapped first, where the
# first finger lands (a client-area pixel, or None for the grey below the
# window), where the second does relative to it in CSS pixels, and whether
# the page's scale grows. With the construction standing, the diagram's empty
# part takes the press that ends the vector.
PINCHES = (
    ("two fingers spread over the chart", False, CHART_MIDDLE, (60, 0), True),
    ("two fingers spread over the diagram's empty part", False, DIAGRAM_EMPTY, (0, -60), True),
    ("two fingers spread over the grey below the window", False, None, (60, 0), True),
    ("two fingers spread, the first on bal1", False, BAL1_MIDDLE, (-60, 0), False),
    ("two fingers spread over the chart, the construction standing", True, CHART_MIDDLE,
     (60, 0), True),
    ("two fingers spread over the diagram's empty part, the construction standing", True,
     DIAGRAM_EMPTY, (0, -60), False),
)


class Fingers:
    """Fingers on PAGE (a webphone.PhonePage), at points of the page in its
    CSS pixels, which the view's offset turns into the finger's positions."""

    def __init__(self, page):
        self.page = page

    def view(self):
        return self.page.driver.execute_script(_VIEW)

    def send(self, kind, points):
        _, left, top, _, _ = self.view() if points else (0, 0, 0, 0, 0)
        touches = [{"x": x - left, "y": y - top, "id": n + 1} for n, (x, y) in enumerate(points)]
        self.page.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=touches)

    def spread(self, first, second, steps=30):
        """Two fingers at FIRST and FIRST + SECOND, the first down first,
        moving apart to four times the distance along the line between
        them."""
        (x, y), (dx, dy) = first, second
        self.send("touchStart", [(x, y)])
        time.sleep(0.05)
        self.send("touchStart", [(x, y), (x + dx, y + dy)])
        # The positions are fixed in the finger's coordinates from here on:
        # the view moving beneath the fingers is the pinch itself.
        _, left, top, _, _ = self.view()
        for i in range(1, steps + 1):
            time.sleep(0.03)
            k = i / steps * 1.5
            points = [(x - dx * k - left, y - dy * k - top),
                      (x + dx * (1 + k) - left, y + dy * (1 + k) - top)]
            self.page.cdp("Input.dispatchTouchEvent", type="touchMove",
                          touchPoints=[{"x": px, "y": py, "id": n + 1}
                                       for n, (px, py) in enumerate(points)])
        time.sleep(0.05)
        self.page.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, start, by, steps=12):
        """One finger from START (a point of the page) moved BY (dx, dy) CSS
        pixels of the finger's own, and lifted."""
        (x, y), (dx, dy) = start, by
        _, left, top, _, _ = self.view()
        x, y = x - left, y - top
        for i in range(steps + 1):
            kind = "touchStart" if i == 0 else "touchMove"
            self.page.cdp("Input.dispatchTouchEvent", type=kind,
                          touchPoints=[{"x": x + dx * i / steps, "y": y + dy * i / steps,
                                        "id": 1}])
            time.sleep(0.03)
        time.sleep(0.05)
        self.page.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


class Pinch:
    def __init__(self, url, shots, layout, report):
        self.url = url
        self.shots = shots
        self.layout = layout
        self.report = report
        self.page = None
        self.grey = None

    def load(self, name):
        """The site afresh at its fitted scale: whether the chart came. Sets
        `grey`, a point of the page below the window."""
        page = self.page
        page.driver.get(self.url + "?lang=ru")
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            time.sleep(0.3)
            picture = page.shot(name)
            if webphone.has_colour(picture, self.layout.background):
                picture = page.settled(name)
                page.measure()
                window = page.find_window(picture)
                self.grey = ((window[0] + window[2] / 2) / page.css,
                             (window[1] + window[3] + picture.height) / 2 / page.css)
                return True
        self.report(False, f"{name}: no chart on the page")
        return False

    def at(self, client):
        """A client-area pixel as a point of the page, or the grey for None."""
        if client is None:
            return self.grey
        return self.page._at(*client, False)

    def run(self):
        self.page = webphone.phone_browser(390, 844, 3, self.shots)
        try:
            for number, row in enumerate(PINCHES, start=1):
                self.pinch(number, *row)
            self.pans()
            self.typing()
        finally:
            self.page.driver.quit()

    def pinch(self, number, what, construct, first, second, grows):
        if not self.load(f"{number:02}-start.png"):
            return
        if construct:
            start = self.page.settled(f"{number:02}-start.png")
            self.page.tap(*CONSTRUCT)
            self.page.changed(start, f"{number:02}-built.png")
        fingers = Fingers(self.page)
        before = fingers.view()
        fingers.spread(self.at(first), second)
        time.sleep(1)
        after = fingers.view()
        self.page.settled(f"{number:02}-pinched.png")
        grown = after[0] > before[0] * 1.05
        self.report(grown == grows,
                    f"on a phone, {what}: the page's scale {before[0]:.3f} to {after[0]:.3f}"
                    + (", zoomed in" if grows else ", as it was, the touch the program's"))

    def pans(self):
        """One finger at the fitted scale, and once zoomed in."""
        if not self.load("10-start.png"):
            return
        page, fingers = self.page, Fingers(self.page)
        chart = self.at(CHART_RIGHT)
        before = fingers.view()
        fingers.drag(chart, (-40, -40))
        time.sleep(0.8)
        after = fingers.view()
        self.report(after == before,
                    "on a phone at the fitted scale, one finger dragged over the chart moves "
                    f"nothing: scale, view's offset and scroll {fmt(before)} to {fmt(after)}")
        fingers.spread(chart, (60, 0))
        time.sleep(1)
        zoomed = fingers.view()
        if zoomed[0] <= before[0] * 1.05:
            self.report(False, "on a phone, two fingers spread over the chart zoom in before "
                        f"the pans: the scale {before[0]:.3f} to {zoomed[0]:.3f}")
            return
        # That point of the chart, still in the view: the pinch held the point
        # between the fingers where it was on the screen.
        shown = page.settled("11-zoomed.png")
        # Up and left, which brings bal1 into the view too.
        fingers.drag(chart, (-100, -100))
        time.sleep(0.8)
        panned = fingers.view()
        moved = (panned[1] - zoomed[1], panned[2] - zoomed[2])
        self.report(abs(panned[0] - zoomed[0]) < 0.01 and moved[0] >= 50 and moved[1] >= 50,
                    "on a phone zoomed in, one finger dragged 100 pixels left and up over the "
                    f"chart pans the view by {moved[0]:+.1f}, {moved[1]:+.1f}")
        shown = page.settled("12-panned.png")
        marker = self.at(BAL1_MIDDLE)
        width, height = page.driver.execute_script(
            "return [visualViewport.width, visualViewport.height];")
        x, y = marker[0] - panned[1], marker[1] - panned[2]
        if not (0 < x < width - 40 and 0 < y < height):
            self.report(False, f"on a phone zoomed in, bal1 in the view to be dragged: at "
                        f"({x:.0f}, {y:.0f}) of {width:.0f} x {height:.0f}")
            return
        fingers.drag(marker, (40, 0))
        time.sleep(0.8)
        dragged = fingers.view()
        picture = page.settled("13-bal1-dragged.png")
        changed = picture.data != shown.data
        self.report(dragged == panned and changed,
                    "on a phone zoomed in, one finger on bal1 drags it and leaves the view as "
                    f"it was: {fmt(panned)} to {fmt(dragged)}, the picture "
                    + ("redrawn" if changed else "unchanged"))


    def typing(self):
        """With the panel open and the keyboard's element focused over q1, a
        tap on the panel's empty part (the browser's: nothing there takes a
        press) leaves the element focused, so the on-screen keyboard stays."""
        if not self.load("20-start.png"):
            return
        page = self.page
        start = page.settled("20-start.png")
        taps = webphone.Taps(page, self.layout, self.report, "on a phone, typing")
        panel = taps.open_panel(start, "21")
        if not panel:
            return
        page.tap(*webphone.panel_client(panel, *weblayout.box_centre("q1")))
        time.sleep(0.4)
        before = page.driver.execute_script(_FOCUSED)
        # The panel's top-left corner, inside its frame, above and left of
        # every box and caption.
        page.tap(*webphone.panel_client(panel, 4, 4))
        time.sleep(0.4)
        after = page.driver.execute_script(_FOCUSED)
        self.report(before == "INPUT" and after == "INPUT",
                    "on a phone, a tap on the panel's empty part leaves the keyboard's element "
                    f"focused: {before} focused before, {after} after")


_FOCUSED = "return document.activeElement && document.activeElement.tagName;"


def fmt(view):
    return "(" + ", ".join(f"{v:.2f}" for v in view) + ")"


def run(url, shots, layout, report):
    Pinch(url, os.path.join(shots, "pinch"), layout, report).run()


if __name__ == "__main__":
    # webpinch.py SITE SHOTS SOURCES: these checks alone, as browser.py runs them.
    import sys

    import alone

    sys.exit(alone.run(lambda url, shots, layout, report, _: run(url, shots, layout, report),
                       sys.argv[1:]))
