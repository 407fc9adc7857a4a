# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on phones and tablets: Chromium's mobile emulation with touch,
from 320 x 568 to 1366 x 1024, portrait and landscape, at device pixel ratios
2 and 3.

On every screen the whole main window is on the screen at once, in the
middle, not stretched (its aspect, and the grid's lines where the rule puts
them at as many device pixels a pixel as the screen gives a CSS pixel, across
and down), and as sharp as the screen allows: the canvas holds a pixel for
every device pixel it covers. The page lets the user pinch. On a few of
them, by finger alone, every tap lands on the control drawn under it: each
scale option, the menu and each of its entries, both markers dragged, both
buttons, the construction tapped, the panel's close button; the panel and
the about window show whole on the screen. A phone turned while the program
runs shows the window whole again. Turned with the panel open and the
keyboard's element focused over q1, the element is over q1's new place at
once, and the page is no larger than the view, so that the element brought
into view, as a phone does when its keyboard opens, scrolls nothing away;
nor, once a box that takes no text has the focus, does the element left
behind hold the page open.

Positions are pixels of the main window's client area as the layout states
them; the page maps them to the screen through the window's place and scale
found in a screenshot.
"""
import os
import time

import webpage
import weblayout
# The layout's figures as the desktop-style exercise reads them.
from webwindows import ABOUT, BAL1, BAL2, CLEAR, CONSTRUCT, GREEN, OPTION, PANEL, REDDISH
from weblayout import CLIENT, DIAGRAM, LEAD3
from webpixels import bounds, changed_bounds, count, differing

PAGE_GREY = (51, 51, 51)
# The main window on the page: its client area and the menu bar above it.
MENU_BAR = 24
WINDOW = (CLIENT[2], CLIENT[3] + MENU_BAR)
CHART = weblayout.CHART

# Width and height in CSS pixels as the screen is held, and the device pixel
# ratio. The whole set of taps runs on the first of each kind (a phone held
# upright, one turned, a small phone at ratio 2, the smallest); the window's
# fit on all.
SCREENS = [(w, h, r) for r in (3, 2)
           for w, h in ((390, 844), (844, 390), (360, 640), (640, 360), (768, 1024),
                        (1024, 768), (1024, 1366), (1366, 1024))] + [
    # The smallest phones, whose device pixels across hold the window but
    # not its margins.
    (320, 568, 2), (568, 320, 2)]
TAPPED = ((390, 844, 3), (844, 390, 3), (360, 640, 2), (320, 568, 2))
# The page's focused element and its place, the page's size and the view's,
# in CSS pixels.
_TYPING_STATE = """
const e = document.activeElement, r = e && e.getBoundingClientRect(),
      page = document.scrollingElement;
return {tag: e && e.tagName, editable: !!e && (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA'),
        rect: r && [r.left, r.top, r.width, r.height],
        scroll: [page.scrollWidth, page.scrollHeight], view: [innerWidth, innerHeight]};
"""
PHONE = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/120.0.0.0 Mobile Safari/537.36")
TABLET = ("Mozilla/5.0 (Linux; Android 13; SM-X700) AppleWebKit/537.36 (KHTML, like Gecko) "
          "Chrome/120.0.0.0 Safari/537.36")


def emulate(page, width, height, ratio):
    landscape = width > height
    page.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
             deviceScaleFactor=ratio, mobile=True, screenWidth=width, screenHeight=height,
             screenOrientation={"type": "landscapePrimary" if landscape else "portraitPrimary",
                                "angle": 90 if landscape else 0})


def phone_browser(width, height, ratio, shots):
    """A Chromium that is a phone or tablet from its first page on: touch, a
    mobile user agent, the screen's size and ratio; screenshots in SHOTS."""
    driver = webpage.chromium()
    page = PhonePage(driver, shots)
    page.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.cdp("Emulation.setUserAgentOverride",
             userAgent=PHONE if min(width, height) < 600 else TABLET)
    emulate(page, width, height, ratio)
    return page


class PhonePage(webpage.Page):
    """The page on a touch screen. Client-area pixels become the screen's
    through the window's place and scale, which `find_window` reads from a
    screenshot; fingers touch the page in its CSS pixels."""

    def __init__(self, driver, shots):
        super().__init__(driver, shots)
        self.scale = 1.0  # device pixels per client-area pixel
        self.css = 1.0  # device pixels per CSS pixel of the page, as laid out

    def place(self, shots):
        self.shots = shots
        os.makedirs(shots, exist_ok=True)

    def find_window(self, picture):
        """The main window in PICTURE: its bounds in device pixels, with
        `client` and `scale` set from them; or None."""
        window = bounds(picture, lambda rgb: rgb != PAGE_GREY)
        if window:
            self.scale = window[2] / WINDOW[0]
            self.client = (window[0], window[1] + MENU_BAR * self.scale)
        return window

    def device(self, x, y):
        """Client-area pixel (X, Y) as a device pixel of the screenshot."""
        return (self.client[0] + x * self.scale, self.client[1] + y * self.scale)

    def rect(self, r):
        """Client-area rectangle R in whole device pixels, inside its edges."""
        x0, y0 = self.device(r[0], r[1])
        x1, y1 = self.device(r[0] + r[2], r[1] + r[3])
        left, top = int(x0 + 0.999), int(y0 + 0.999)
        return left, top, int(x1) - left, int(y1) - top

    def measure(self):
        """The page's CSS pixel in device pixels, which fingers touch in."""
        self.css = self.driver.execute_script(
            "return devicePixelRatio * visualViewport.scale;")

    def _at(self, x, y, page):
        # The middle of the client-area pixel, in the page's CSS pixels.
        if page:
            return x / self.css, y / self.css
        dx, dy = self.device(x + 0.5, y + 0.5)
        return dx / self.css, dy / self.css

    def tap_device(self, x, y):
        """A tap at device pixel (X, Y) of the screenshot."""
        cx, cy = self.client
        self.tap((x - cx) / self.scale - 0.5, (y - cy) / self.scale - 0.5)


class Phone:
    def __init__(self, url, shots, layout, report):
        self.url = url
        self.shots = shots
        self.layout = layout
        self.report = report

    def run(self):
        page = None
        try:
            for width, height, ratio in SCREENS:
                page = self.screen(page, width, height, ratio)
            self.turned()
            self.turned_typing()
        finally:
            if page:
                page.driver.quit()

    # --- The window's fit -----------------------------------------------------

    def load(self, page, name):
        """Opens the site and waits for the chart: the screenshot and the
        window's bounds in it, or (None, None)."""
        page.driver.get(self.url + "?lang=ru")  # the Russian captions found by finger
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            time.sleep(0.3)
            if has_colour(page.shot(name), self.layout.background):
                picture = page.settled(name)
                page.measure()
                return picture, page.find_window(picture)
        self.report(False, f"{name}: no chart on the page")
        return None, None

    def screen(self, page, width, height, ratio):
        what = f"{width} x {height} at ratio {ratio}"
        if page is None:
            page = phone_browser(width, height, ratio, self.shots)
        else:
            emulate(page, width, height, ratio)
        page.place(os.path.join(self.shots, f"{width}x{height}@{ratio}"))
        picture, window = self.load(page, "01-start.png")
        if not picture:
            return page
        self.fit(page, picture, window, what)
        if (width, height, ratio) in TAPPED:
            Taps(page, self.layout, self.report, what).run(picture)
        if (width, height, ratio) == TAPPED[0]:
            self.pinch(page, what)
        return page

    def fit(self, page, picture, window, what, drawn=True):
        """The whole window on the screen, in the middle, at the screen's own
        pixels; if DRAWN, its grid square and unblurred."""
        report = self.report
        state = page.driver.execute_script(
            "const c = document.getElementById('screen'), r = c.getBoundingClientRect(),"
            " v = window.visualViewport;"
            "return [devicePixelRatio, v.scale, c.width, c.height, r.width, r.height,"
            " document.querySelector('meta[name=viewport]').content];")
        dpr, zoom, buffer_w, buffer_h, css_w, css_h, viewport = state
        # What the screen gives: a device pixel for each pixel of the canvas'
        # buffer; the window's pixels are the canvas' CSS pixels.
        screen = dpr * min(zoom, 1.0)
        x, y, w, h = window
        inside = x > 0 and y > 0 and x + w < picture.width and y + h < picture.height
        slack = max(2, screen)  # a pixel of the window, rounded
        report(inside and abs(w - WINDOW[0] * screen) <= slack
               and abs(h - WINDOW[1] * screen) <= slack,
               f"{what}: the whole window on the screen, {w} x {h} device pixels of "
               f"{picture.width} x {picture.height}, {WINDOW[0]} x {WINDOW[1]} at "
               f"{screen:.3f} device pixels a pixel (viewport \"{viewport}\", scale {zoom:.3f})")
        dx, dy = 2 * x + w - picture.width, 2 * y + h - picture.height
        report(abs(dx) <= 3 and abs(dy) <= 3,
               f"{what}: the window in the middle of the screen ({dx / 2:+}, {dy / 2:+} "
               "device pixels off)")
        # The nearest whole number of pixels: a buffer a pixel short is
        # stretched across the screen, and blurs all it shows.
        report(abs(buffer_w - css_w * screen) < 0.5 and abs(buffer_h - css_h * screen) < 0.5,
               f"{what}: the canvas holds a pixel for each device pixel: {buffer_w} x "
               f"{buffer_h} for {css_w:.1f} x {css_h:.1f} CSS pixels at {screen:.3f}")
        if drawn:
            self.grid(page, picture, "1:1", what, screen)

    def grid(self, page, picture, scale, what, screen=None):
        """The grid at SCALE, its lines where the rule puts them at the
        screen's scale, across and down."""
        k = self.layout.scales[scale]
        faults = grid_faults(page, picture, self.layout, k)
        cell = k / weblayout.PER_PIXEL * page.css
        self.report(not faults, f"{what}: the grid at {scale}, cells of {cell:.2f} device pixels "
                    "across and down" + (f": {len(faults)} pixels off, {faults[0]}" if faults else ""))
        if screen is not None:
            self.report(abs(page.scale - screen) <= 0.01,
                        f"{what}: a pixel of the window is {page.scale:.3f} device pixels, "
                        f"the screen's {screen:.3f}")

    def pinch(self, page, what):
        """The page lets a user pinch: a pinch over the page's grey zooms it in."""
        viewport = page.driver.execute_script(
            "return document.querySelector('meta[name=viewport]').content;")
        before = page.driver.execute_script("return visualViewport.scale;")
        picture = page.settled("02-before-pinch.png")
        window = page.find_window(picture)
        # Below the window, in the middle of the grey.
        x = (window[0] + window[2] // 2) / page.css
        y = (window[1] + window[3] + picture.height) / 2 / page.css
        # Chromium's synthetic pinch of two fingers zooms no page here, not even
        # a bare one; a trackpad's pinch meets the same limits of the viewport.
        page.cdp("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=1.5,
                 gestureSourceType="mouse")
        time.sleep(1)
        after = page.driver.execute_script("return visualViewport.scale;")
        forbidding = [w for w in ("user-scalable=0", "user-scalable=no", "maximum-scale")
                      if w in viewport.replace(" ", "")]
        self.report(after > before * 1.2 and not forbidding,
                    f"{what}: a pinch zooms the page in, its scale {before:.3f} to {after:.3f}"
                    + (f"; the viewport forbids it: {forbidding}" if forbidding else ""))

    def turned(self):
        """A phone turned while the program runs: the window whole again, in
        the middle, at the screen's pixels; turned back, the window as at
        start, and a tap lands where it is drawn. (Turned, the page's scale
        and with it the ratio Qt draws at change: what the window shows then is
        Qt's redrawing at a new ratio, which the zoom tests look at.)"""
        page = phone_browser(390, 844, 3, os.path.join(self.shots, "turned"))
        try:
            picture, window = self.load(page, "01-upright.png")
            if not picture:
                return
            for number, (width, height) in enumerate(((844, 390), (390, 844)), start=2):
                emulate(page, width, height, 3)
                time.sleep(1.5)
                picture = page.settled(f"{number:02}-{width}x{height}.png")
                page.measure()
                window = page.find_window(picture)
                self.fit(page, picture, window, f"turned to {width} x {height}",
                         drawn=(width, height) == (390, 844))
            page.tap(*OPTION["2:1"])
            shot = page.changed(picture, "04-tapped.png")
            page.find_window(shot)
            self.grid(page, shot, "2:1", "turned and back, a tap on \"2:1\"")
        finally:
            page.driver.quit()

    def turned_typing(self):
        """A phone turned while the panel is open and the keyboard's element
        focused over q1: at once (0.3 s after each turn) the element lies over
        q1 where the turned page shows it, and the page is no larger than the
        view, so that bringing the element into view, as a phone does when its
        keyboard opens, scrolls nothing and the panel stays on the screen. A
        box that takes no text tapped, and the phone turned again: the page
        no larger than the view, which the element left behind must not hold
        open."""
        page = phone_browser(390, 844, 3, os.path.join(self.shots, "turned-typing"))
        try:
            start, _ = self.load(page, "01-upright.png")
            if not start:
                return
            taps = Taps(page, self.layout, self.report, "the panel open, turned")
            panel = taps.open_panel(start, "02")
            if not panel:
                return
            # q1 has the focus as the panel opens; tapped, the element takes
            # the page's focus over it whatever gave it first.
            x, y = weblayout.box_centre("q1")
            page.tap(*panel_client(panel, x, y))
            time.sleep(0.3)
            shown = page.settled("03-q1.png")
            self.typing_state(page, shown, panel, "390 x 844 with the panel open", "03")
            for number, size in enumerate(((844, 390), (390, 844)), start=4):
                self.turn_typing(page, panel, size, number, focused=True)
            x, y = weblayout.box_centre("otkl1")
            page.tap(*panel_client(panel, x, y))
            time.sleep(0.3)
            self.turn_typing(page, panel, (844, 390), 6, focused=False)
        finally:
            page.driver.quit()

    def turn_typing(self, page, panel, size, number, focused):
        width, height = size
        emulate(page, width, height, 3)
        time.sleep(0.3)
        soon = page.driver.execute_script(_TYPING_STATE)
        picture = page.settled(f"{number:02}-{width}x{height}.png")
        page.measure()
        page.find_window(picture)
        what = f"turned to {width} x {height} with the panel open" + (
            "" if focused else ", otkl1 tapped")
        self.typing_state(page, picture, panel, what, f"{number:02}", soon, focused)

    def typing_state(self, page, picture, panel, what, number, soon=None, focused=True):
        """The element focused over q1 of the PANEL (its frame from the main
        window's client area, in the window's pixels) in PICTURE, as SOON
        found it and as it is now, or unless FOCUSED the canvas focused; the
        page no larger than the view; and then the focused element brought
        into view: nothing scrolled, the picture as before, the panel whole on
        the screen."""
        report = self.report
        now = page.driver.execute_script(_TYPING_STATE)
        left, top, width, height = weblayout.numbers("panel.box.q1")
        x, y = page.device(*panel_client(panel, left, top))
        q1 = (x / page.css, y / page.css, width * page.scale / page.css,
              height * page.scale / page.css)
        for when, state in ((("at once", soon),) if soon else ()) + (("settled", now),):
            rect = state["rect"]
            if focused:
                report(state["editable"]
                       and all(abs(a - b) <= 1.5 for a, b in zip(rect or (), q1)),
                       f"{what}: the element focused over q1 {when}, at "
                       f"({', '.join(f'{v:.1f}' for v in q1)}): {state['tag']} at "
                       + (f"({', '.join(f'{v:.1f}' for v in rect)})" if rect else "nowhere"))
            else:
                report(state["tag"] == "CANVAS",
                       f"{what}: the canvas focused {when}: {state['tag']}")
            (scroll_w, scroll_h), (view_w, view_h) = state["scroll"], state["view"]
            report(scroll_w <= view_w + 1 and scroll_h <= view_h + 1,
                   f"{what}: the page no larger than the view {when}, {scroll_w} x {scroll_h} "
                   f"CSS pixels in {view_w} x {view_h}")
        scrolled = page.driver.execute_script(
            "document.activeElement.scrollIntoView(); return [scrollX, scrollY];")
        fx, fy, fw, fh = panel
        px, py = page.device(fx, fy)
        px, py = px - scrolled[0] * page.css, py - scrolled[1] * page.css
        inside = (px > 0 and py > 0 and px + fw * page.scale < picture.width
                  and py + fh * page.scale < picture.height)
        after = page.settled(f"{number}-into-view.png")
        n = differing(picture, after, (0, 0, picture.width, picture.height))
        report(inside and scrolled == [0, 0] and n == 0,
               f"{what}: the {'element' if focused else 'canvas'} brought into view scrolls "
               f"the page to {tuple(scrolled)}, {n} pixels differ, the panel at "
               f"({px:.0f}, {py:.0f}) " + ("whole on the screen" if inside else "off the screen"))


def panel_client(panel, x, y):
    """Pixel (X, Y) of the client area of the panel whose frame from the main
    window's client area is PANEL, in the window's pixels."""
    fx, fy, fw, fh = panel
    border = (fw - PANEL[0]) / 2
    return fx + border + x, fy + fh - border - PANEL[1] + y


def has_colour(picture, rgb):
    """Whether any pixel of PICTURE is RGB."""
    pattern, step = bytes(rgb), picture.bpp
    for row in picture.rows:
        at = row.find(pattern)
        while at >= 0:
            if at % step == 0:
                return True
            at = row.find(pattern, at + 1)
    return False


def grid_faults(page, picture, layout, k):
    """The grid of K twips a cell at the screen's scale: each pixel of the
    drawing along a row no trace crosses, and down a column left of the
    complexes, nearer the grid's colour where the rule puts a line and nearer
    the paper's elsewhere, at its middle or a device pixel either side (at a
    ratio such as 1.2 the painter rounds each line to whole device pixels).
    The faults."""
    grid, paper = layout.grid, layout.background
    on = layout.marks(k)
    row = weblayout.free_between(on, *layout.free_rows)
    col = weblayout.free_between(on, 1, 10 * k // layout.per_pixel - 2)
    from1, to1, from2, to2 = layout.skip_rows
    # (The last pixel each way borders the frame, whose light edge a shared
    # device pixel blends in.)
    cells = [(c, row, c) for c in range(CHART[2] - 1)]
    cells += [(col, r, r) for r in range(CHART[3] - 1)
              if not (from1 <= r <= to1 or from2 <= r <= to2)]
    # The drawing's first device pixels across and down, where the paper
    # begins inside the frame: the rule is read from there at the screen's
    # scale.
    ratio = page.css
    ox, oy = page.device(CHART[0], CHART[1])
    _, y = page.device(0, CHART[1] + row + 0.5)
    x, _ = page.device(CHART[0] + col + 0.5, 0)
    def papery(rgb):
        return rgb is not None and distance(rgb, paper) <= 24

    ox = next((i for i in range(int(ox) - 3, int(ox) + 4) if papery(picture.pixel(i, int(y)))), ox)
    oy = next((j for j in range(int(oy) - 3, int(oy) + 4) if papery(picture.pixel(int(x), j))), oy)
    faults = []
    for x, y, at in cells:
        across = y == row
        seen = []
        px, py = int(ox + (x + 0.5) * ratio), int(oy + (y + 0.5) * ratio)
        for shift in (0, -1, 1):
            rgb = picture.pixel(px + shift, py) if across else picture.pixel(px, py + shift)
            seen.append(rgb)
            if (rgb is not None and distance(rgb, grid) < distance(rgb, paper)) == (at in on):
                break
        else:
            faults.append(f"{'column' if across else 'row'} {at} is {seen[0]}, "
                          f"{'grid' if at in on else 'paper'} expected")
    return faults


def reddish(rgb):
    red_above, green_below, blue_below = REDDISH
    return rgb is not None and rgb[0] > red_above and rgb[1] < green_below and rgb[2] < blue_below


def changed_in(a, b, rect):
    """The smallest rectangle of RECT holding every pixel that differs between
    A and B, or None."""
    x0, y0, w, h = rect
    xs, ys = [], []
    for y in range(y0, y0 + h):
        if a.rows[y] == b.rows[y]:
            continue
        row = [x for x in range(x0, x0 + w) if a.pixel(x, y) != b.pixel(x, y)]
        if row:
            xs += (row[0], row[-1])
            ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


class Taps:
    """Every control of the windows, by finger, where it is drawn."""

    def __init__(self, page, layout, report, what):
        self.page = page
        self.layout = layout
        self.report = report
        self.what = what

    def open_panel(self, start, number):
        """Opens the panel by taps on the menu from the picture START, its
        screenshots numbered from NUMBER; its frame from the main window's
        client area in the window's pixels, which a turn leaves as they are,
        or None (said) when it does not show."""
        page = self.page
        if not self.entry(start, 1, number):
            return None
        shown = page.changed(start, f"{int(number) + 1:02d}-panel.png")
        frame = changed_bounds(start, shown)
        if not frame:
            self.say(False, "the panel opened by taps shows")
            return None
        return ((frame[0] - page.client[0]) / page.scale,
                (frame[1] - page.client[1]) / page.scale,
                frame[2] / page.scale, frame[3] / page.scale)

    def say(self, ok, text):
        self.report(ok, f"{self.what}: {text}")

    def run(self, start):
        shot = self.options(start)
        shot = self.drags(shot)
        shot = self.construction(shot)
        shot = self.menu(shot)
        self.about(shot)

    def settled_after(self, before, name):
        shot = self.page.changed(before, name)
        self.page.find_window(shot)
        return shot

    def options(self, before):
        for scale, name in (("1:2", "10-half"), ("2:1", "11-double"), ("1:1", "12-back")):
            self.page.tap(*OPTION[scale])
            shot = self.settled_after(before, f"{name}.png")
            k = self.layout.scales[scale]
            faults = grid_faults(self.page, shot, self.layout, k)
            self.say(not faults, f"a tap on the drawn \"{scale}\" gives its grid"
                     + (f": {len(faults)} pixels off, {faults[0]}" if faults else ""))
            before = shot
        return before

    def blue(self, picture, left, top):
        """The blue pixels in a marker's square at twips (LEFT, TOP), and
        the share of the square they fill."""
        x, y = left / weblayout.PER_PIXEL, top / weblayout.PER_PIXEL
        rect = self.page.rect((x, y, weblayout.BALL, weblayout.BALL))
        n = count(picture, rect, weblayout.is_blue)
        return n, n / max(1, rect[2] * rect[3])

    def ball(self, picture, left, top, what):
        n, share = self.blue(picture, left, top)
        self.say(share >= 0.45, f"{what}: {share:.0%} of its square blue ({n} pixels)")

    def no_ball(self, picture, left, top, what):
        n, _ = self.blue(picture, left, top)
        self.say(n == 0, f"{what}: {n} blue pixels where it was")

    def drags(self, before):
        page = self.page
        # As on the desktop: bal1's centre 40 pixels right, bal2's 107 down
        # along lead III, by finger.
        page.touch_drag(474, 173, 514, 173, 8)
        shot = self.settled_after(before, "13-bal1.png")
        self.ball(shot, 7630, 2520, "bal1 dragged 40 pixels right by finger")
        self.no_ball(shot, *BAL1, "bal1 dragged away")
        page.touch_drag(525, 77, 525, 184, 12)
        dragged = self.settled_after(shot, "14-bal2.png")
        self.ball(dragged, 6901.2, 2685, "bal2 dragged 107 pixels down by finger")
        self.no_ball(dragged, *BAL2, "bal2 dragged away")
        return dragged

    def green_columns(self, picture, row):
        """The green device pixels in client row ROW, ten pixels either side of
        client column 514."""
        left, top, width, _ = self.page.rect((504, row, 21, 1))
        return [left + i for i in range(width) if picture.pixel(left + i, top) == GREEN]

    def construction(self, dragged):
        page = self.page
        page.tap(*CONSTRUCT)
        built = self.settled_after(dragged, "15-built.png")
        self.no_ball(built, 7630, 2520, "bal1 hidden by the construction")
        # Through bal1's centre, 7712.5 twips: client pixel column 514.
        want = page.rect((514, 0, 1, 1))
        bad = []
        for r in (30, 100, 130, 300):
            cols = self.green_columns(built, r)
            if not cols or min(cols) < want[0] - 1 or max(cols) > want[0] + want[2]:
                bad.append(f"row {r}: {cols[:4]}")
        self.say(not bad, "a tap on the drawn \"Построение\": the perpendicular through bal1 "
                 "in client column 514" + (f" (wrong at {'; '.join(bad)})" if bad else ""))
        # Where the two cross: (514, 214), as on the desktop.
        page.tap(514, 214)
        vector = self.settled_after(built, "16-vector.png")
        bad = [f"{t}" for t in (0.3, 0.6, 0.9)
               if not self.red_near(vector, 474 + t * 40, 174 + t * 40, 1)]
        # Its mark below the end, and nothing past either.
        for where, (vx, vy), red in (("end", (514, 214), True), ("mark", (514, 218), True),
                                      ("past the mark", (514, 222), False),
                                      ("past the end", (521, 221), False)):
            if self.red_near(vector, vx, vy, 1 if red else 0) != red:
                bad.append(where)
        self.say(not bad, "a tap where the drawn lines cross ends the red vector there"
                 + (f" (wrong at {', '.join(bad)})" if bad else ""))
        page.tap(*CLEAR)
        cleared = self.settled_after(vector, "17-cleared.png")
        greens = count(cleared, page.rect(DIAGRAM), lambda rgb: rgb == GREEN)
        self.ball(cleared, 7630, 2520, "a tap on the drawn \"Очистить\" shows bal1 again")
        self.say(greens == 0 and not self.red_near(cleared, 500, 200, 1),
                 f"a tap on the drawn \"Очистить\": {greens} green pixels left, "
                 "no red where the vector was")
        return cleared

    def red_near(self, picture, x, y, reach):
        """Whether client pixel (X, Y), or one within REACH pixels of it, holds
        a pixel of the vector's red (or near it: a stroke where none should be)."""
        left, top, width, height = self.page.rect((x - reach, y - reach, 2 * reach + 1,
                                                   2 * reach + 1))
        return any(reddish(picture.pixel(left + i, top + j))
                   for i in range(width) for j in range(height))

    def open_menu(self, before, name):
        """Taps "Меню": the rows of its four entries in the popup, as device
        pixel rows, and the popup's left; or None."""
        page = self.page
        page.tap(20, -MENU_BAR / 2)
        opened = page.changed(before, name)
        # Where the popup opens, below "Меню" (a tap elsewhere before may
        # change a button's focus too).
        area = page.rect((0, 0, 320, 240))
        found = changed_in(before, opened, area)
        if not found:
            self.say(False, "a tap on the drawn \"Меню\" opens it")
            return None
        x0, y0, w, h = found
        inset = int(20 * page.scale)
        edge = int(2 * page.scale + 1)  # inside the popup's frame
        rows = [y for y in range(y0 + edge, y0 + h - edge)
                if any(sum(opened.pixel(x, y)) < 200 for x in range(x0 + inset, x0 + w - edge))]
        entries = []
        for y in rows:
            if entries and y - entries[-1][-1] <= 5 * page.scale:
                entries[-1].append(y)
            else:
                entries.append([y])
        self.say(len(entries) == 4, f"a tap on the drawn \"Меню\" opens it, {len(entries)} "
                 f"entries in a popup {w} x {h} at ({x0}, {y0})")
        if len(entries) != 4:
            return None
        return [(e[0] + e[-1]) // 2 for e in entries], x0 + int(40 * page.scale)

    def entry(self, before, index, name):
        menu = self.open_menu(before, f"{name}-menu.png")
        if not menu:
            return False
        middles, x = menu
        self.page.tap_device(x, middles[index])
        return True

    def menu(self, before):
        page = self.page
        if self.entry(before, 0, "20"):
            shot = self.settled_after(before, "21-new.png")
            n = differing(before, shot, page.rect(LEAD3))
            m = differing(before, shot, page.rect(DIAGRAM))
            self.say(n > 0 and m == 0, f"a tap on the drawn \"Новая ЭКГ\": {n} pixels of lead III "
                     f"change, {m} of the diagram")
            before = shot
        if self.entry(before, 2, "22"):
            time.sleep(0.5)
            shot = page.settled("23-theory.png")
            n = differing(before, shot, page.rect(CLIENT))
            self.say(n == 0, f"a tap on the drawn \"Теория\" closes the menu and does nothing: "
                     f"{n} pixels differ")
            before = shot
        if self.entry(before, 1, "24"):
            shown = page.changed(before, "25-panel.png")
            frame = changed_bounds(before, shown)
            self.on_screen(shown, frame, PANEL, "the panel", framed=True)
            border = (frame[2] - PANEL[0] * page.scale) / 2
            # Its close button, at the right of its title bar.
            page.tap_device(frame[0] + frame[2] - 14 * page.scale,
                            frame[1] + border + 8 * page.scale)
            closed = page.changed(shown, "26-panel-closed.png")
            n = differing(before, closed, page.rect(CLIENT))
            self.say(n == 0, f"a tap on the panel's drawn close button closes it: {n} pixels of "
                     "the main window differ from before")
            before = closed
        return before

    def on_screen(self, shown, frame, size, what, framed=False):
        page = self.page
        if not frame:
            self.say(False, f"{what} shows")
            return
        x, y, w, h = frame
        want_w = size[0] * page.scale
        wide = (w - want_w) / page.scale if framed else w - want_w
        inside = x > 0 and y > 0 and x + w < shown.width and y + h < shown.height
        main = page.find_window(shown)
        dx = 2 * x + w - (2 * main[0] + main[2])
        self.say(inside and (0 <= wide <= 16 if framed else abs(wide) <= 3)
                 and abs(dx) <= 3,
                 f"{what} whole on the screen, {w} x {h} device pixels at ({x}, {y}), "
                 f"centred across on the main window ({dx / 2:+})")

    def about(self, before):
        page = self.page
        if not self.entry(before, 3, "27"):
            return
        chosen = time.monotonic()
        shown = page.changed(before, "28-about.png")
        frame = changed_bounds(before, shown)
        self.on_screen(shown, frame, ABOUT, "the about window")
        if frame:
            # Its edges may fall inside a device pixel, shared with the page.
            self.say(abs(frame[3] - ABOUT[1] * page.scale) <= 3,
                     f"the about window {frame[3]} device pixels high for {ABOUT[1]} pixels")
        while time.monotonic() - chosen < 15 and page.png() != before.data:
            time.sleep(0.2)
        took = time.monotonic() - chosen
        self.say(4.9 <= took <= 8, f"the about window closed by itself {took:.1f} s after "
                 "it was chosen")


if __name__ == "__main__":
    # webphone.py SITE SHOTS SOURCES: these checks alone, as browser.py runs them.
    import sys

    import alone

    sys.exit(alone.run(lambda url, shots, layout, report, _:
                       Phone(url, shots, layout, report).run(), sys.argv[1:]))
