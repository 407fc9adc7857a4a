# SPDX-License-Identifier: GPL-3.0-or-later
"""What a page must do that no desktop window system does for it: give the
keyboard back to the main window when the about window's hold ends (Tab and
Alt+letters answer, the browser's own keys are left to the browser), leave
the browser its own keys while the about window holds every key and click of
the program's, and end a marker's drag released outside the page with its
read-out right at once. Positions are pixels of the main window's client area.
"""
import time

import weblayout
from webpage import Page
from weblayout import CLIENT, DIAGRAM
from webpixels import bounds, differing

LABEL1 = weblayout.numbers("readout.label1")

# Lead I's axis runs along row 173 of the diagram, which bal1 keeps to; a
# point past the axis's right end inside the diagram, where a drag stops at
# that end.
LEAD1_ROW = 173
PAST_THE_END = (620, LEAD1_ROW)

# Keys the program has no use for; a press of each must reach the browser as
# if no program were there.
BROWSER_KEYS = (("F5", 0, "F5"), ("r", 2, "Ctrl+R"), ("ArrowLeft", 1, "Alt+Left"),
                ("Backspace", 0, "Backspace"))

# The browser's own keys: reload, zoom, closing and switching tabs, history.
# The program has no use for them, and holding its own input must not take
# them from the browser.
HELD_BROWSER_KEYS = (
    ("F5", 0, "F5"), ("r", Page.CONTROL, "Ctrl+R"),
    ("+", Page.CONTROL | Page.SHIFT, "Ctrl+plus"), ("=", Page.CONTROL, "Ctrl+="),
    ("-", Page.CONTROL, "Ctrl+minus"), ("0", Page.CONTROL, "Ctrl+0"),
    ("w", Page.CONTROL, "Ctrl+W"), ("Tab", Page.CONTROL, "Ctrl+Tab"),
    ("PageDown", Page.CONTROL, "Ctrl+PageDown"), ("PageUp", Page.CONTROL, "Ctrl+PageUp"),
    ("ArrowLeft", Page.ALT, "Alt+Left"))
# Keys of the program's: held, they must stay away from the browser too (a
# browser acts on Alt+letters and Tab itself).
HELD_PROGRAM_KEYS = (("м", Page.ALT, "Alt+М"), ("Tab", 0, "Tab"))

# Records, on the window after everyone else, whether a key's press was
# prevented; then prevents it itself, so that the browser does not reload or
# go back in the middle of the test.
_LISTEN = """
window.__keysSeen = [];
if (window.__keysListener) window.removeEventListener('keydown', window.__keysListener);
window.__keysListener = e => {
    window.__keysSeen.push([e.key, e.defaultPrevented]);
    e.preventDefault();
};
window.addEventListener('keydown', window.__keysListener);
"""


class Keys:
    def __init__(self, page, report):
        self.page = page
        self.report = report

    def area(self, rect):
        return self.page.client[0] + rect[0], self.page.client[1] + rect[1], rect[2], rect[3]

    def differ(self, a, b, rect):
        return differing(a, b, self.area(rect))

    def bal1(self, picture, left):
        """bal1's centre: the blue on lead I's row right of LEFT, or None."""
        band = self.area((left, LEAD1_ROW - 2, DIAGRAM[0] + DIAGRAM[2] - left, 5))
        found = bounds(picture, weblayout.is_blue, band)
        if not found:
            self.report(False, f"bal1 on lead I's axis right of column {left}")
            return None
        return found[0] + found[2] // 2 - self.page.client[0], LEAD1_ROW

    def after_about(self, after):
        """AFTER: the page as the about window's hold left it, no click since."""
        page = self.page
        self.browser_keys("with the focus where the about window left it")
        page.press("Tab")
        tabbed = page.changed(after, "41-tab-after-about.png", timeout=3)
        n = self.differ(after, tabbed, CLIENT)
        self.report(n > 0, f"after the about window, with no click, Tab moves the focus: "
                    f"{n} pixels of the window change")
        page.press("м", page.ALT)
        opened = page.changed(tabbed, "42-alt-after-about.png", timeout=3)
        self.report(opened.data != tabbed.data, "after the about window, Alt+М opens the menu")
        # Once for the popup, once for the menu bar.
        page.press("Escape")
        page.press("Escape")
        shut = page.changed(opened, "43-menu-shut.png", timeout=3)
        n = self.differ(tabbed, shut, CLIENT)
        self.report(n == 0, f"Escape twice leaves the menu: {n} pixels differ from before it")

        # A push button takes the arrows; with Alt they are still the browser's.
        self.browser_keys("with the focus moved on by Tab")
        return shut

    def browser_keys(self, where):
        """The keys the program has no use for reach the browser untouched."""
        seen = self.pressed(BROWSER_KEYS)
        swallowed = [name for (key, _, name), got in zip(BROWSER_KEYS, seen)
                     if got != [key, False]]
        self.report(len(seen) == len(BROWSER_KEYS) and not swallowed,
                    f"after the about window, {where}, the browser's own keys are left to it "
                    f"(seen {seen}" + (f"; swallowed {swallowed})" if swallowed else ")"))

    def pressed(self, keys):
        """Presses KEYS ((key, modifiers, name)); for each, whether the browser
        saw it as the program left it: [key, whether its default was
        prevented], or None where the browser saw nothing."""
        page = self.page
        page.driver.execute_script(_LISTEN)
        for key, modifiers, _ in keys:
            page.press(key, modifiers)
        time.sleep(0.3)
        seen = page.driver.execute_script("return window.__keysSeen;")
        return seen + [None] * (len(keys) - len(seen))

    def during_about(self, before):
        """BEFORE: the page settled, the main window with the keyboard. The
        about window's hold keeps the browser's own keys from the program but
        leaves them to the browser; the program's keys and a click do
        nothing, for the program or the browser."""
        page = self.page
        page.press("м", page.ALT)
        time.sleep(0.3)
        page.press("о")
        chosen = time.monotonic()
        shown = page.changed(before, "48-about-by-keys.png", timeout=5)
        if shown.data == before.data:
            self.report(False, "the about window opens by Alt+М, О")
            return before
        seen = self.pressed(HELD_BROWSER_KEYS)
        swallowed = [name for (key, _, name), got in zip(HELD_BROWSER_KEYS, seen)
                     if got != [key, False]]
        self.report(not swallowed, "while the about window holds, the browser's own keys are "
                    f"left to it (seen {seen}" + (f"; swallowed {swallowed})" if swallowed else ")"))
        seen = self.pressed(HELD_PROGRAM_KEYS)
        passed = [name for (key, _, name), got in zip(HELD_PROGRAM_KEYS, seen)
                  if got != [key, True]]
        # "Меню", which opens on a click.
        page.click(20, -10)
        page.park()
        took = time.monotonic() - chosen
        self.report(not passed and took < 4, "while the about window holds, the program's keys "
                    f"are kept from the browser too (seen {seen}, {took:.1f} s into the hold"
                    + (f"; passed {passed})" if passed else ")"))
        while time.monotonic() - chosen < 15 and page.png() != before.data:
            time.sleep(0.1)
        time.sleep(0.5)
        after = page.settled("49-after-about-by-keys.png")
        n = self.differ(before, after, CLIENT)
        self.report(n == 0, "Alt+М, Tab and a click on \"Меню\" in the about window's hold do "
                    f"nothing: after it the main window is as before ({n} pixels differ)")
        return after

    def drag_released_outside(self, before):
        """bal1 dragged past its axis's end and released outside the window: the
        diagram at once as when the release is inside, past the end."""
        page = self.page
        start = self.bal1(before, DIAGRAM[0])
        if not start:
            return before
        page.drag(*start, *PAST_THE_END, 8)
        page.park()
        inside = page.changed(before, "44-released-inside.png")
        # Back to the middle from where it stopped (the blue on its row right
        # of the centre), so that the read-out has something to change.
        end = self.bal1(inside, start[0] + 10)
        if not end:
            return inside
        page.drag(*end, *start, 8)
        page.park()
        middle = page.changed(inside, "45-back-in-the-middle.png")
        n = self.differ(inside, middle, LABEL1)
        self.report(n > 0, f"bal1 back in the middle changes its read-out: {n} pixels")
        # One move puts bal1 past its axis's end inside the window (its read-out
        # trails a move behind), the next 100 pixels right of the window, over
        # the page around it, and the release comes there: no move follows over
        # the window. (The DevTools' pointer outside the page's view reaches
        # no element at all, which a real pointer held down does.)
        outside_x = CLIENT[2] + 100
        page.point(*start)
        time.sleep(0.05)
        page.mouse("mousePressed", *start, buttons=1)
        for x in (PAST_THE_END[0], outside_x):
            time.sleep(0.1)
            page.mouse("mouseMoved", x, LEAD1_ROW, buttons=1)
        time.sleep(0.1)
        page.mouse("mouseReleased", outside_x, LEAD1_ROW)
        released = page.changed(middle, "46-released-outside.png")
        n = self.differ(inside, released, DIAGRAM)
        self.report(n == 0, f"a drag released outside the window ends at once as one released "
                    f"inside past the axis's end: {n} pixels of the diagram differ")
        page.park()
        back = page.settled("47-pointer-back.png")
        n = self.differ(inside, back, DIAGRAM)
        self.report(n == 0, f"and the pointer moved on over the page changes nothing: "
                    f"{n} pixels of the diagram differ")
        return back
