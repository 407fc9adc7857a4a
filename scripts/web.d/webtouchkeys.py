# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing into the calculation panel on a touch device, as its on-screen
keyboard sends the text: a tablet emulated by Chromium (touch, a mobile
viewport, the device's user agent and platform, all set before the page
loads). A box tapped by finger hands the page's focus to an editable element
placed over that box, which is what makes a browser open its on-screen
keyboard; into it come text inserted as keyboards insert it (one character a
tap, or a composition that is then committed, some after a key event of code
229), and deletions as keyboards send them (an input event that deletes
backwards after a key of code 229). The box holds what was typed and the sums
follow, read back through the clipboard. On a desktop page no such element
exists and the focus stays with the program's canvas.
"""
import os
import time

import webexercise
import weblayout
import webpage
from webpixels import bounds

PAGE_GREY = (51, 51, 51)

# Tablets as Chromium emulates them. An iPad's Safari calls its platform a Mac.
DEVICES = (
    ("an Android tablet", "android",
     "Mozilla/5.0 (Linux; Android 13; SM-X700) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/120.0.0.0 Safari/537.36", "Linux armv8l", webpage.Page.CONTROL),
    ("an iPad", "ipad",
     "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
     "Version/17.0 Mobile/15E148 Safari/604.1", "MacIntel", webpage.Page.META),
)
VIEW = (768, 1024)

# What the focused element of the page is, and where it lies in the view.
_FOCUSED = """
const e = document.activeElement;
if (!e) return null;
const r = e.getBoundingClientRect();
return {tag: e.tagName, editable: e.tagName === 'INPUT' || e.tagName === 'TEXTAREA'
            || e.isContentEditable, canvas: e.tagName === 'CANVAS',
        rect: [r.left, r.top, r.width, r.height]};
"""

# Each row: the box, what the keyboard sends into it after a tap at its right
# end (behind the "0" it holds), the box's text then, and a sum with its text.
# A step is ("tap", text) for text inserted one character a key, ("229", text)
# for the same after a key event of code 229 each, ("compose", [texts], commit)
# for a composition shown in turn and then committed, and ("delete", n) for n
# deletions backwards, each after a key event of code 229.
ROWS = (
    ("q1", [("tap", "1.5")], "01.5", "otkl1", "-1.5"),
    ("r1", [("tap", "12,5")], "012,5", "otkl1", "10.5"),
    ("s1", [("delete", 1), ("tap", "-2E1")], "-2E1", "otkl1", "30.5"),
    ("q3", [("delete", 1), ("compose", ["2", "2.", "2.5"], "2.5")], "2.5", "otkl3", "-2.5"),
    ("r3", [("229", "85"), ("delete", 1)], "08", "otkl3", "5.5"),
    ("s3", [("delete", 1), ("tap", "4"), ("compose", ["e", "E"], "E"), ("tap", "-1")],
     "4E-1", "otkl3", "5.1"),
    ("s3", [("delete", 4), ("229", "4")], "4", "otkl3", "1.5"),
)


def desktop_untouched(driver, report):
    """On a page without touch, after the exercise typed into the panel: no
    editable element besides the canvas, which keeps the focus."""
    found = driver.execute_script(
        "return [document.querySelectorAll('input, textarea').length,"
        " document.activeElement && document.activeElement.tagName];")
    report(found == [0, "CANVAS"],
           f"a desktop page has no element for an on-screen keyboard, the focus with the "
           f"canvas ({found[0]} input elements, the focus on {found[1]})")


class Tablet:
    def __init__(self, page, layout, report, command):
        self.page = page
        self.report = report
        self.command = command
        self.exercise = webexercise.Exercise(page, layout, report)

    def key229(self, kind):
        self.page.cdp("Input.dispatchKeyEvent", type=kind, key="Unidentified", code="",
                      windowsVirtualKeyCode=229, nativeVirtualKeyCode=229)

    def send(self, step):
        """What an on-screen keyboard sends for STEP, one key at a time."""
        page, (kind, what, *rest) = self.page, step
        if kind in ("tap", "229"):
            for char in what:
                if kind == "229":
                    self.key229("rawKeyDown")
                page.cdp("Input.insertText", text=char)
                if kind == "229":
                    self.key229("keyUp")
                time.sleep(0.03)
        elif kind == "compose":
            for text in what:
                page.cdp("Input.imeSetComposition", text=text, selectionStart=len(text),
                         selectionEnd=len(text))
                time.sleep(0.03)
            page.cdp("Input.insertText", text=rest[0])
        elif kind == "delete":
            for _ in range(what):
                self.key229("rawKeyDown")
                page.driver.execute_script("document.execCommand('delete')")
                self.key229("keyUp")
                time.sleep(0.03)

    def copied(self):
        """The focused box's text, selected and copied with the device's
        command key, as from a keyboard attached to the tablet."""
        return self.page.copied(self.command)

    def tap_box(self, panel, name):
        """Taps the box NAME at its right end: where its text ends."""
        page = self.page
        left, top, width, height = weblayout.numbers("panel.box." + name)
        x, y = panel[1][0] + left + width - 4, panel[1][1] + top + height // 2
        page.tap(x - page.client[0], y - page.client[1])
        time.sleep(0.15)
        return panel[1][0] + left, panel[1][1] + top, width, height

    def focused_at(self, box, name):
        got = self.page.driver.execute_script(_FOCUSED)
        rect = got and [round(v) for v in got["rect"]]
        self.report(bool(got) and got["editable"] and not got["canvas"]
                    and all(abs(a - b) <= 1 for a, b in zip(rect, box)),
                    f"a tap on {name} focuses an editable element over it, at {tuple(box)}: "
                    + (f"{got['tag']} at {tuple(rect)}" if got else "nothing focused"))

    def run(self, start, device):
        page = self.page
        self.exercise.main_window = bounds(start, lambda rgb: rgb != PAGE_GREY)
        before = page.settled("02-start.png")
        panel = self.exercise.open_panel(before, finger=True)
        if not panel:
            return
        for name, steps, text, sum_name, total in ROWS:
            box = self.tap_box(panel, name)
            self.focused_at(box, name)
            for step in steps:
                self.send(step)
            time.sleep(0.1)
            typed = self.copied()
            page.settled(f"10-{name}.png")
            self.tap_box(panel, sum_name)
            got = self.copied()
            said = ", ".join(f"{kind} {what!r}" for kind, what, *_ in steps)
            self.report(typed == text and got == total,
                        f"on {device}, {said} into {name}: \"{typed}\" (wanted \"{text}\"), "
                        f"{sum_name} \"{got}\" (wanted \"{total}\")")
        got = page.driver.execute_script(_FOCUSED)
        self.report(got and got["canvas"],
                    f"on {device}, a read-only box takes the focus from the keyboard's element: "
                    f"the focus on {got and got['tag']}")


def run(chromium, url, shots, first_chart, layout, report):
    for device, folder, agent, platform, command in DEVICES:
        driver = chromium()
        page = webpage.Page(driver, os.path.join(shots, "touch-" + folder))
        try:
            driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": url.rstrip("/"),
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            page.cdp("Emulation.setDeviceMetricsOverride", width=VIEW[0], height=VIEW[1],
                     deviceScaleFactor=1, mobile=True)
            page.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            page.cdp("Emulation.setUserAgentOverride", userAgent=agent, platform=platform)
            picture, _ = first_chart(page, url, "01-start.png")
            if picture:
                touch = driver.execute_script("return navigator.maxTouchPoints")
                report(touch > 0, f"{device}: {touch} touch points")
                Tablet(page, layout, report, command).run(picture, device)
        finally:
            driver.quit()
