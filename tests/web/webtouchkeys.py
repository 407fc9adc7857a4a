# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing into the calculation panel on a touch device, as its on-screen
keyboard sends the text: a tablet emulated by Chromium (touch, a mobile
viewport, the device's user agent and platform, all set before the page
loads), an Android one and an iPad. A box tapped by finger hands the page's
focus to an editable element placed over that box, which is what makes a
browser open its on-screen keyboard. Into it come text inserted as keyboards
insert it (a character a key, some after a key event of code 229, or a
composition that shows in the box as it grows and is then committed),
deletions as keyboards send them (an input event that deletes backwards,
after a key of code 229), and a paste; the text goes where the tap put the
caret, or over a selection. The box holds what was typed and the sums follow,
read back through the clipboard with the device's command key. At a device
pixel ratio of 2 the element lies over the box all the same. On a desktop
page no such element exists and the focus stays with the program's canvas.
"""
import os
import time

import webwindows
import weblayout
import webpage
from webpixels import bounds, differing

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

# Each row: the box, where it is tapped (at its right end, behind the text,
# or at its left end, before it), what the keyboard then sends, the box's text
# after it, and a sum with its text. A step is ("tap", text) for text inserted
# one character a key, ("229", text) for the same after a key event of code
# 229 each, ("compose", [texts], commit, moves the sum) for a composition
# shown in turn and then committed, ("delete", n) for n deletions backwards,
# each after a key event of code 229, ("select all", None) for the command
# key with A, and ("paste", text) for TEXT pasted with the command key and V.
ROWS = (
    ("q1", "right", [("tap", "1.5")], "01.5", "otkl1", "-1.5"),
    ("r1", "right", [("tap", "12,5")], "012,5", "otkl1", "10.5"),
    ("s1", "right", [("delete", 1), ("tap", "-2E1")], "-2E1", "otkl1", "30.5"),
    ("q3", "right", [("delete", 1), ("compose", ["2", "2.", "2.5"], "2.5", True)],
     "2.5", "otkl3", "-2.5"),
    ("r3", "right", [("229", "85"), ("delete", 1)], "08", "otkl3", "5.5"),
    ("s3", "right",
     [("delete", 1), ("tap", "4"), ("compose", ["e", "E"], "E", False), ("tap", "-1")],
     "4E-1", "otkl3", "5.1"),
    ("s3", "right", [("delete", 4), ("229", "4")], "4", "otkl3", "1.5"),
    ("r3", "left", [("tap", "1")], "108", "otkl3", "101.5"),
    ("q1", "right", [("select all", None), ("229", "3")], "3", "otkl1", "29"),
    ("q1", "right", [("paste", "12")], "312", "otkl1", "-280"),
)


def desktop_untouched(driver, report):
    """On a page without touch, after the exercise typed into the panel: no
    editable element besides the canvas, which keeps the focus (a screen
    reader's text boxes over the canvas, which take no pointer, aside)."""
    found = driver.execute_script(
        "return [document.querySelectorAll('input:not(#mirror *), textarea').length,"
        " document.activeElement && document.activeElement.tagName];")
    report(found == [0, "CANVAS"],
           f"a desktop page has no element for an on-screen keyboard, the focus with the "
           f"canvas ({found[0]} input elements, the focus on {found[1]})")


class Tablet:
    def __init__(self, page, layout, report, command):
        self.page = page
        self.report = report
        self.command = command
        self.exercise = webwindows.Windows(page, layout, report)

    def key229(self, kind):
        self.page.cdp("Input.dispatchKeyEvent", type=kind, key="Unidentified", code="",
                      windowsVirtualKeyCode=229, nativeVirtualKeyCode=229)

    def send(self, step, name, boxes):
        """What an on-screen keyboard sends for STEP, one key at a time. While
        a composition runs, BOXES (the box typed into and its sum, rectangles
        of the page) must show it: the box always, the sum where the text
        composed so far changes it."""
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
            before = page.settled(f"11-{name}-composing-before.png")
            for text in what:
                page.cdp("Input.imeSetComposition", text=text, selectionStart=len(text),
                         selectionEnd=len(text))
                time.sleep(0.03)
            during = page.changed(before, f"12-{name}-composing.png")
            shown = [differing(before, during, box) > 0 for box in boxes]
            wanted = [True, rest[1]]
            self.report(shown == wanted,
                        f"while {what[-1]!r} is composed into {name}, the box shows it"
                        + (" and the sum follows" if rest[1] else ", its sum as before")
                        + ("" if shown == wanted else f" (box, sum redrawn: {shown})"))
            page.cdp("Input.insertText", text=rest[0])
        elif kind == "delete":
            for _ in range(what):
                self.key229("rawKeyDown")
                page.driver.execute_script("document.execCommand('delete')")
                self.key229("keyUp")
                time.sleep(0.03)
        elif kind == "select all":
            page.select_all(self.command)
        elif kind == "paste":
            page.driver.execute_script("return navigator.clipboard.writeText(arguments[0])", what)
            # Chromium on Linux pastes on Ctrl+V whatever platform it emulates;
            # Safari's paste on the command key comes as the editing command.
            mac = self.command == page.META
            page.cdp("Input.dispatchKeyEvent", type="rawKeyDown", key="v", code="KeyV",
                     windowsVirtualKeyCode=86, modifiers=self.command,
                     commands=["paste"] if mac else [])
            page.cdp("Input.dispatchKeyEvent", type="keyUp", key="v", code="KeyV",
                     windowsVirtualKeyCode=86, modifiers=self.command)
            time.sleep(0.2)

    def copied(self):
        """The focused box's text, selected and copied with the device's
        command key, as from a keyboard attached to the tablet."""
        return self.page.copied(self.command)

    @staticmethod
    def box_at(panel, name):
        """The box NAME as a rectangle of the page."""
        left, top, width, height = weblayout.numbers("panel.box." + name)
        return panel[1][0] + left, panel[1][1] + top, width, height

    def tap_box(self, panel, name, end="right"):
        """Taps the box NAME 4 pixels inside its left or right END."""
        page = self.page
        left, top, width, height = box = self.box_at(panel, name)
        x = left + 4 if end == "left" else left + width - 4
        page.tap(x - page.client[0], top + height // 2 - page.client[1])
        time.sleep(0.15)
        return box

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
            return None
        # The tap that opened the panel lets the keyboard come for q1, which
        # has the focus: the keyboard's element over q1 takes the page's.
        q1 = self.box_at(panel, "q1")
        got = page.driver.execute_script(_FOCUSED)
        rect = got and [round(v) for v in got["rect"]]
        self.report(bool(got) and got["editable"] and not got["canvas"]
                    and all(abs(a - b) <= 1 for a, b in zip(rect, q1)),
                    f"on {device}, the panel opened by a tap focuses the keyboard's element "
                    f"over q1, at {tuple(q1)}: "
                    + (f"{got['tag']} at {tuple(rect)}" if got else "nothing focused"))
        for name, end, steps, text, sum_name, total in ROWS:
            box = self.tap_box(panel, name, end)
            self.focused_at(box, name)
            for step in steps:
                self.send(step, name, (box, self.box_at(panel, sum_name)))
            time.sleep(0.1)
            typed = self.copied()
            page.settled(f"10-{name}.png")
            self.tap_box(panel, sum_name)
            got = self.copied()
            said = ", ".join(kind if what is None else f"{kind} {what!r}"
                             for kind, what, *_ in steps)
            self.report(typed == text and got == total,
                        f"on {device}, tapped at its {end} end, {said} into {name}: "
                        f"\"{typed}\" (wanted \"{text}\"), "
                        f"{sum_name} \"{got}\" (wanted \"{total}\")")
        got = page.driver.execute_script(_FOCUSED)
        self.report(got and got["canvas"],
                    f"on {device}, a read-only box takes the focus from the keyboard's element: "
                    f"the focus on {got and got['tag']}")
        return panel

    def sharp(self, panel, client):
        """At a device pixel ratio of 2 the page's CSS pixels are those at 1:
        the panel opened by keys lies where PANEL lay there, in a main window
        whose client area was at CLIENT. Screenshots are in device pixels,
        taps and the element's place in CSS pixels."""
        page = self.page
        before = page.settled("02-start.png")
        page.press("м", page.ALT)
        page.press("р")
        page.changed(before, "03-panel.png")
        page.client = client
        box = self.tap_box(panel, "q1")
        self.focused_at(box, "q1 at ratio 2")
        self.send(("tap", "7.5"), "q1", ())
        typed = self.copied()
        self.tap_box(panel, "otkl1")
        got = self.copied()
        self.report(typed == "07.5" and got == "-7.5",
                    f"at ratio 2, '7.5' tapped into q1: \"{typed}\", otkl1 \"{got}\"")


def quiet(driver, device, report):
    said = [e["message"] for e in driver.get_log("browser")
            if e["level"] in ("SEVERE", "WARNING")]
    report(not said, f"no errors or warnings in the browser's console on {device}"
           + (f": {said[:3]}" if said else ""))


def emulated(chromium, url, shots, folder, agent, platform, ratio=1):
    """A Chromium emulating a tablet, before the page loads, and its page."""
    driver = chromium()
    page = webpage.Page(driver, os.path.join(shots, "touch-" + folder))
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": url.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page.cdp("Emulation.setDeviceMetricsOverride", width=VIEW[0], height=VIEW[1],
             deviceScaleFactor=ratio, mobile=True)
    page.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.cdp("Emulation.setUserAgentOverride", userAgent=agent, platform=platform)
    return driver, page


def run(chromium, url, shots, first_chart, layout, report):
    panel = client = None
    for device, folder, agent, platform, command in DEVICES:
        driver, page = emulated(chromium, url, shots, folder, agent, platform)
        try:
            picture, _ = first_chart(page, url + "?lang=ru", "01-start.png")  # a Russian panel
            if picture:
                touch = driver.execute_script("return navigator.maxTouchPoints")
                report(touch > 0, f"{device}: {touch} touch points")
                panel = Tablet(page, layout, report, command).run(picture, device) or panel
                client = page.client
                quiet(driver, device, report)
        finally:
            driver.quit()
    if not panel:
        return
    device, folder, agent, platform, command = DEVICES[0]
    driver, page = emulated(chromium, url, shots, folder + "-ratio2", agent, platform, 2)
    try:
        if first_chart(page, url + "?lang=ru", "01-start.png", scale=2)[0]:
            Tablet(page, layout, report, command).sharp(panel, client)
    finally:
        driver.quit()
