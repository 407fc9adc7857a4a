# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's page in a headless Chromium, driven as a user would: pointer,
finger and keys through the browser's own input (the DevTools protocol), and
screenshots as pixels.
"""
import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import webpixels

_profiles = []


def chromium(*flags, language="en-US", scale=1, display=None):
    """A headless Chromium with a fresh profile, the browser LANGUAGE, the
    device pixel ratio SCALE and the FLAGS given; with its window on the X
    DISPLAY instead where one is given, as a user has it, whose keys there
    reach the browser's own shortcuts too."""
    _profiles.append(tempfile.mkdtemp(prefix="ecg-axis-chromium-"))
    options = webdriver.ChromeOptions()
    options.binary_location = (os.environ.get("CHROMIUM") or shutil.which("chromium")
                               or "/usr/bin/chromium")
    headless = ["--window-position=0,0"] if display else ["--headless"]
    for flag in [*headless, "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--window-size=1024,768", f"--force-device-scale-factor={scale}",
                 f"--lang={language}", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={_profiles[-1]}", *flags]:
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root otherwise
    path = (os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
            or "/usr/bin/chromedriver")
    env = dict(os.environ, DISPLAY=display) if display else None
    return webdriver.Chrome(service=Service(path, env=env), options=options)


def remove_profiles():
    for profile in _profiles:
        shutil.rmtree(profile, ignore_errors=True)


# Key names for the keys the tests press, with their DOM codes and Windows
# key codes, as a keyboard sends them.
_KEYS = {
    "Escape": ("Escape", 27), "Tab": ("Tab", 9), "Backspace": ("Backspace", 8),
    "Enter": ("Enter", 13), "Alt": ("AltLeft", 18), "Control": ("ControlLeft", 17),
    "F5": ("F5", 116), "ArrowLeft": ("ArrowLeft", 37),
    "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34),
    "=": ("Equal", 187), "+": ("Equal", 187),
    ".": ("Period", 190), ",": ("Comma", 188), "-": ("Minus", 189),
}
_LETTERS = {  # a Russian layout's letters, on the keys of a US one
    "м": ("KeyV", 86), "н": ("KeyY", 89), "р": ("KeyH", 72), "о": ("KeyJ", 74),
    "п": ("KeyG", 71),
}


def _key(char):
    if char in _KEYS:
        return char, *_KEYS[char]
    if char in _LETTERS:
        return char, *_LETTERS[char]
    if char.isdigit():
        return char, f"Digit{char}", ord(char)
    if char.isalpha() and char.isascii():
        return char, f"Key{char.upper()}", ord(char.upper())
    raise ValueError(f"no key for {char!r}")


class Page:
    """The page of DRIVER, saving screenshots in SHOTS."""

    def __init__(self, driver, shots):
        self.driver = driver
        self.shots = shots
        self.client = (0, 0)  # the main window's client area, once known
        os.makedirs(shots, exist_ok=True)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    # Screenshots. Equal pictures come as equal PNG bytes, so waiting for the
    # page to settle or change compares bytes and decodes only the last.

    def png(self):
        return self.driver.get_screenshot_as_png()

    def shot(self, name):
        picture = webpixels.Picture(self.png())
        picture.save(os.path.join(self.shots, name))
        return picture

    def settled(self, name, timeout=5):
        """A screenshot once two in a row 0.15 s apart are the same."""
        last = self.png()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.15)
            data = self.png()
            if data == last:
                break
            last = data
        picture = webpixels.Picture(last)
        picture.save(os.path.join(self.shots, name))
        return picture

    def changed(self, before, name, timeout=10):
        """A settled screenshot once the page differs from the picture BEFORE."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.png() == before.data:
            time.sleep(0.05)
        return self.settled(name)

    # The pointer, at pixels of the client area unless `page=True`.

    def _at(self, x, y, page):
        return (x, y) if page else (self.client[0] + x, self.client[1] + y)

    def mouse(self, kind, x, y, page=False, buttons=0):
        px, py = self._at(x, y, page)
        event = {"type": kind, "x": px, "y": py, "buttons": buttons}
        if kind in ("mousePressed", "mouseReleased"):
            event.update(button="left", clickCount=1)
        self.cdp("Input.dispatchMouseEvent", **event)

    def point(self, x, y, page=False):
        self.mouse("mouseMoved", x, y, page)

    def click(self, x, y, page=False):
        self.point(x, y, page)
        time.sleep(0.05)
        self.mouse("mousePressed", x, y, page, buttons=1)
        self.mouse("mouseReleased", x, y, page)

    def drag(self, x0, y0, x1, y1, steps):
        """Presses at (X0, Y0), moves in STEPS to (X1, Y1) and releases; the last
        step comes after a pause, so that every earlier move has been handled."""
        self.point(x0, y0)
        time.sleep(0.05)
        self.mouse("mousePressed", x0, y0, buttons=1)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            if i == steps:
                time.sleep(0.2)
            self.mouse("mouseMoved", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps,
                       buttons=1)
            time.sleep(0.02)
        time.sleep(0.05)
        self.mouse("mouseReleased", x1, y1)

    def touch_drag(self, x0, y0, x1, y1, steps):
        """The same with a finger."""
        def touch(kind, x, y):
            px, py = self._at(x, y, False)
            points = [] if kind == "touchEnd" else [{"x": px, "y": py, "id": 1}]
            self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        touch("touchStart", x0, y0)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            if i == steps:
                time.sleep(0.2)
            touch("touchMove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.02)
        time.sleep(0.05)
        touch("touchEnd", x1, y1)

    def tap(self, x, y):
        self.touch_drag(x, y, x, y, 1)

    def park(self):
        """The pointer off the main window, where nothing shows a hover."""
        self.point(1, 1, page=True)

    # Keys, as a keyboard sends them: key, code and key code with each press.

    def press(self, name, modifiers=0):
        key, code, number = _key(name)
        held = modifiers & (self.ALT | self.CONTROL | self.META)
        text = key if len(key) == 1 and not held else ""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": number, "modifiers": modifiers}
        if text:
            down["text"] = text
        self.cdp("Input.dispatchKeyEvent", **down)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                 windowsVirtualKeyCode=number, modifiers=modifiers)

    def type(self, text):
        for char in text:
            self.press(char)
            time.sleep(0.02)

    ALT, CONTROL, META, SHIFT = 1, 2, 4, 8
    finger = "finger"  # what touch_drag and tap use, as the checks name it

    def select_all(self, command=CONTROL):
        self.press("a", command)

    def to_clipboard(self, text):
        """Puts TEXT on the browser's clipboard, for the program's next paste."""
        self.driver.execute_script("return navigator.clipboard.writeText(arguments[0])", text)

    def copied(self, command=CONTROL):
        """The text of the focused box, copied through the browser's clipboard
        with the COMMAND key (Meta where the page takes itself for a Mac's)."""
        self.driver.execute_script("return navigator.clipboard.writeText('')")
        self.select_all(command)
        self.press("c", command)
        deadline = time.monotonic() + 3
        text = ""
        while time.monotonic() < deadline and not text:
            time.sleep(0.1)
            text = self.driver.execute_script("return navigator.clipboard.readText()")
        return text
