# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole exercise in the browser, as a student does it: the scales (and a
flood of clicks on them), new tracings by mouse and by keys, the calculation
panel (typing, a paste past the length limit), both markers dragged (one by
mouse, one by finger), the construction, the axis vector, clearing, and the
about window's hold. Every check reads pixels of a screenshot where
the layout puts them, as the desktop's display tests do; positions are pixels
of the main window's client area.
"""
import time

import weblayout
from weblayout import CHART, CLIENT, DIAGRAM, LEAD3, OPTIONS, within
from webpixels import bounds, changed_bounds, count, differing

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


class Exercise:
    # The access keys of the menu and of "Новая ЭКГ" in it.
    MENU_KEYS = ("м", "н")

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
        x0, y0, w, h = found
        rows = [y for y in range(page.client[1], y0 + h)
                if any(sum(opened.pixel(x, y)) < 200 for x in range(x0 + 20, x0 + w - 5))]
        entries = []
        for y in rows:  # an underlined letter's line belongs to its entry
            if entries and y - entries[-1][-1] <= 5:
                entries[-1].append(y)
            else:
                entries.append([y])
        if len(entries) != 4:
            self.report(False, f"the menu shows 4 entries: found {len(entries)}")
            return False
        middle = (entries[index][0] + entries[index][-1]) // 2
        press(x0 + 40 - page.client[0], middle - page.client[1])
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

    # --- The exercise -----------------------------------------------------------

    def run(self, start):
        page = self.page
        self.main_window = bounds(start, lambda c: c != (51, 51, 51))
        page.park()
        start = page.settled("11-start.png")
        self.marker(start, *BAL1, "bal1 at start")
        self.marker(start, *BAL2, "bal2 at start")
        shot = self.scales(start)
        shot = self.flood(shot)
        shot = self.new_tracings(shot)
        shot = self.panel(shot)
        shot = self.drags(shot)
        shot = self.construction(shot)
        return self.about(shot)

    def scales(self, start):
        before = start
        for scale, name in (("1:2", "12-half"), ("2:1", "13-double"), ("1:1", "14-back")):
            self.page.click(*OPTION[scale])
            self.page.park()
            shot = self.page.changed(before, f"{name}.png")
            self.grid(shot, scale, f"after a click on \"{scale}\"")
            before = shot
        self.same(start, before, CHART, "back at 1:1, the chart as at start")
        return before

    def flood(self, before):
        """200 clicks on "1:2" and "2:1" in turn as fast as they come, then one
        on "1:1": the page keeps up, and the chart is the one at 1:1 again."""
        page = self.page
        start = time.monotonic()
        for i in range(200):
            x, y = OPTION["1:2" if i % 2 else "2:1"]
            page.mouse("mousePressed", x, y, buttons=1)
            page.mouse("mouseReleased", x, y)
        page.click(*OPTION["1:1"])
        page.park()
        shot = page.settled("14-flooded.png")
        took = time.monotonic() - start
        self.grid(shot, "1:1",
                  f"after 200 clicks on the other scales and one on \"1:1\" ({took:.1f} s)")
        self.same(before, shot, CHART, "the chart after the flood of clicks as before it")
        return shot

    def new_tracings(self, before):
        page = self.page
        if self.menu_entry(0, before):
            page.park()
            shot = page.changed(before, "15-new-mouse.png")
            self.changed(before, shot, LEAD3, "\"Новая ЭКГ\" by mouse changes the tracing")
            self.grid(shot, "1:1", "after a new tracing")
            self.same(before, shot, DIAGRAM, "a new tracing leaves the diagram")
            before = shot
        page.click(*OPTION["2:1"])
        page.park()
        before = page.changed(before, "16-double.png")
        # Alt+М opens the menu and Н chooses "Новая ЭКГ", as the keys come
        # from a Russian layout.
        page.press(self.MENU_KEYS[0], page.ALT)
        opened = page.changed(before, "17-alt.png", timeout=3)
        menu, new = (key.upper() for key in self.MENU_KEYS)
        self.report(opened.data != before.data, f"Alt+{menu} opens the menu")
        page.press(self.MENU_KEYS[1])
        shot = page.changed(opened, "18-new-keys.png", timeout=3)
        self.changed(before, shot, LEAD3,
                     f"\"Новая ЭКГ\" by Alt+{menu}, {new} changes the tracing")
        self.grid(shot, "2:1", "kept by a new tracing")
        self.same(before, shot, DIAGRAM, "a new tracing by keys leaves the diagram")
        return shot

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

    def panel(self, before):
        page = self.page
        opened = self.open_panel(before)
        if not opened:
            return before
        frame, (x, y), border = opened

        def box(name, text=None):
            return self.box(opened, *weblayout.box_centre(name), text)

        self.report(box("otkl1") == "0", "otkl1 reads 0 when the panel opens")
        box("q1", "1.5")
        got = box("otkl1")
        self.report(got == "-1.5", f"otkl1 after q1 = 1.5: \"{got}\"")
        for name, text in (("r1", "11.5"), ("s1", "2"), ("q3", "2.5"), ("r3", "8.5"), ("s3", "4")):
            box(name, text)
        sums = box("otkl1"), box("otkl3")
        self.report(sums == ("8", "2"), f"otkl1 = 11.5 - 1.5 - 2 and otkl3 = 8.5 - 2.5 - 4: {sums}")

        # Behind the panel nothing reacts, and Escape leaves it open: it closes
        # only by its close button. The keys stay with the panel.
        s3_x, s3_y = weblayout.box_centre("s3")
        page.click(x + s3_x, y + s3_y, page=True)
        page.select_all()
        typed = page.settled("20-panel-typed.png")
        page.click(*OPTION["1:2"])
        page.press("Escape")
        time.sleep(0.5)
        still = page.settled("21-panel-escape.png")
        # (The text cursor blinks in the panel: the chart and the options are compared.)
        for rect, what in ((CHART, "the chart"), (OPTIONS, "the options")):
            self.same(typed, still, rect,
                      f"{what} after a click on \"1:2\" behind the panel and Escape")
        self.report(page.png() != before.data, "Escape leaves the panel open")
        page.type("5")
        got = box("otkl3")
        self.report(got == "1", f"typed on after the click behind it, s3 = 5: otkl3 \"{got}\"")
        # A paste of 40,000 digits keeps the first 32,767.
        page.to_clipboard("1" * 40000)
        q1_x, q1_y = weblayout.box_centre("q1")
        page.click(x + q1_x, y + q1_y, page=True)
        page.select_all()
        page.press("v", page.CONTROL)
        got = box("q1")
        self.report(len(got) == 32767 and set(got) == {"1"},
                    f"a paste of 40,000 digits into q1 keeps {len(got):,} of them")
        page.click(frame[0] + frame[2] - 14, frame[1] + border + 8, page=True)
        page.park()
        closed = page.changed(still, "22-panel-closed.png")
        self.same(before, closed, CLIENT,
                  "its close button closes the panel, the main window as before")
        return closed

    def drags(self, before):
        page = self.page
        # bal1's centre starts at (474, 173): 40 pixels to the right put its
        # left at 7030 + 40 * 15 = 7630 twips.
        page.drag(474, 173, 514, 173, 8)
        page.park()
        shot = page.changed(before, "23-bal1-dragged.png")
        self.marker(shot, 7630, 2520, "bal1 dragged 40 pixels right by mouse")
        self.no_marker(shot, *BAL1, "bal1 dragged away")
        self.changed(before, shot, LABEL1, "bal1's read-out follows")
        # bal2's centre starts at (525, 77): 107 pixels down by finger put its
        # top at 1080 + 107 * 15 = 2685 and its left at 7800 - 0.56 * 107 * 15.
        page.touch_drag(525, 77, 525, 184, 12)
        page.park()
        dragged = page.changed(shot, "24-bal2-dragged.png")
        self.marker(dragged, 6901.2, 2685,
                    f"bal2 dragged 107 pixels down by {page.finger}, along lead III")
        self.no_marker(dragged, *BAL2, "bal2 dragged away")
        self.changed(shot, dragged, LABEL2, "bal2's read-out follows")
        self.same(before, dragged, CHART, "dragging leaves the chart")
        return dragged

    def construction(self, dragged):
        page = self.page
        # "&Построение" at (5640, 5400), 1500 x 330, tapped.
        page.tap(*CONSTRUCT)
        page.park()
        built = page.changed(dragged, "25-built.png")
        self.no_marker(built, 7630, 2520, "bal1 hidden by the construction")
        self.no_marker(built, 6901.2, 2685, "bal2 hidden by the construction")
        # Through bal1's centre (7712.5, 2602.5): green in pixel column 514
        # alone from row 6 to row 340, checked where no diagram element lies.
        bad = []
        for r in (6, 7, 30, 100, 130, 230, 265, 300, 340):
            cols = [x for x in (513, 514, 515)
                    if self.pixel(built, x, r) == GREEN]
            if cols != [514]:
                bad.append(str(r))
        bad += [f"end:{r}" for r in (5, 341) if self.pixel(built, 514, r) == GREEN]
        self.report(not bad, "the perpendicular through bal1: green in column 514 alone, rows 6-340"
                    + (f" (wrong at {', '.join(bad)})" if bad else ""))
        # Through bal2's centre (6983.7, 2767.5), 0.625 down per twip right.
        bad = []
        for c in (332, 345, 370, 420, 560, 600):
            lo = (2767.5 + 0.625 * (15 * c - 6983.7)) / 15
            hi = (2767.5 + 0.625 * (15 * c + 15 - 6983.7)) / 15
            if not (self.near(built, c, int(lo + 0.5), GREEN)
                    and self.near(built, c, int(hi - 0.5), GREEN)):
                bad.append(f"{c}:{int(lo + 0.5)}-{int(hi - 0.5)}")
            for r in (int(lo) - 3, int(hi) + 3):
                if self.pixel(built, c, r) == GREEN:
                    bad.append(f"{c}:{r}")
        self.report(not bad, "the perpendicular through bal2, slope 0.625"
                    + (f" (wrong at {', '.join(bad)})" if bad else ""))
        n = count(built, self.area(CHART), lambda rgb: rgb == GREEN)
        self.report(n == 0, f"the construction lies beneath the chart: {n} green pixels there")

        # A click where the green lines cross, (514, 214): the red vector runs
        # from (473.97, 173.97) to (514.5, 214.5), ending in a small ellipse.
        page.click(514, 214)
        page.park()
        vector = page.changed(built, "26-vector.png")
        bad = []
        for t in (0.4, 0.6, 0.8):
            vx, vy = 473.97 + t * (514.5 - 473.97), 173.97 + t * (214.5 - 173.97)
            if not self.near(vector, int(vx), int(vy), RED):
                bad.append(f"on:{int(vx)},{int(vy)}")
            for sx, sy in ((int(vx) + 4, int(vy) - 4), (int(vx) - 4, int(vy) + 4)):
                if self.reddish(vector, sx, sy):
                    bad.append(f"beside:{sx},{sy}")
        if not self.near(vector, 514, 214, RED):
            bad.append("end")
        if not self.near(vector, 514, 218, RED):
            bad.append("mark below")
        bad += [where for where, (px, py) in (("past the mark", (514, 222)),
                                                ("past the end", (521, 221)))
                if self.reddish(vector, px, py)]
        self.report(not bad, "the red vector from (473, 173) to (514, 214), its mark at the release"
                    + (f" (wrong at {', '.join(bad)})" if bad else ""))
        self.same(built, vector, CHART, "the vector leaves the chart")

        # "&Очистить" at (7320, 5400): the diagram as before the construction.
        page.click(*CLEAR)
        page.park()
        cleared = page.changed(vector, "27-cleared.png")
        self.same(dragged, cleared, DIAGRAM, "\"Очистить\" clears the construction and the vector")
        return cleared

    def about(self, before):
        page = self.page
        # Chosen by finger: the menu answers taps.
        if not self.menu_entry(3, before, finger=True):
            return before
        chosen = time.monotonic()
        shown = page.changed(before, "28-about.png")
        frame = changed_bounds(before, shown)
        self.report(frame and frame[2:] == ABOUT,
                    f"the about window, chosen by {page.finger}, shows, {frame[2]} x {frame[3]}"
                    if frame else "no about window after a tap on its menu entry")
        if frame:
            self.centred_on_main_window(frame, "the about window")
        # Neither a click, a key nor a press behind it ends the hold early.
        page.click(frame[0] + 200 - page.client[0], frame[1] + 120 - page.client[1])
        page.press("Escape")
        page.click(*OPTION["1:2"])
        page.press(self.MENU_KEYS[0], page.ALT)
        while time.monotonic() - chosen < 4.5:
            time.sleep(0.1)
        held = page.png() == shown.data
        self.report(held, "the about window still shows, unchanged, 4.5 s after it was chosen, "
                    "after a click on it, Escape, a click on \"1:2\" and "
                    f"Alt+{self.MENU_KEYS[0].upper()}")
        while time.monotonic() - chosen < 15 and page.png() != before.data:
            time.sleep(0.1)
        took = time.monotonic() - chosen
        page.park()
        after = page.settled("29-after-about.png")
        self.report(4.9 <= took <= 7.0,
                    f"the about window closed by itself {took:.1f} s after it was chosen")
        self.same(before, after, CLIENT, "the main window unchanged after the about window")
        return after

    # --- Pixels of the client area -------------------------------------------

    def pixel(self, picture, x, y):
        return picture.pixel(self.page.client[0] + x, self.page.client[1] + y)

    def near(self, picture, x, y, colour):
        return any(self.pixel(picture, x + i, y + j) == colour
                   for i in (-1, 0, 1) for j in (-1, 0, 1))

    def reddish(self, picture, x, y):
        r, g, b = self.pixel(picture, x, y)
        red_above, green_below, blue_below = REDDISH
        return r > red_above and g < green_below and b < blue_below
