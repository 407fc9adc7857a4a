# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing of a dragged marker or a closed menu stays behind at fractional
device pixel ratios: a browser zoom of 110 %, a screen at 1.672, and phones
at 2 and 2.625 whose pages are scaled to hold the window (so that a CSS
pixel of the window is a fraction of device pixels).

On a fresh page at each ratio each marker is dragged along its track and
back where it started (by mouse on the desktop, by finger on a phone); after
each drag no blue pixel may show outside the balls' squares, as nothing else
in the window is blue: a piece of a ball's outline left behind is the fault
this catches. Then the menu is opened and closed, and the window must be,
pixel for pixel, what it was before.
"""
import os
import time

import webpage
import webphone
import weblayout
import webpixels
import webzoom
from webexercise import BAL1, BAL2

BALL, PER_PIXEL = weblayout.BALL, weblayout.PER_PIXEL
# Around a marker's square, in client pixels: where a drag back may leave it.
SLACK = 3

# What, the view in CSS pixels, the ratio, and whether it is a phone (its
# page scaled by the browser, touched by finger).
CASES = [
    ("a browser zoom of 110 %", webzoom.view_at(1.1), 1.1, False),
    ("a screen at ratio 1.672", (1024, 768), 1.672, False),
    ("a 412 x 915 phone at ratio 2.625, its page scaled", (412, 915), 2.625, True),
    ("a 375 x 667 phone at ratio 2, its page scaled", (375, 667), 2, True),
]

# Each marker's centre at start in client pixels, where the pointer takes it
# (bal1 40 pixels right, bal2 107 down), and the twips of its square there,
# where bal2 follows lead III to the left.
DRAGS = [("bal1", (474, 173), (514, 173), (7630, 2520)),
         ("bal2", (525, 77), (525, 184), (6901.2, 2685))]


def square(left, top, slack=0):
    """A marker's square at twips (LEFT, TOP), in client pixels, grown by SLACK."""
    x, y = left / PER_PIXEL, top / PER_PIXEL
    return x - slack, y - slack, BALL + 2 * slack, BALL + 2 * slack


def bluish(rgb):
    """A pixel of a ball, its outline's edge too."""
    return rgb is not None and rgb[2] > rgb[0] + 40 and rgb[2] > rgb[1] + 40


def middle(left, top):
    """The middle of a marker's square at twips (LEFT, TOP), in whole client pixels."""
    return round(left / PER_PIXEL + BALL / 2), round(top / PER_PIXEL + BALL / 2)


class Ratio:
    def __init__(self, url, shots, layout, report):
        self.url = url
        self.shots = shots
        self.layout = layout
        self.report = report

    def browser(self, view, ratio, phone, shots):
        if phone:
            return webphone.phone_browser(*view, ratio, shots)
        page = webphone.PhonePage(webpage.chromium(), shots)
        page.cdp("Emulation.setDeviceMetricsOverride", width=view[0], height=view[1],
                 deviceScaleFactor=ratio, mobile=False)
        return page

    def load(self, page, what):
        page.driver.get(self.url + "?lang=ru")  # the Russian access key of the menu
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            time.sleep(0.3)
            if webphone.has_colour(page.shot("01-start.png"), self.layout.background):
                picture = page.settled("01-start.png")
                page.measure()
                if page.find_window(picture):
                    return picture
        self.report(False, f"{what}: the chart shows")
        return None

    def device_rect(self, page, r):
        """Client-area rectangle R in device pixels, out to whole pixels."""
        x0, y0 = page.device(r[0], r[1])
        x1, y1 = page.device(r[0] + r[2], r[1] + r[3])
        left, top = int(x0), int(y0)
        return left, top, int(x1 + 0.999) - left, int(y1 + 0.999) - top

    def blue_share(self, page, picture, left, top):
        rect = page.rect(square(left, top))
        n = webpixels.count(picture, rect, weblayout.is_blue)
        return n / max(1, rect[2] * rect[3])

    def drag(self, page, phone, start, end):
        if phone:
            page.touch_drag(*start, *end, 8)
        else:
            page.drag(*start, *end, 8)
            page.park()

    def strays(self, page, picture, balls):
        """The blue pixels of PICTURE's window outside the squares of BALLS
        (twips of each ball's square): pieces of a ball left behind, as
        nothing else in the window is blue."""
        window = self.device_rect(page, (0, -webphone.MENU_BAR) + webphone.WINDOW)
        squares = [self.device_rect(page, square(*ball, SLACK)) for ball in balls]
        found = []
        for x, y in webpixels.points(window):
            if bluish(picture.pixel(x, y)) and not any(
                    sx <= x < sx + sw and sy <= y < sy + sh for sx, sy, sw, sh in squares):
                found.append((x, y))
        return found

    def case(self, what, view, ratio, phone):
        shots = os.path.join(self.shots, f"{view[0]}x{view[1]}@{ratio}")
        page = self.browser(view, ratio, phone, shots)
        try:
            shot = self.load(page, what)
            if not shot:
                return
            balls = {"bal1": BAL1, "bal2": BAL2}
            for name, home, away, there in DRAGS:
                for step, start, end, place in (("away", home, away, there),
                                                 ("back", middle(*there), home, balls[name])):
                    self.drag(page, phone, start, end)
                    shot = page.changed(shot, f"{name}-{step}.png")
                    moved = self.blue_share(page, shot, *place) >= 0.45
                    strays = self.strays(page, shot, {**balls, name: place}.values())
                    self.report(moved and not strays, f"{what}: {name} dragged {step}, nothing of "
                                "it left behind" + ("" if moved else ": the ball is not at its "
                                                    "new place") + (
                                    f": {len(strays)} blue pixels outside the balls, the "
                                    f"first at {strays[0]}" if strays else ""))
            # The menu by its access key, and closed again.
            page.driver.execute_script("document.querySelector('canvas').focus();")
            page.press("м", webpage.Page.ALT)
            opened = page.changed(shot, "menu.png")
            page.press("Escape")
            page.changed(opened, "menu-closed.png")
            time.sleep(0.5)
            closed = page.settled("menu-closed.png")
            n = webpixels.differing(shot, closed, self.device_rect(
                page, (0, -webphone.MENU_BAR) + webphone.WINDOW))
            self.report(n == 0, f"{what}: the menu opened and closed, the window as before it "
                        + (f"({n} pixels differ)" if n else "(pixel for pixel)"))
        finally:
            page.driver.quit()

    def run(self):
        for what, view, ratio, phone in CASES:
            self.case(what, view, ratio, phone)


def run(url, shots, layout, report):
    Ratio(url, os.path.join(shots, "ratio"), layout, report).run()


if __name__ == "__main__":
    # webratio.py SITE SHOTS SOURCES: these checks alone, as browser.py runs them.
    import sys

    import alone

    sys.exit(alone.run(lambda url, shots, layout, report, _: run(url, shots, layout, report),
                       sys.argv[1:]))
