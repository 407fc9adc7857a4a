# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing of a dragged marker, a closed window, a menu or a tooltip stays
behind at any device pixel ratio: every browser zoom step from 50 to 300 %,
screens at 1.672 and 1.75, and phones at 2, 2.625, 2.75, 3 and 3.5 whose
pages are scaled to hold the window (so that a CSS pixel of the window is a
fraction of device pixels), held upright and turned; in Firefox at 1.1,
1.672 and 1.75, in WebKit at 2.

A fresh page at each ratio is the reference: its picture once the chart
shows. Each marker is dragged along its track (by mouse on the desktop, by
finger on a phone): the ball must be at its new place, no blue left in its
old square, and the page as the fresh one everywhere but the two squares and
the marker's read-out. Dragged back by the same distance and hovered, which
brings its read-out up to date and shows its tooltip, then left: the page
must be the fresh one, pixel for pixel. So must it after the menu opened
and closed, after the calculation panel opened (its sum's tooltip shown)
and closed by its close button, and after the about window's hold.
"""
import os
import time

import webbidi
import webdriverpage
import webengines
import webpage
import webphone
import weblayout
import webpixels
import webzoom
from webwindows import ABOUT, BAL1, BAL2, PANEL

BALL, PER_PIXEL = weblayout.BALL, weblayout.PER_PIXEL
# Around a marker's square, in client pixels: where a drag may leave it.
SLACK = 3
# The read-outs, from their left to the diagram's frame, in client pixels:
# each sizes itself to its text.
FRAME_RIGHT = weblayout.DIAGRAM[0] + weblayout.DIAGRAM[2]
READOUT = {name: (x - 1, y - 1, FRAME_RIGHT - x, h + 2) for name, (x, y, _, h) in
           (("bal1", weblayout.numbers("readout.label1")),
            ("bal2", weblayout.numbers("readout.label2")))}

# Phones as width x height in CSS pixels held as given, and their ratio.
PHONES = [(320, 568, 2), (568, 320, 2), (375, 667, 2), (667, 375, 2), (412, 915, 2.625),
          (915, 412, 2.625), (393, 851, 2.75), (390, 844, 3), (412, 892, 3.5)]

# A screen of 2560 x 1440 device pixels, where the zooms that leave a view of
# 1024 x 768 too small for the window (past 150 %) still show it whole; on
# the smaller screen the page scrolls to the rest (which webzoom.py looks at).
LARGE = (2560, 1440)
FITS = (660, 440)  # the window with its menu bar, in CSS pixels, and a margin


def zoomed(step):
    """The view in CSS pixels at a zoom of STEP: the usual screen's, or the
    large one's where the window would not fit."""
    view = webzoom.view_at(step)
    if view[0] >= FITS[0] and view[1] >= FITS[1]:
        return view
    return round(LARGE[0] / step), round(LARGE[1] / step)


# What, the view in CSS pixels, the ratio, and whether it is a phone (its
# page scaled by the browser, touched by finger).
CASES = ([(f"a browser zoom of {round(step * 100)} %", zoomed(step), step, False)
          for step in webzoom.STEPS]
         + [(f"a screen at ratio {ratio}", webzoom.VIEW, ratio, False) for ratio in (1.672, 1.75)]
         + [(f"a {w} x {h} phone at ratio {r}, its page scaled", (w, h), r, True)
            for w, h, r in PHONES])

# Firefox at ratios of its own: the device pixels it gives a CSS pixel, as a
# denser screen or its zoom does (its `layout.css.devPixelsPerPx`). WebKit's
# GTK port takes a whole ratio alone, the screen's (GDK_SCALE), and its zoom
# scales the page itself with the page's ratio left at 1: it runs at 2.
FIREFOX_RATIOS = (1.1, 1.672, 1.75)
WEBKIT_RATIO = 2

# Each marker's centre at start in client pixels, where the pointer takes it
# (bal1 40 pixels right, bal2 107 down, where it follows lead III to the
# left), its square's twips there, and its place at start.
DRAGS = [("bal1", (474, 173), (40, 0), (7630, 2520), BAL1),
         ("bal2", (525, 77), (0, 107), (6901.2, 2685), BAL2)]


def square(left, top, slack=0):
    """A marker's square at twips (LEFT, TOP), in client pixels, grown by SLACK."""
    x, y = left / PER_PIXEL, top / PER_PIXEL
    return x - slack, y - slack, BALL + 2 * slack, BALL + 2 * slack


def bluish(rgb):
    """A pixel of a ball, its outline's edge too."""
    return rgb is not None and rgb[2] > rgb[0] + 40 and rgb[2] > rgb[1] + 40


def middle(left, top):
    """The middle of a marker's square at twips (LEFT, TOP), in whole client pixels."""
    return int(left / PER_PIXEL + BALL / 2), int(top / PER_PIXEL + BALL / 2)


def differences(want, got, masks=()):
    """The pixels of GOT that differ from WANT outside MASKS (device pixel
    rectangles): how many, and the first."""
    if (want.width, want.height) != (got.width, got.height):
        return want.width * want.height, (0, 0)
    n, first = 0, None
    for y in range(want.height):
        a, b = want.rows[y], got.rows[y]
        if a == b:
            continue
        skip = [(mx, mx + mw) for mx, my, mw, mh in masks if my <= y < my + mh]
        for x in range(want.width):
            if any(lo <= x < hi for lo, hi in skip):
                continue
            i, j = x * want.bpp, x * got.bpp
            if a[i:i + 3] != b[j:j + 3]:
                n += 1
                first = first or (x, y)
    return n, first


def said(n, first):
    return f"({n} pixels differ, the first at {first})" if n else "(pixel for pixel)"


class EnginePage(webdriverpage.Page):
    """The page of another engine, its client area mapped to the screenshot's
    device pixels as a phone's is."""

    def __init__(self, driver, shots, name, display=None):
        super().__init__(driver, shots, name, display)
        self.scale = 1.0
        self.css = 1.0

    place = webphone.PhonePage.place
    find_window = webphone.PhonePage.find_window
    device = webphone.PhonePage.device
    rect = webphone.PhonePage.rect
    measure = webphone.PhonePage.measure
    _at = webphone.PhonePage._at


class Ratio:
    def __init__(self, url, shots, layout, report):
        self.url = url
        self.shots = shots
        self.layout = layout
        self.report = report
        self.browsers = {}

    # --- Pages -----------------------------------------------------------------

    def browser(self, view, ratio, phone, shots):
        """The desktop's or the phone's Chromium, kept for the next case of
        its kind, at VIEW and RATIO for the next page."""
        page = self.browsers.get(phone)
        if page is None:
            if phone:
                page = webphone.phone_browser(*view, ratio, shots)
            else:
                page = webphone.PhonePage(webpage.chromium(), shots)
            self.browsers[phone] = page
        if phone:
            webphone.emulate(page, *view, ratio)
        else:
            page.cdp("Emulation.setDeviceMetricsOverride", width=view[0], height=view[1],
                     deviceScaleFactor=ratio, mobile=False)
        page.place(shots)
        return page

    def load(self, page, what):
        """A fresh page: its picture once the chart shows, the pointer away,
        with the page's client area and scale; or None."""
        page.driver.get(self.url + "?lang=ru")  # the Russian access keys below
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            time.sleep(0.3)
            if webphone.has_colour(page.shot("01-start.png"), self.layout.background):
                page.park()
                picture = page.settled("01-start.png")
                page.measure()
                window = page.find_window(picture)
                if window:
                    # A client pixel is a CSS pixel of the canvas: the page's
                    # own scale is exact where the window's bounds are rounded,
                    # so that a drag back undoes the drag there.
                    page.scale = page.css
                    page.client = (window[0], window[1] + webphone.MENU_BAR * page.css)
                    return picture
        self.report(False, f"{what}: the chart shows")
        return None

    def device_rect(self, page, r):
        """Client-area rectangle R in device pixels, out to whole pixels."""
        x0, y0 = page.device(r[0], r[1])
        x1, y1 = page.device(r[0] + r[2], r[1] + r[3])
        left, top = int(x0), int(y0)
        return left, top, int(x1 + 0.999) - left, int(y1 + 0.999) - top

    def back_to(self, page, start, name, timeout=10):
        """The page's picture once it is START's again, or settled when it
        does not come back by TIMEOUT seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            data = page.png()
            if data == start.data:
                return start
            time.sleep(0.1)
        return page.settled(name)

    def as_fresh(self, page, start, what, name):
        """Whether the page comes back to START; the picture it shows."""
        got = self.back_to(page, start, name)
        self.report(got is start, f"{what}, the page as a fresh one "
                    + said(*differences(start, got)))
        return got

    def press(self, page, phone, x, y):
        """A press where device pixel (X, Y) of the screenshot shows: a tap on
        a phone, a click on the desktop."""
        if phone:
            page.tap_device(x, y)
        else:
            page.click(x, y, page=True)

    def keys(self, page, *letters):
        """Alt+М, then each of LETTERS, as a Russian keyboard sends them."""
        page.driver.execute_script("document.querySelector('canvas').focus();")
        page.press("м", webpage.Page.ALT)
        for letter in letters:
            time.sleep(0.3)
            page.press(letter)

    def tooltip(self, page, at, before, masks, what, name):
        """The pointer brought to client pixel AT and held there until the
        page shows more than BEFORE did outside MASKS; then moved away."""
        for step in (-2, -1, 0):
            page.point(at[0] + step, at[1])
            time.sleep(0.05)
        deadline = time.monotonic() + 4
        n = 0
        while time.monotonic() < deadline and not n:
            time.sleep(0.3)
            shown = page.shot(name)
            n, _ = differences(before, shown, masks)
        self.report(n > 0, f"{what}: its tooltip shows ({n} pixels)")
        page.park()

    # --- The steps: each from the page as it is (BEFORE), back to START ------

    def drags(self, page, phone, start, before, what):
        drag = page.touch_drag if phone else page.drag
        for name, home, (dx, dy), there, place in DRAGS:
            away = home[0] + dx, home[1] + dy
            drag(*home, *away, 8)
            page.park()
            moved = page.changed(before, f"{name}-away.png")
            rect = page.rect(square(*there))
            share = webpixels.count(moved, rect, weblayout.is_blue) / max(1, rect[2] * rect[3])
            old = self.device_rect(page, square(*place, SLACK))
            left = webpixels.count(moved, old, bluish)
            masks = [old, self.device_rect(page, square(*there, SLACK)),
                     self.device_rect(page, READOUT[name])]
            n, first = differences(start, moved, masks)
            self.report(share >= 0.45 and not left and not n,
                        f"{what}: {name} dragged away, {share:.0%} of its new square blue, "
                        f"{left} blue pixels left in its old one, the rest as a fresh page "
                        + said(n, first))
            # Back by the same distance from its new middle, and hovered.
            grip = middle(*there)
            drag(*grip, grip[0] - dx, grip[1] - dy, 8)
            page.park()
            page.changed(moved, f"{name}-back.png")
            self.tooltip(page, middle(*place), start, [self.device_rect(page, READOUT[name])],
                         f"{what}: {name} dragged back and hovered", f"{name}-tooltip.png")
            before = self.as_fresh(page, start, f"{what}: {name} dragged back, hovered and left",
                                   f"{name}-back.png")
        return before

    def menu(self, page, start, before, what):
        self.keys(page)
        page.changed(before, "menu.png")
        page.press("Escape")
        return self.as_fresh(page, start, f"{what}: the menu opened and closed",
                             "menu-closed.png")

    def panel(self, page, phone, start, before, what):
        self.keys(page, "р")
        shown = page.changed(before, "panel.png")
        frame = webpixels.changed_bounds(before, shown)
        if not frame:
            self.report(False, f"{what}: the panel shows")
            return before
        # Its frame from the main window's client area, in client pixels.
        scale = page.scale
        panel = ((frame[0] - page.client[0]) / scale, (frame[1] - page.client[1]) / scale,
                 frame[2] / scale, frame[3] / scale)
        otkl1 = webphone.panel_client(panel, *weblayout.box_centre("otkl1"))
        self.tooltip(page, otkl1, shown, [], f"{what}: the panel's otkl1 hovered",
                     "panel-tooltip.png")
        border = (frame[2] - PANEL[0] * scale) / 2
        # Its close button, at the right of its title bar.
        self.press(page, phone, frame[0] + frame[2] - 14 * scale, frame[1] + border + 8 * scale)
        page.park()
        return self.as_fresh(page, start, f"{what}: the panel opened, its tooltip shown, and "
                             "closed", "panel-closed.png")

    def about(self, page, start, before, what):
        self.keys(page, "о")
        shown = page.changed(before, "about.png")
        frame = webpixels.changed_bounds(before, shown)
        size = ABOUT[0] * page.scale, ABOUT[1] * page.scale
        self.report(frame and abs(frame[2] - size[0]) <= 3 and abs(frame[3] - size[1]) <= 3,
                    f"{what}: the about window shows, {frame and frame[2:]} device pixels "
                    f"for {size[0]:.0f} x {size[1]:.0f}")
        # It closes by itself after its hold of 5 s.
        page.park()
        return self.as_fresh(page, start, f"{what}: the about window shown and closed by "
                             "itself", "about-closed.png")

    # --- The cases -------------------------------------------------------------

    def steps(self, page, phone, what):
        start = self.load(page, what)
        if not start:
            return
        shot = self.drags(page, phone, start, start, what)
        shot = self.menu(page, start, shot, what)
        shot = self.panel(page, phone, start, shot, what)
        self.about(page, start, shot, what)

    def case(self, what, view, ratio, phone):
        shots = os.path.join(self.shots, f"{view[0]}x{view[1]}@{ratio}")
        self.steps(self.browser(view, ratio, phone, shots), phone, what)

    def firefox(self, ratio):
        what = f"[firefox] a screen at ratio {ratio}"
        size = webzoom.VIEW
        with webengines.Display(size) as display:
            driver = webbidi.firefox(display=display.name, size=size,
                                     prefs={"layout.css.devPixelsPerPx": str(ratio)})
            try:
                page = EnginePage(driver, os.path.join(self.shots, f"firefox@{ratio}"), "firefox")
                self.steps(page, False, what)
            finally:
                driver.quit()

    def webkit(self, ratio):
        what = f"[webkit] a screen at ratio {ratio}"
        size = webzoom.VIEW
        margin = webengines.ENGINES["webkit"][1]
        with webengines.Display(((size[0] + margin) * ratio, (size[1] + margin) * ratio)) as display:
            driver = webdriverpage.webkit(display.name, size=size, env={"GDK_SCALE": str(ratio)})
            try:
                # Its driver sends no Cyrillic letters: they go to the display.
                page = EnginePage(driver, os.path.join(self.shots, f"webkit@{ratio}"), "webkit",
                                  display.name)
                self.steps(page, False, what)
            finally:
                driver.quit()

    def run(self, cases=CASES, firefox=FIREFOX_RATIOS, webkit=(WEBKIT_RATIO,)):
        began = time.monotonic()
        try:
            for what, view, ratio, phone in cases:
                self.case(what, view, ratio, phone)
        finally:
            for page in self.browsers.values():
                page.driver.quit()
        for ratio in firefox:
            self.firefox(ratio)
        for ratio in webkit:
            self.webkit(ratio)
        print(f"note the ratios: {len(cases)} cases in Chromium, {len(firefox)} in Firefox and "
              f"{len(webkit)} in WebKit took {time.monotonic() - began:.0f} s", flush=True)


def run(url, shots, layout, report):
    Ratio(url, os.path.join(shots, "ratio"), layout, report).run()


if __name__ == "__main__":
    # webratio.py SITE SHOTS SOURCES: these checks alone, as browser.py runs them.
    import sys

    import alone

    sys.exit(alone.run(lambda url, shots, layout, report, _: run(url, shots, layout, report),
                       sys.argv[1:]))
