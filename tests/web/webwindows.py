# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows in a page, for the browser modules that work them
(the whole exercise itself is among the scenarios every platform runs,
tests/scenarios): the menu's entries, the calculation panel opened and its
boxes typed into and copied out, and the checks of a screenshot they share.
Positions are pixels of the main window's client area.
"""
import time

import weblayout
from weblayout import within
from webpixels import changed_bounds, differing, menu_entry_rows

GREEN = weblayout.numbers("construction.perpendicular")
RED = weblayout.numbers("construction.vector")
REDDISH = weblayout.numbers("construction.reddish")
# The panel's client area; the about window.
PANEL = weblayout.numbers("panel.size")
ABOUT = weblayout.numbers("about.size")
# The middles of the scale options and of the two buttons below the diagram.
OPTION = {name: weblayout.numbers("option." + name) for name in ("1:2", "1:1", "2:1")}
CONSTRUCT = weblayout.numbers("button.construct")
CLEAR = weblayout.numbers("button.clear")
# The markers' places at start in twips, and where the read-outs' text lies.
BAL1, BAL2 = weblayout.numbers("marker.bal1"), weblayout.numbers("marker.bal2")
LABEL1, LABEL2 = weblayout.numbers("readout.label1"), weblayout.numbers("readout.label2")


class Windows:
    def __init__(self, page, layout, report):
        self.page = page
        self.layout = layout
        self.report = report

    # --- What the checks share ---------------------------------------------

    def area(self, rect):
        return within(self.page.client, rect)

    def same(self, a, b, rect, what):
        n = differing(a, b, self.area(rect))
        self.report(n == 0, f"{what}: identical ({n} pixels differ)")

    def changed(self, a, b, rect, what):
        n = differing(a, b, self.area(rect))
        self.report(n > 0, f"{what}: {n} pixels differ")

    def grid(self, picture, scale, what):
        origin = tuple(c + 10 for c in self.page.client)
        faults = self.layout.grid_faults(picture, origin, self.layout.scales[scale])
        self.report(not faults, f"grid at {scale}, {what}"
                    + (f": {len(faults)} pixels off, {faults[0]}" if faults else ""))

    def marker(self, picture, left, top, what):
        faults = weblayout.marker_faults(picture, self.page.client, left, top)
        self.report(not faults, f"{what}" + (f": {faults[0]}" if faults else ""))

    def no_marker(self, picture, left, top, what):
        n = weblayout.blue_near(picture, self.page.client, left, top)
        self.report(n == 0, f"{what}: {n} blue pixels where it was")

    def menu_entry(self, index, before, finger=False):
        """Opens "Меню" by mouse (or by FINGER) and chooses its entry INDEX
        (0 "Новая ЭКГ", 1 "Расчеты", 2 "Теория", 3 "О программе..."): the
        entries are the clusters of dark rows in the popup, which the opening
        uncovers."""
        page = self.page
        press = page.tap if finger else page.click
        press(20, -10)
        opened = page.changed(before, "menu.png")
        found = changed_bounds(before, opened)
        if not found:
            self.report(False, "\"Меню\" opens on a click")
            return False
        entries = menu_entry_rows(opened, found, page.client[1])
        if len(entries) != 4:
            self.report(False, f"the menu shows 4 entries: found {len(entries)}")
            return False
        middle = (entries[index][0] + entries[index][-1]) // 2
        press(found[0] + 40 - page.client[0], middle - page.client[1])
        return True

    def window_over(self, before, after, size):
        """The frame of a window opened over the main window: the rectangle of
        what changed; and its client area, of SIZE, inside even borders, below
        its title bar."""
        x, y, w, h = changed_bounds(before, after) or (0, 0, 0, 0)
        border = (w - size[0]) // 2
        return (x, y, w, h), (x + border, y + h - size[1] - border), border

    def centred_on_main_window(self, frame, what):
        main = self.main_window
        dx = 2 * frame[0] + frame[2] - (2 * main[0] + main[2])
        dy = 2 * frame[1] + frame[3] - (2 * main[1] + main[3])
        self.report(abs(dx) <= 1 and abs(dy) <= 1,
                    f"{what} centred on the main window: its centre {dx / 2:+}, {dy / 2:+} "
                    f"pixels off ({frame[2]} x {frame[3]} at ({frame[0]}, {frame[1]}))")

    # --- The calculation panel ---------------------------------------------

    def open_panel(self, before, finger=False):
        """Opens the panel through the menu (by FINGER) and checks its frame:
        its frame and the top-left pixel of its client area, or None."""
        if not self.menu_entry(1, before, finger):
            return None
        shown = self.page.changed(before, "19-panel.png")
        frame, client, border = self.window_over(before, shown, PANEL)
        self.report(frame[2] == PANEL[0] + 2 * border and 0 <= border <= 8
                    and 14 <= frame[3] - PANEL[1] - border <= 40,
                    f"the panel: a client area of 2910 x 2745 twips in a frame {frame[2]} x "
                    f"{frame[3]} (border {border})")
        self.centred_on_main_window(frame, "the panel")
        return frame, client, border

    def box(self, panel, bx, by, text=None):
        """Clicks the panel's box at (BX, BY) of its client area, and types TEXT
        over what it holds; without TEXT, returns what it holds, copied."""
        page, (x, y) = self.page, panel[1]
        page.click(x + bx, y + by, page=True)
        time.sleep(0.05)
        if text is None:
            return page.copied()
        page.select_all()
        page.type(text)
        return None
