# SPDX-License-Identifier: GPL-3.0-or-later
"""The exercise in the other engines a student may have: Firefox (Gecko,
through its WebDriver BiDi) and WebKit (Safari's engine, the only one on an
iPhone or iPad, through WebKitWebDriver), each on an X display of its own,
with software GL as on a machine without a GPU.

Each engine runs the scenarios every platform runs (tests/scenarios, through
webscenarios.py) by mouse and keys, their checks reported as "[engine, ru]
...", and then its pictures of the main window are compared with Chromium's
at the same steps: the diagram, the options, the buttons and the
panel should come out the same, pixel for pixel, whatever the engine; the
chart's tracing is random, so the chart is left out.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import webbidi
import webdriverpage
import webwindows
import weblayout
import webscenarios
from webpixels import Picture, bounds

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Tally  # noqa: E402

# The page's size unless Chromium's pictures give theirs: the same page size
# puts the main window and the windows centred on it at the same pixels.
SIZE = (1024, 768)


class Display:
    """A private Xvfb of SIZE, taking the first free display number itself,
    gone when the `with` block ends."""

    def __init__(self, size):
        self.size = size

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{self.size[0]}x{self.size[1]}x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as number:
            line = number.readline().strip()
        if not line:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + line
        self.folders = []
        return self

    def folder(self, prefix):
        """A new folder, removed with the display."""
        self.folders.append(tempfile.mkdtemp(prefix=f"ecg-axis-{prefix}-"))
        return self.folders[-1]

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)


def firefox(display, size, russian=False):
    # In kiosk mode the page is the whole screen.
    return webbidi.firefox(language="ru-RU" if russian else "en-US",
                           display=display.name, size=size)


def webkit(display, size, russian=False):
    if not russian:
        return webdriverpage.webkit(display.name, size=size)
    # WebKit takes its languages from the locale, which needs to exist: made
    # here, in a folder of the test's own.
    locales = display.folder("locales")
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                    os.path.join(locales, "ru_RU.UTF-8")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return webdriverpage.webkit(display.name, size=size, env={
        "LOCPATH": locales, "LANG": "ru_RU.UTF-8", "LANGUAGE": "ru"})


# Each engine: how it starts, the margin of its screen around the page
# (Firefox's page is the whole screen, WebKit's window has a tool bar), and
# whether the letters its driver cannot send go to the display itself.
ENGINES = {
    "firefox": (firefox, 0, False),
    "webkit": (webkit, 256, True),
}

# The steps compared with Chromium's pictures, by their screenshots' names.
COMPARED = (("11-start.png", "at start"), ("19-panel.png", "the panel opened"),
            ("20-panel-typed.png", "the panel typed into"),
            ("23-bal1-dragged.png", "bal1 dragged"), ("24-bal2-dragged.png", "bal2 dragged"),
            ("25-built.png", "the construction"), ("26-vector.png", "the vector"),
            ("28-about.png", "the about window"))


def first_chart(page, layout, url, timeout=120):
    """Opens URL and waits for the chart with its grid at 1:1; the picture and
    the seconds it took, or None."""
    start = time.monotonic()
    page.driver.get(url)
    while time.monotonic() - start < timeout:
        picture = page.shot("01-start.png")
        origin = layout.chart_origin(picture)
        if origin and not layout.grid_faults(picture, origin, layout.scales["1:1"]):
            page.client = (origin[0] - 10, origin[1] - 10)
            return picture, time.monotonic() - start
        time.sleep(0.3)
    return None, None


def client_of(layout, picture):
    origin = layout.chart_origin(picture)
    return (origin[0] - 10, origin[1] - 10) if origin else None


def outside_chart(a, ca, b, cb):
    """Pixels of the client area outside the chart that differ between A, its
    client area at CA, and B, at CB; and how many were compared."""
    cx, cy, cw, ch = weblayout.CLIENT
    hx, hy, hw, hh = weblayout.CHART
    n = 0
    for y in range(cy, cy + ch):
        for x in range(cx, cx + cw):
            if hx <= x < hx + hw and hy <= y < hy + hh:
                continue
            if a.pixel(ca[0] + x, ca[1] + y) != b.pixel(cb[0] + x, cb[1] + y):
                n += 1
    return n, cw * ch - hw * hh


def like_chromium(name, shots, layout, chromium_shots, report):
    """The engine's pictures in SHOTS against Chromium's at the same steps."""
    worst = []
    for shot, what in COMPARED:
        mine = os.path.join(shots, shot)
        theirs = os.path.join(chromium_shots, shot)
        if not (os.path.exists(mine) and os.path.exists(theirs)):
            report(False, f"{what}: no picture to compare with Chromium's ({shot})")
            continue
        with open(mine, "rb") as f:
            a = Picture(f.read())
        with open(theirs, "rb") as f:
            b = Picture(f.read())
        ca, cb = client_of(layout, a), client_of(layout, b)
        if not ca or not cb:
            report(False, f"{what}: no chart in the picture to find the window by ({shot})")
            continue
        n, total = outside_chart(a, ca, b, cb)
        worst.append(n)
        report(n == 0, f"{what}: the main window outside the chart as in Chromium "
               f"({n} of {total} pixels differ)")
    return worst


def page_size(chromium_shots):
    try:
        with open(os.path.join(chromium_shots, "11-start.png"), "rb") as f:
            picture = Picture(f.read())
        return picture.width, picture.height
    except OSError:
        return SIZE


@contextlib.contextmanager
def engine_page(name, size, folder, tagged):
    """NAME's browser on an Xvfb of its own, its page SIZE CSS pixels, and the
    page with its screenshots in FOLDER; None, told to TAGGED as one failure,
    when the browser does not start."""
    start, margin, on_display = ENGINES[name]
    with Display((size[0] + margin, size[1] + margin)) as display:
        try:
            driver = start(display, size)
        except Exception as e:  # a browser that does not start is one failure, not the end
            tagged(False, f"the browser starts: {type(e).__name__}: {e}")
            yield None
            return
        try:
            yield webdriverpage.Page(driver, folder, name, display.name if on_display else None)
        finally:
            driver.quit()


def run_engine(name, url, shots, layout, report, chromium_shots, glyphs):
    size = page_size(chromium_shots)
    began = time.monotonic()
    tally = Tally(report)
    tagged = tally.tagged(f"[{name}] ")

    with engine_page(name, size, os.path.join(shots, name), tagged) as page:
        if page is None:
            return
        driver = page.driver
        # In Russian, as Chromium's pictures are, whatever the browser's language.
        picture, took = first_chart(page, layout, url + "?lang=ru")
        tagged(picture is not None,
               f"the first chart, grid at 1:1, after {took:.1f} s from navigation"
               if picture else "the first chart with its grid at 1:1, within 120 s")
        if not picture:
            return
        tagged(driver.title == layout.caption,
               f"the page's title is the caption (\"{driver.title}\")")
        faults = layout.serif_faults(picture, (page.client[0] + 10, page.client[1] + 10))
        tagged(not faults, "the lead names in a serif face"
               + (f": {faults[0]}" if faults else ""))
        faults = layout.clipped_faults(picture, page.client)
        tagged(not faults, "\"III отведение\" whole in its box"
               + (f": {faults[0]}" if faults else ""))
    # The exercise, in a browser of its own, whose console the scenarios check.
    webscenarios.run(url, shots, webscenarios.SOURCES, glyphs, tally.tagged(),
                     name, "ru")
    like_chromium(name, webscenarios.folder(shots, name, "ru"), layout, chromium_shots, tagged)
    print(f"[{name}] {tally.summary()} in {time.monotonic() - began:.0f} s", flush=True)


def russian(name, url, shots, layout, report):
    """Under a Russian browser the panel writes its sums with a comma."""
    def tagged(ok, what):
        report(ok, f"[{name}] {what}")

    start, margin, _ = ENGINES[name]
    with Display((SIZE[0] + margin, SIZE[1] + margin)) as display:
        driver = start(display, SIZE, russian=True)
        try:
            page = webdriverpage.Page(driver, os.path.join(shots, name + "-ru"), name)
            picture, _ = first_chart(page, layout, url)
            if not picture:
                tagged(False, "under a Russian browser, the first chart within 120 s")
                return
            exercise = webwindows.Windows(page, layout, tagged)
            exercise.main_window = bounds(picture, lambda rgb: rgb != (51, 51, 51))
            page.park()
            opened = exercise.open_panel(page.settled("02-start.png"))
            if opened:
                exercise.box(opened, *weblayout.box_centre("q1"), "1.5")
                got = exercise.box(opened, *weblayout.box_centre("otkl1"))
                language = driver.execute_script("return navigator.language")
                tagged(got == "-1,5", f"under a Russian browser ({language}), otkl1 after "
                       f"q1 = 1.5: \"{got}\"")
        finally:
            driver.quit()


def run(url, shots, layout, report, chromium_shots, glyphs, engines=tuple(ENGINES)):
    """The exercise at URL in each of ENGINES, its screenshots in SHOTS,
    compared with Chromium's in CHROMIUM_SHOTS, the read-outs read by the
    glyphs GLYPHS (readoutglyphs) draws; then each under a Russian browser."""
    for name in engines:
        run_engine(name, url, shots, layout, report, chromium_shots, glyphs)
    for name in engines:
        russian(name, url, shots, layout, report)


if __name__ == "__main__":
    # webengines.py SITE SHOTS SOURCES READOUTGLYPHS [ENGINE...]: the engines
    # alone, against the Chromium pictures a run of browser.py left in SHOTS.
    import sys

    import alone

    sys.exit(alone.run(lambda url, shots, layout, report, more:
                       run(url, shots, layout, report,
                           webscenarios.folder(shots, "chromium", "ru"), more[0],
                           tuple(more[1:]) or tuple(ENGINES)),
                       sys.argv[1:]))
