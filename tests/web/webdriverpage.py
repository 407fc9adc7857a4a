# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's page in any engine that takes WebDriver input actions: WebKit
through WebKitWebDriver (Selenium's classic protocol) and Firefox through its
WebDriver BiDi (webbidi.py). Pointer and keys go as WebDriver actions, which
the browser turns into its own trusted events; screenshots and scripts as
the driver gives them.

`Page` answers what the exercise asks of webpage.Page, the Chromium page of
the DevTools protocol; only a finger is not there: these engines are driven
by mouse, so a tap is a click and a finger's drag a drag.
"""
import os
import shutil
import subprocess
import time

from selenium import webdriver
from selenium.webdriver.remote.command import Command

import webpage

# The WebDriver values of the keys the tests press (the rest are their own
# characters).
_KEYS = {"Escape": "\ue00c", "Tab": "\ue004", "Backspace": "\ue003", "Enter": "\ue007",
         "F5": "\ue035", "ArrowLeft": "\ue012", "Alt": "\ue00a", "Control": "\ue009"}

# The Russian layout's letters the tests press, as X names them. WebKitWebDriver
# makes its keys from the X keymap, where a US layout has no Cyrillic letter
# (and a Russian one in a second group loses it with Alt held): such a key is
# typed on the display itself, as a keyboard would.
_X_LETTERS = {"м": "Cyrillic_em", "н": "Cyrillic_en", "р": "Cyrillic_er", "о": "Cyrillic_o"}

# What the program copies, recorded where it reaches the clipboard: into a copy
# event's data (which Qt keeps from the browser's own copy), or by a write
# of navigator.clipboard that the browser allowed. These engines let a
# script read neither back without a prompt.
_RECORD_COPIES = """
if (!window.__copies) {
    window.__copies = [];
    const setData = DataTransfer.prototype.setData;
    DataTransfer.prototype.setData = function (type, data) {
        if (type === 'text/plain') window.__copies.push(String(data));
        return setData.call(this, type, data);
    };
    const clipboard = navigator.clipboard;
    if (clipboard && clipboard.write) {
        const write = clipboard.write.bind(clipboard);
        clipboard.write = items => write(items).then(async done => {
            for (const item of items)
                if (item.types.includes('text/plain'))
                    window.__copies.push(await (await item.getType('text/plain')).text());
            return done;
        });
    }
}
window.__copies.length = 0;
"""


def webkit(display, size=(1024, 768), env=None):
    """WebKitGTK's MiniBrowser through WebKitWebDriver on the X DISPLAY, its
    page SIZE pixels, with the environment variables ENV besides."""
    options = webdriver.WebKitGTKOptions()
    options.binary_location = (os.environ.get("MINIBROWSER")
                               or "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
    options.add_argument("--automation")
    path = (os.environ.get("WEBKITWEBDRIVER") or shutil.which("WebKitWebDriver")
            or "/usr/bin/WebKitWebDriver")
    # The driver starts the browser with the environment it has itself.
    env = dict(env or {}, DISPLAY=display)
    old = {name: os.environ.get(name) for name in env}
    os.environ.update(env)
    try:
        driver = webdriver.WebKitGTK(executable_path=path, options=options)
    finally:
        for name, value in old.items():
            if value is None:
                del os.environ[name]
            else:
                os.environ[name] = value
    # The window's size holds its tool bar: grow it until the page has SIZE.
    driver.set_window_size(*size)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    driver.set_window_size(2 * size[0] - inner[0], 2 * size[1] - inner[1])
    return driver


class Page(webpage.Page):
    """The page of DRIVER, an engine named NAME, saving screenshots in SHOTS;
    with DISPLAY, the X display its window is on, the letters the driver
    cannot send are typed there."""

    def __init__(self, driver, shots, name, display=None):
        super().__init__(driver, shots)
        self.name = name
        self.display = display
        if hasattr(driver, "perform"):
            self.perform = driver.perform
        else:
            def perform(*sources):
                driver.execute(Command.W3C_ACTIONS, {"actions": list(sources)})
            self.perform = perform

    def cdp(self, command, **parameters):
        raise NotImplementedError(f"{self.name} has no DevTools protocol ({command})")

    def mouse(self, kind, x, y, page=False, buttons=0):
        px, py = self._at(x, y, page)
        steps = [{"type": "pointerMove", "x": int(px), "y": int(py), "duration": 0}]
        if kind == "mousePressed":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind == "mouseReleased":
            steps.append({"type": "pointerUp", "button": 0})
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": steps})

    finger = "mouse, as there is no touch here"

    def touch_drag(self, x0, y0, x1, y1, steps):
        self.drag(x0, y0, x1, y1, steps)

    def tap(self, x, y):
        self.click(x, y)

    def press(self, name, modifiers=0):
        if self.display and name in _X_LETTERS:
            held = [k for bit, k in ((self.ALT, "alt"), (self.CONTROL, "ctrl")) if modifiers & bit]
            subprocess.run(["xdotool", "key", "+".join(held + [_X_LETTERS[name]])],
                           env=dict(os.environ, DISPLAY=self.display), check=True)
            return
        held = [_KEYS[k] for bit, k in ((self.ALT, "Alt"), (self.CONTROL, "Control"))
                if modifiers & bit]
        key = _KEYS.get(name, name)
        if len(key) != 1:
            raise ValueError(f"no key for {name!r}")
        steps = ([{"type": "keyDown", "value": k} for k in held]
                 + [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
                 + [{"type": "keyUp", "value": k} for k in reversed(held)])
        self.perform({"type": "key", "id": "keyboard", "actions": steps})

    def watch_console(self):
        """Keeps the console's warnings and errors from now on, and the page's
        uncaught errors, for a driver that gives no console of its own (Qt
        writes its messages with console.warn as they come)."""
        self.driver.execute_script(
            "window.__problems = [];"
            "for (const level of ['warn', 'error']) {"
            " const plain = console[level].bind(console);"
            " console[level] = (...args) => { window.__problems.push(args.join(' '));"
            " plain(...args); }; }"
            "window.addEventListener('error', e => window.__problems.push(String(e.message)));"
            "window.addEventListener('unhandledrejection',"
            " e => window.__problems.push('unhandled: ' + String(e.reason)));")

    def console_problems(self):
        if hasattr(self.driver, "console_problems"):
            return self.driver.console_problems()
        return self.driver.execute_script("return window.__problems || ['no console watched']")

    def to_clipboard(self, text):
        """Puts TEXT where the program's next paste takes it from: the page's
        next paste event carries it (the engines let no script fill the
        system clipboard without a user's gesture)."""
        self.driver.execute_script(
            "const text = arguments[0];"
            "document.addEventListener('paste', e => {"
            " Object.defineProperty(e, 'clipboardData', {value: (() => {"
            "  const d = new DataTransfer(); d.setData('text/plain', text); return d; })()});"
            "}, {capture: true, once: true});", text)

    def copied(self):
        """The text of the focused box, as the program copies it on Ctrl+C."""
        self.driver.execute_script(_RECORD_COPIES)
        self.select_all()
        self.press("c", self.CONTROL)
        deadline = time.monotonic() + 3
        copies = []
        while time.monotonic() < deadline and not copies:
            time.sleep(0.1)
            copies = self.driver.execute_script("return window.__copies")
        return copies[-1] if copies else ""
