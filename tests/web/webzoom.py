# SPDX-License-Identifier: GPL-3.0-or-later
"""The device pixel ratio changed while the program runs: browser zoom in the
browser's steps and back, with the panel or the about window open, the
construction drawn, and a zoom straight after a scale click. After each
change every window must be, pixel for pixel, what a page started at that
ratio shows after the same steps.

The change comes through DevTools: `Emulation.setDeviceMetricsOverride` with
the ratio a zoom gives and the view's size in CSS pixels shrunk or grown by
it, as Chromium's own zoom does (`window.devicePixelRatio` changes and a
`matchMedia` resolution query fires, which is checked too). The ratio alone,
with the view's size kept, is left out: Chromium's emulation then fires a
resolution query's change once at most, where a window moved to a denser
screen fires it each time.

The tracing is random, so the chart's inside is compared only in the rows no
trace crosses; everything else on the page is compared whole.

The browser's own zoom keys, last, in a Chromium with a window on an X display
of its own, where xdotool's keys reach the browser as a keyboard's do: Ctrl+plus
and Ctrl+0 zoom while the about window holds every input of the program's.
"""
import math
import os
import subprocess
import time

import webengines
import weblayout
import webpage
import webpixels

VIEW = (1024, 768)  # the browser's view at 100 %, in CSS pixels
FREE_FROM = weblayout.number("grid.free_row_from")
FREE_TO = weblayout.number("grid.free_row_to")
CHART = weblayout.CHART
OPTION = {name: weblayout.numbers("option." + name) for name in ("1:2", "1:1", "2:1")}

# Chromium's zoom steps from 50 % to 300 %.
STEPS = (0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3)

# Remembers each change of ratio the page sees, as a zoom handler would.
WATCH = """
window.ratioChanges = [];
const watch = () => matchMedia(`(resolution: ${devicePixelRatio}dppx)`)
    .addEventListener('change', () => { ratioChanges.push(devicePixelRatio); watch(); },
                      {once: true});
watch();
"""


def view_at(ratio):
    """The view's size in CSS pixels at a zoom of RATIO: shrunk by it."""
    return round(VIEW[0] / ratio), round(VIEW[1] / ratio)


class Zoom:
    def __init__(self, url, shots, layout, report):
        self.url = url
        self.layout = layout
        self.report = report
        self.driver = webpage.chromium()
        self.page = webpage.Page(self.driver, os.path.join(shots, "zoom"))
        self.references = {}
        self.pending = []

    # --- The ratio -------------------------------------------------------------

    def set_ratio(self, ratio):
        width, height = view_at(ratio)
        self.page.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=ratio, mobile=False)
        self.ratio = ratio

    def change(self, ratio):
        """Changes the ratio of the running page; whether the page saw it: its
        devicePixelRatio and its resolution query."""
        self.set_ratio(ratio)
        deadline = time.monotonic() + 3
        seen = None
        while time.monotonic() < deadline:
            seen = self.driver.execute_script("return [devicePixelRatio, ratioChanges.at(-1)];")
            # The browser keeps the emulated ratio in single precision.
            if all(abs((s or 0) - ratio) < 1e-6 for s in seen):
                return True
            time.sleep(0.05)
        self.report(False, f"the page sees ratio {ratio}: devicePixelRatio and the last "
                    f"resolution change are {seen}")
        return False

    # --- Pages -----------------------------------------------------------------

    def start(self, ratio):
        """A fresh page at RATIO, once its first chart shows; False if none came."""
        self.set_ratio(ratio)
        self.driver.get(self.url + "?lang=ru")  # the Russian access keys below
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            picture = webpixels.Picture(self.page.png())
            origin = self.layout.chart_origin(picture)
            if origin:
                # Clicks and keys go in CSS pixels of the client area.
                self.page.client = (round(origin[0] / ratio) - CHART[0],
                                    round(origin[1] / ratio) - CHART[1])
                self.driver.execute_script(WATCH)
                return True
            time.sleep(0.2)
        self.report(False, f"a page started at ratio {ratio} shows its chart")
        return False

    def shot(self, name):
        self.page.park()
        time.sleep(0.3)
        return self.page.settled(f"{name}.png")

    def reference(self, key, ratio, steps):
        """What a page started at RATIO shows after STEPS (a function of this
        object), kept under KEY; None if it never started."""
        if key not in self.references:
            picture = None
            if self.start(ratio):
                steps(self)
                picture = self.shot(f"ref-{key}")
            self.references[key] = picture
        return self.references[key]

    # --- Steps that lead to the same state on either page ---------------------

    @staticmethod
    def nothing(_):
        pass

    # By keys, which reach the program wherever the window lies in the view:
    # at a large zoom a click would miss what the page has scrolled away.

    def keyboard(self):
        self.driver.execute_script("document.querySelector('canvas').focus();")

    def menu_entry(self, letter):
        """Alt+М, then the entry's letter, as a Russian keyboard sends them."""
        self.keyboard()
        self.page.press("м", webpage.Page.ALT)
        time.sleep(0.3)
        self.page.press(letter)
        time.sleep(0.5)

    def panel(self):
        self.menu_entry("р")

    def construct(self):
        """"Построение", by Alt+П."""
        self.keyboard()
        self.page.press("п", webpage.Page.ALT)
        time.sleep(0.5)

    # --- Comparing -------------------------------------------------------------

    def traced(self, picture):
        """The rectangle of the chart's inside that a trace may cross, in
        device pixels, as (left, top, right, bottom) with the rows no trace
        crosses, which are compared, as (from, to)."""
        origin = self.layout.chart_origin(picture)
        if not origin:
            return None
        r = self.ratio
        ox, oy = origin
        rect = (ox - 1, oy - 1, ox + math.ceil(CHART[2] * r) + 1, oy + math.ceil(CHART[3] * r) + 1)
        free = (oy + math.ceil(FREE_FROM * r) + 1, oy + math.floor((FREE_TO + 1) * r) - 1)
        return rect, free

    def differences(self, want, got):
        """How many pixels of GOT differ from WANT outside the traced part of
        the chart, and the rectangle that holds them."""
        if (want.width, want.height) != (got.width, got.height):
            return want.width * want.height, (0, 0, got.width, got.height)
        traced = self.traced(want)
        (left, top, right, bottom), (free_from, free_to) = traced or ((0, 0, 0, 0), (0, 0))
        bpp_w, bpp_g = want.bpp, got.bpp
        n, xs, ys = 0, [], []
        for y in range(want.height):
            a, b = want.rows[y], got.rows[y]
            if a == b:
                continue
            masked = top <= y < bottom and not free_from <= y < free_to
            for x in range(want.width):
                if masked and left <= x < right:
                    continue
                if a[x * bpp_w:x * bpp_w + 3] != b[x * bpp_g:x * bpp_g + 3]:
                    n += 1
                    xs.append(x)
                    ys.append(y)
        if not n:
            return 0, None
        return n, (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def compare(self, key, ratio, steps, name, what):
        """Takes the running page's picture now; it is compared with the
        reference once the case is over (a reference needs a page of its own)."""
        self.pending.append((key, ratio, steps, self.shot(name), what))

    def judge(self):
        pending, self.pending = self.pending, []
        for key, ratio, steps, got, what in pending:
            want = self.reference(key, ratio, steps)
            if want is None:
                continue
            self.ratio = ratio
            n, where = self.differences(want, got)
            self.report(n == 0, f"{what}: as a page started at ratio {ratio} "
                        + (f"({n} pixels differ, within {where})" if n else "(pixel for pixel)"))

    # --- The cases -------------------------------------------------------------

    def through(self, ratios, what):
        """From a fresh page at 1, through RATIOS; compared after each."""
        if not self.start(1):
            return
        for i, ratio in enumerate(ratios):
            if not self.change(ratio):
                return
            self.compare(f"zoom-{ratio}", ratio, Zoom.nothing, f"through-{ratios[0]}-{i}-{ratio}",
                         f"{what}, step {i + 1} to ratio {ratio}")

    def sweep(self):
        """Every zoom step up to 300 %, down to 50 % and back to 100 %; compared
        at both ends and at the end."""
        if not self.start(1):
            return
        up = [s for s in STEPS if s > 1]
        down = [s for s in reversed(STEPS) if s < 3]
        back = [s for s in STEPS if 0.5 < s <= 1]
        steps = up + down + back
        checked = {len(up) - 1: "at 300 %", len(up + down) - 1: "at 50 %",
                   len(steps) - 1: "back at 100 %"}
        for i, ratio in enumerate(steps):
            if not self.change(ratio):
                return
            time.sleep(0.1)
            if i in checked:
                self.compare(f"zoom-{ratio}", ratio, Zoom.nothing, f"sweep-{ratio}",
                             "every zoom step from 100 % up to 300 %, down to 50 % and "
                             f"back, {checked[i]}")

    def with_steps(self, steps, ratios, key, what):
        """STEPS on a fresh page at 1, then RATIOS in turn: compared after
        each with a page started at that ratio after the same STEPS."""
        if not self.start(1):
            return
        steps(self)
        for ratio in ratios:
            if not self.change(ratio):
                return
            self.compare(f"{key}-{ratio}", ratio, steps, f"{key}-{ratio}",
                         f"{what}, at ratio {ratio}")

    def during_drawing(self):
        """A scale click, and the zoom straight after it, before the chart's
        new drawing has been shown."""
        if not self.start(1):
            return
        x, y = OPTION["2:1"]
        self.page.point(x, y)
        self.page.mouse("mousePressed", x, y, buttons=1)
        self.page.mouse("mouseReleased", x, y)
        self.change(1.5)

        def double(zoom):
            zoom.page.click(*OPTION["2:1"])
            time.sleep(0.5)
        self.compare("double-1.5", 1.5, double, "during-drawing-1.5",
                     "a zoom to 150 % straight after a click on \"2:1\"")

    def about(self):
        """The about window open through a zoom: it, and the main window
        after it closes."""
        if not self.start(1):
            return
        self.menu_entry("о")
        chosen = time.monotonic()
        self.change(1.5)

        def about_open(zoom):
            zoom.menu_entry("о")
        # Both shots within the hold of 5 s after the entry was chosen.
        self.compare("about-1.5", 1.5, about_open, "about-1.5",
                     "the about window open through a zoom to 150 %")
        time.sleep(max(0.0, 5.5 - (time.monotonic() - chosen)))
        def about_closed(zoom):
            zoom.menu_entry("о")
            time.sleep(5.5)
        self.compare("after-about-1.5", 1.5, about_closed, "after-about-1.5",
                     "the main window after the about window closed, zoomed while it showed")

    def run(self):
        cases = [
            lambda: self.through((1.5, 2, 1), "zoom 100 % to 150 %, 200 % and back"),
            lambda: self.through((0.9, 1.25), "zoom 100 % to 90 %, then 125 %"),
            lambda: self.through((1.1, 1.25, 1.5, 1.25, 1),
                                 "three zoom steps in, one out, and back to 100 %"),
            self.sweep,
            lambda: self.with_steps(Zoom.panel, (1.5, 1, 1.25), "panel",
                                    "the panel open through zooms"),
            lambda: self.with_steps(Zoom.construct, (1.25, 2), "built",
                                    "the construction drawn, then zooms"),
            self.during_drawing,
            self.about,
        ]
        try:
            for case in cases:
                case()
                self.judge()
            errors = [e["message"] for e in self.driver.get_log("browser")
                      if e["level"] in ("SEVERE", "WARNING")]
            self.report(not errors, "no errors or warnings in the browser's console through "
                        "the zooms" + (f": {errors[:3]}" if errors else ""))
        finally:
            self.driver.quit()


class ZoomKeys:
    """Chromium on DISPLAY (a webengines.Display), zoomed by the keyboard."""

    def __init__(self, url, shots, layout, report, display):
        self.url = url
        self.layout = layout
        self.report = report
        self.display = display
        self.driver = webpage.chromium(display=display.name)
        self.page = webpage.Page(self.driver, os.path.join(shots, "zoom-keys"))

    def key(self, keys):
        subprocess.run(["xdotool", "key", keys], env=dict(os.environ, DISPLAY=self.display.name),
                       check=True)

    def ratio(self):
        return self.driver.execute_script("return devicePixelRatio;")

    def until_ratio(self, wanted, deadline):
        """Whether the page's ratio comes to WANTED by the monotonic DEADLINE,
        and when."""
        while True:
            now = time.monotonic()
            if abs(self.ratio() - wanted) < 1e-3:
                return True, now
            if now > deadline:
                return False, now
            time.sleep(0.05)

    def start(self):
        self.driver.get(self.url + "?lang=ru")  # the Russian access keys below
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            picture = self.page.settled("start.png", timeout=1)
            if self.layout.chart_origin(picture):
                return picture
            time.sleep(0.2)
        self.report(False, "a Chromium with a window shows the chart")
        return None

    def during_about(self):
        before = self.start()
        if not before:
            return
        # The pointer on the page's grey corner, away from every window.
        subprocess.run(["xdotool", "mousemove", "5", "760"],
                       env=dict(os.environ, DISPLAY=self.display.name), check=True)
        self.driver.execute_script("document.querySelector('canvas').focus();")
        self.page.press("м", webpage.Page.ALT)
        time.sleep(0.3)
        self.page.press("о")
        chosen = time.monotonic()
        time.sleep(0.3)
        shown = self.page.png() != before.data
        self.key("ctrl+plus")
        zoomed, at = self.until_ratio(1.1, chosen + 4)
        self.report(shown and zoomed,
                    "Ctrl+plus 0.3 s into the about window's hold zooms the page to 110 % at once"
                    + (f": the ratio 1.1 {at - chosen:.1f} s after the window was chosen" if zoomed
                       else f": the ratio still {self.ratio()} {at - chosen:.1f} s after"
                       if shown else ": no about window"))
        if zoomed:
            self.page.shot("zoomed-in-the-hold.png")
            self.key("ctrl+0")
            back, at = self.until_ratio(1, chosen + 4.5)
            self.report(back, "and Ctrl+0 back to 100 % within the hold: the ratio "
                        f"{self.ratio()} {at - chosen:.1f} s after the window was chosen")
        while time.monotonic() - chosen < 15 and self.page.png() != before.data:
            time.sleep(0.1)
        after = self.page.settled("after-about.png")
        self.report(after.data == before.data,
                    "after the hold the page is as before the about window")

    def run(self):
        try:
            self.during_about()
        finally:
            self.driver.quit()


def run(url, shots, layout, report):
    Zoom(url, shots, layout, report).run()
    with webengines.Display(webengines.SIZE) as display:
        ZoomKeys(url, shots, layout, report, display).run()


if __name__ == "__main__":
    # webzoom.py SITE SHOTS SOURCES: these checks alone, as browser.py runs them.
    import sys

    import alone

    sys.exit(alone.run(lambda url, shots, layout, report, _: run(url, shots, layout, report),
                       sys.argv[1:]))
