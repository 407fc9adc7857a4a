# SPDX-License-Identifier: GPL-3.0-or-later
"""A graphics reset while the student works: the browser loses the canvas's
WebGL context (a crashed GPU process, a phone's background tab under memory
pressure) and gives it back. Every window must then be as it was, pixel for
pixel: the tracing, a dragged marker and its read-out, the construction and
the vector, the calculation panel over them with its values and the box that
has the keys; and it must go on answering: the keys typed go on into that
box, the panel counts, closing it shows the main window as before the loss,
and a scale click draws the chart anew.

In Chromium the loss comes twice on one page: through WEBGL_lose_context
(loseContext, then restoreContext), and from a crash of the GPU process
(DevTools' Browser.crashGpuProcess). In Firefox and WebKit through
WEBGL_lose_context. What each engine did is printed as a note: whether the
page heard the loss and the restoration, and how long the restoration took.

A context the browser does not give back (loseContext without restoreContext)
leaves the page saying so in the interface's language, with a button that
reloads the page; given back after all, it takes the message away.
"""
import os
import time

import webengines
import webwindows
import weblayout
import webpage
from weblayout import CHART, CLIENT
from webpixels import bounds, differing

# Counts the canvas's losses and restorations as the page sees them.
WATCH = """
const canvas = document.getElementById('screen');
window.__gl = {lost: 0, restored: 0};
canvas.addEventListener('webglcontextlost', () => {
    __gl.lost++; __gl.lostAt = performance.now(); });
canvas.addEventListener('webglcontextrestored', () => {
    __gl.restored++; __gl.restoredAt = performance.now(); });
"""
# The canvas's own context (of either version) and its loss extension.
CONTEXT = """
const canvas = document.getElementById('screen');
const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
window.__loss = gl.getExtension('WEBGL_lose_context');
"""
LOSE = CONTEXT + "__loss.loseContext(); return true;"
RESTORE = "__gl.askedAt = performance.now(); __loss.restoreContext(); return true;"

PAGE_GREY = (51, 51, 51)
WAYS = {"extension": "WEBGL_lose_context", "crash": "a crash of the GPU process"}


class Loss:
    """The case on PAGE (a page of webpage or webdriverpage), its checks
    reported through REPORT, which tags them with the engine."""

    def __init__(self, page, layout, report, engine):
        self.page = page
        self.driver = page.driver
        self.report = report
        self.engine = engine
        self.exercise = webwindows.Windows(page, layout, report)

    def counts(self):
        return self.driver.execute_script("return window.__gl;")

    def wait_for(self, key, count, timeout):
        deadline = time.monotonic() + timeout
        seen = self.counts()
        while time.monotonic() < deadline and seen[key] < count:
            time.sleep(0.1)
            seen = self.counts()
        return seen

    def work(self, start):
        """The student's work before the loss: bal1 dragged with its read-out,
        the construction and the vector, and the panel over them with q1 =
        1.5 and "11" typed into r1, which keeps the keys. The main window
        before the panel opened, and the panel's place."""
        page, exercise = self.page, self.exercise
        exercise.main_window = bounds(start, lambda rgb: rgb != PAGE_GREY)
        self.driver.execute_script(WATCH)
        page.park()
        shot = page.settled("01-start.png")
        page.drag(474, 173, 514, 173, 8)
        page.park()
        shot = page.changed(shot, "02-dragged.png")
        page.tap(*webwindows.CONSTRUCT)
        page.park()
        shot = page.changed(shot, "03-built.png")
        page.click(514, 214)
        page.park()
        main = page.changed(shot, "04-vector.png")
        panel = exercise.open_panel(main)
        if not panel:
            return None, None
        exercise.box(panel, *weblayout.box_centre("q1"), "1.5")
        exercise.box(panel, *weblayout.box_centre("r1"), "11")
        return main, panel

    def compare(self, before, name, what):
        """The page now against BEFORE, whole."""
        self.page.park()
        after = self.page.settled(name)
        if (after.width, after.height) != (before.width, before.height):
            self.report(False, f"{what}: the page is {after.width} x {after.height}, "
                        f"was {before.width} x {before.height}")
            return after
        n = differing(before, after, (0, 0, before.width, before.height))
        self.report(n == 0, f"{what}: every window as before the loss, pixel for pixel "
                    f"({n} of {before.width * before.height} pixels differ)")
        return after

    def lose(self, how, name):
        """Loses the context HOW ("extension" or "crash") and waits for it to
        come back; whether it came."""
        self.driver.execute_script("delete __gl.askedAt;")
        seen = self.counts()
        lost, restored = seen["lost"], seen["restored"]
        began = time.monotonic()
        what = WAYS[how]
        if how == "crash":
            self.page.cdp("Browser.crashGpuProcess")
        else:
            self.driver.execute_script(LOSE)
        seen = self.wait_for("lost", lost + 1, 10)
        heard = seen["lost"] > lost
        if how == "extension" and heard:
            time.sleep(0.5)  # the page as it is while lost, then back
            self.page.shot(f"{name}-lost.png")
            self.driver.execute_script(RESTORE)
        seen = self.wait_for("restored", restored + 1, 30)
        back = seen["restored"] > restored
        since = "askedAt" if how == "extension" else "lostAt"
        took = (f" {seen['restoredAt'] - seen[since]:.0f} ms after "
                + ("restoreContext" if how == "extension" else "the loss")
                if heard and back else "")
        print(f"note [{self.engine}] {what}: the page heard "
              + ("the loss" if heard else "no loss")
              + (f", and the restoration{took}" if back else ", and no restoration")
              + f" (in {time.monotonic() - began:.1f} s)", flush=True)
        self.report(heard and back, f"{what}: the page hears the loss and the restoration")
        return back

    def run(self, start, ways):
        """The work, then each of WAYS in turn, each checked."""
        page, exercise = self.page, self.exercise
        main, panel = self.work(start)
        if not panel:
            return
        frame, _, border = panel
        page.park()
        before = page.settled("05-before.png")
        typed = "11"
        for i, how in enumerate(ways):
            if not self.lose(how, f"{6 + i}-{how}"):
                continue
            after = self.compare(before, f"{6 + i}-{how}-back.png", f"back after {WAYS[how]}")
            # The keys go on into r1, and the panel counts: otkl1 = r1 - q1 - s1.
            page.type("5")
            typed += "5"
            before = page.changed(after, f"{6 + i}-{how}-typed.png", timeout=3)
            want = f"{float(typed) - 1.5:g}"
            got = exercise.box(panel, *weblayout.box_centre("otkl1"))
            self.report(got == want, f"after the loss the keys go on into r1, the box that had "
                        f"them, and the panel counts: otkl1 \"{got}\" for r1 = {typed}")
            # The keys back to r1, whose text the copy leaves selected: the
            # next key replaces it.
            got = exercise.box(panel, *weblayout.box_centre("r1"))
            self.report(got == typed, f"r1 holds \"{got}\", all that was typed into it")
            typed = ""
            page.park()
            before = page.settled(f"{6 + i}-{how}-before-next.png")
        # Closed, the panel uncovers the main window as it was before the loss;
        # a scale click then draws the chart anew.
        page.click(frame[0] + frame[2] - 14, frame[1] + border + 8, page=True)
        page.park()
        closed = page.changed(before, "10-panel-closed.png")
        exercise.same(main, closed, CLIENT, "the panel closed after the losses, the main window "
                      "(the tracing, bal1 and its read-out, the construction and the vector) "
                      "as before them")
        page.click(*webwindows.OPTION["2:1"])
        page.park()
        doubled = page.changed(closed, "11-double.png")
        exercise.grid(doubled, "2:1", "after a click on \"2:1\" after the losses")
        exercise.changed(closed, doubled, CHART, "the chart drawn anew at 2:1 after the losses")


def never_back(url, shots, layout, first_chart, report):
    """A context the browser does not give back: the page says so, in the
    interface's language, and its button reloads the page."""
    waiting = {"ru": "Графика браузера была сброшена",
               "en": "The browser's graphics were reset"}
    button = {"ru": "Обновить страницу", "en": "Reload the page"}
    driver = webpage.chromium()
    page = webpage.Page(driver, os.path.join(shots, "never-back"))
    try:
        for language in ("en", "ru"):
            picture, _ = first_chart(page, f"{url}?lang={language}", f"01-start-{language}.png")
            if not picture:
                return
            page.park()
            before = page.settled(f"01-settled-{language}.png")
            driver.execute_script(LOSE)
            time.sleep(1)
            early = driver.execute_script("return !!document.getElementById('lost');")
            deadline = time.monotonic() + 10
            said = None
            while time.monotonic() < deadline and not said:
                said = driver.execute_script(
                    "const box = document.getElementById('lost');"
                    "return box && box.getClientRects().length ?"
                    " [box.querySelector('p').textContent, box.querySelector('button').textContent,"
                    " document.activeElement === box.querySelector('button')] : null;")
                time.sleep(0.2)
            page.shot(f"02-said-{language}.png")
            report(not early and said is not None and said[0].startswith(waiting[language])
                   and said[1] == button[language] and said[2],
                   f"a context not given back, {language}: after some seconds, not at once, "
                   f"the page says \"{(said or ['nothing'])[0][:60]}…\" with a focused button "
                   f"\"{(said or ['', ''])[1]}\"")
            if language == "en" and said:
                # Given back late after all, the context takes the message away.
                driver.execute_script("__loss.restoreContext();")
                deadline = time.monotonic() + 10
                while (time.monotonic() < deadline
                       and driver.execute_script("return !!document.getElementById('lost');")):
                    time.sleep(0.2)
                after = page.settled("02-back-late-en.png")
                n = differing(before, after, (0, 0, before.width, before.height))
                report(n == 0, f"the context given back after the message: the message gone, "
                       f"the page as before the loss ({n} pixels differ)")
            if language == "ru" and said:
                began = driver.execute_script("return performance.timeOrigin;")
                page.click(*driver.execute_script(
                    "const r = document.querySelector('#lost button').getBoundingClientRect();"
                    "return [r.x + r.width / 2, r.y + r.height / 2];"), page=True)
                deadline = time.monotonic() + 60
                again = False
                while time.monotonic() < deadline and not again:
                    time.sleep(0.3)
                    again = (driver.execute_script("return performance.timeOrigin;") != began
                             and layout.chart_origin(page.shot("03-reloaded.png")) is not None)
                report(again, "a click on its button reloads the page, and the program starts "
                       "again")
    finally:
        driver.quit()


def chromium(url, shots, layout, report, first_chart):
    driver = webpage.chromium()
    page = webpage.Page(driver, os.path.join(shots, "lost"))
    # The panel's sums are read through the clipboard.
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": url.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    try:
        picture, _ = first_chart(page, url + "?lang=ru", "00-start.png")
        if picture:
            Loss(page, layout, report, "chromium").run(picture, ("extension", "crash"))
    finally:
        driver.quit()


def engine(name, url, shots, layout, report):
    def tagged(ok, what):
        report(ok, f"[{name}] {what}")

    with webengines.engine_page(name, webengines.SIZE, os.path.join(shots, name, "lost"),
                                tagged) as page:
        if page is None:
            return
        picture, _ = webengines.first_chart(page, layout, url + "?lang=ru")
        tagged(picture is not None, "the first chart, before the loss")
        if picture:
            Loss(page, layout, tagged, name).run(picture, ("extension",))


def run(url, shots, layout, report, first_chart, engines=("chromium", "firefox", "webkit")):
    for name in engines:
        if name == "chromium":
            chromium(url, shots, layout, report, first_chart)
            never_back(url, shots, layout, first_chart, report)
        else:
            engine(name, url, shots, layout, report)



if __name__ == "__main__":
    # weblost.py SITE SHOTS SOURCES [ENGINE...]: these checks alone, in the
    # engines named (all three unless named).
    import sys

    import alone

    def checks(url, shots, layout, report, engines):
        def first_chart(page, url, name):
            return webengines.first_chart(page, layout, url)

        run(url, shots, layout, report, first_chart,
            tuple(engines) or ("chromium", "firefox", "webkit"))

    sys.exit(alone.run(checks, sys.argv[1:]))
