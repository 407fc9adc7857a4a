# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's page in a browser: Chromium through the DevTools protocol
(webpage.py), Firefox through its WebDriver BiDi and WebKit through
WebKitWebDriver (webdriverpage.py), each with the site served on 127.0.0.1.
The page has no window system: a window is the rectangle it covers in the
screenshot, and its close button is clicked where its frame draws it.
"""
import os
import time

import weblayout
import webpage
import webpixels
from driver import Driver, Window
from webserver import server

PAGE_GREY = (51, 51, 51)  # what Qt clears its canvas with around the windows
FIRST_CHART_SECONDS = 120
# Qt's word when the browser refuses its navigator.clipboard.write on Ctrl+C;
# WebKit does, and takes the copy event's data instead, which the panel's
# checks read: only counted.
CLIPBOARD_REFUSED = 'clipboard error "NotAllowedError"'


class BrowserDriver(Driver):
    """The site SITE (a folder, served here, or an address) in ENGINE
    ("chromium", "firefox" or "webkit"), the program in LANGUAGE, screenshots
    kept in SHOTS, the read-outs read by the pictures in the folder GLYPHS.
    The browser's own language is English: the program speaks English by
    it, or Russian as the address asks."""

    def __init__(self, engine, site, language, shots, glyphs=None):
        self.name = engine
        self.glyphs = glyphs
        self.site = site
        self.language = language
        self.shots = shots
        self.client = (0, 0)
        self.httpd = None
        self.display = None
        os.makedirs(shots, exist_ok=True)

    def start(self):
        if os.path.isdir(self.site):
            self.httpd, url = server.serve_in_background(self.site)
        else:
            url = self.site
        if self.name == "chromium":
            driver = webpage.chromium()
            driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": url.rstrip("/"),
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            self.page = webpage.Page(driver, self.shots)
            self.finger = "finger"
        else:
            import webdriverpage  # pylint: disable=import-outside-toplevel
            import webengines  # pylint: disable=import-outside-toplevel
            start, margin, on_display = webengines.ENGINES[self.name]
            size = webengines.SIZE
            self.display = webengines.Display((size[0] + margin, size[1] + margin)).__enter__()
            driver = start(self.display, size)
            self.page = webdriverpage.Page(driver, self.shots, self.name,
                                           self.display.name if on_display else None)
            self.finger = self.page.finger
        self.open(url + ("?lang=ru" if self.language == "ru" else ""))
        if self.name != "chromium" and not hasattr(self.page.driver, "console_problems"):
            self.page.watch_console()  # WebKit's, once the page is there

    def open(self, url):
        """URL, until the chart shows its grid at 1:1."""
        layout = weblayout.Layout(os.path.join(os.path.dirname(__file__), "..", ".."))
        self.page.driver.get(url)
        deadline = time.monotonic() + FIRST_CHART_SECONDS
        while time.monotonic() < deadline:
            picture = self.grab()
            origin = layout.chart_origin(picture)
            if origin and not layout.grid_faults(picture, origin, layout.scales["1:1"]):
                self.client = self.page.client = (origin[0] - 10, origin[1] - 10)
                return
            time.sleep(0.2)
        raise RuntimeError(f"no chart with its grid at {url} within {FIRST_CHART_SECONDS} s")

    def stop(self):
        try:
            self.page.driver.quit()
        finally:
            if self.display:
                self.display.__exit__(None, None, None)
            if self.httpd:
                self.httpd.shutdown()
            webpage.remove_profiles()

    def running(self):
        return self.page.driver.execute_script("return !!document.querySelector('canvas')")

    def console_problems(self):
        """The console's errors and warnings since the start, but a refused
        clipboard write."""
        driver = self.page.driver
        if self.name == "chromium":
            return [e["message"] for e in driver.get_log("browser")
                    if e["level"] in ("SEVERE", "WARNING")]
        return [p for p in self.page.console_problems()
                if not p.startswith(CLIPBOARD_REFUSED)]

    def main_window(self, picture):
        return webpixels.bounds(picture, lambda rgb: rgb != PAGE_GREY)

    # --- Pictures ------------------------------------------------------------

    def grab(self):
        return webpixels.Picture(self.page.png())

    # --- Pointer and keys ----------------------------------------------------

    def point(self, x, y, screen=False):
        self.page.point(x, y, page=screen)

    def click(self, x, y, screen=False):
        self.page.click(x, y, page=screen)

    def press(self, x, y, screen=False):
        self.page.point(x, y, page=screen)
        time.sleep(0.05)
        self.page.mouse("mousePressed", x, y, page=screen, buttons=1)

    def release(self, x, y, screen=False):
        self.page.mouse("mouseMoved", x, y, page=screen, buttons=1)
        time.sleep(0.05)
        self.page.mouse("mouseReleased", x, y, page=screen)

    def drag(self, x0, y0, x1, y1, steps):
        self.page.drag(x0, y0, x1, y1, steps)

    def finger_drag(self, x0, y0, x1, y1, steps):
        self.page.touch_drag(x0, y0, x1, y1, steps)

    def tap(self, x, y):
        self.page.tap(x, y)

    def park(self):
        self.page.park()

    def key(self, name, *held):
        modifiers = 0
        for key in held:
            modifiers |= {"alt": self.page.ALT, "ctrl": self.page.CONTROL}[key]
        self.page.press(name, modifiers)

    def type(self, text):
        self.page.type(text)

    def focus_main_window(self):
        pass

    def copied(self):
        return self.page.copied()

    def to_clipboard(self, text):
        self.page.to_clipboard(text)

    def opened(self, before, after, size, kind):
        """The rectangle of what changed, as its frame."""
        frame = webpixels.changed_bounds(before, after)
        return Window.of_frame(frame, size) if frame else None

    def popups(self):
        return None

    def close(self, window):
        """A click on the close button its frame draws at its top right."""
        x, y, width, _ = window.frame
        self.page.click(x + width - 14, y + window.border + 8, page=True)

    def gone(self, _window):
        return None

    def flood(self, points):
        """Chromium's clicks one by one through the DevTools protocol, which
        queues them without waiting for the page; the other engines' as one
        sequence of WebDriver actions."""
        if self.name == "chromium":
            for x, y in points:
                self.page.mouse("mousePressed", x, y, buttons=1)
                self.page.mouse("mouseReleased", x, y)
            return
        steps = []
        for x, y in points:
            px, py = self.page._at(x, y, False)  # pylint: disable=protected-access
            steps += [{"type": "pointerMove", "x": int(px), "y": int(py), "duration": 0},
                      {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self.page.perform({"type": "pointer", "id": "mouse",
                           "parameters": {"pointerType": "mouse"}, "actions": steps})
