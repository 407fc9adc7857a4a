# SPDX-License-Identifier: GPL-3.0-or-later
"""What the page's mirror of the accessible objects (a screen reader's
elements over the canvas) costs while a student works: a marker's drag and
typing into the panel, each with the mirror on and off (?mirror=off), in
headless Chromium with software WebGL. Prints rows of a Markdown table.

    mirror.py SITE SOURCES

Per mouse move of a drag and per key typed: the page's main-thread work
(DevTools' TaskDuration, the program's handling and repaint, the mirror's
snapshot in the program and its update in the page), the median of five
rounds; with the mirror on also how many updates reached the page, the
longest one, and how many of its elements each changed on average.
Measures, asserts nothing.
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "web"))
from webserver import server  # noqa: E402
import weblayout  # noqa: E402
import webpage  # noqa: E402

site, sources = sys.argv[1:3]
layout = weblayout.Layout(sources)
ROUNDS = 5
MOVES = 40  # mouse moves a drag
KEYS = 40  # keys typed a round
BAL1 = (474, 173)  # bal1's middle in the client area, where a drag takes it
FRAME = 1000 / 60

# Counts the mirror's updates, their time and the elements they touch.
_WATCH = """
window.__mirror = {updates: 0, longest: 0, touched: 0};
const watched = globalThis.ecgAxisMirror;
if (watched) {
  const update = watched.update;
  watched.update = (text) => {
    const start = performance.now();
    update(text);
    const took = performance.now() - start;
    window.__mirror.updates += 1;
    window.__mirror.longest = Math.max(window.__mirror.longest, took);
  };
  const layer = document.getElementById('mirror');
  if (layer) new MutationObserver((records) => {
    window.__mirror.touched += new Set(records.map((r) => r.target)).size;
  }).observe(layer,
             {attributes: true, childList: true, subtree: true, characterData: true});
}
"""


def opened(page, url, timeout=90):
    page.driver.get(url)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        picture = page.shot("start.png")
        origin = layout.chart_origin(picture)
        if origin and not layout.grid_faults(picture, origin, layout.scales["1:1"]):
            page.client = (origin[0] - 10, origin[1] - 10)
            time.sleep(1)
            return picture
        time.sleep(0.2)
    raise RuntimeError(f"{url}: no chart")


def task_ms(page):
    metrics = page.cdp("Performance.getMetrics")["metrics"]
    return 1000 * next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def counters(page):
    return page.driver.execute_script("return window.__mirror;")


def drag_round(page, direction):
    x, y = BAL1
    page.point(x, y)
    time.sleep(0.05)
    page.mouse("mousePressed", x, y, buttons=1)
    before = task_ms(page)
    for i in range(1, MOVES + 1):
        page.mouse("mouseMoved", x + direction * i, y, buttons=1)
        time.sleep(0.02)
    time.sleep(0.3)  # the last move's repaint and update
    spent = task_ms(page) - before
    page.mouse("mouseReleased", x + direction * MOVES, y)
    time.sleep(0.2)
    return spent / MOVES


def typing_round(page):
    before = task_ms(page)
    for _ in range(KEYS):
        page.press("7")
        time.sleep(0.02)
    time.sleep(0.3)
    spent = task_ms(page) - before
    for _ in range(KEYS):
        page.press("Backspace")
    time.sleep(0.3)
    return spent / KEYS


def measure(url, shots):
    driver = webpage.chromium()
    try:
        page = webpage.Page(driver, shots)
        opened(page, url)
        page.cdp("Performance.enable")
        driver.execute_script(_WATCH)
        drags = []
        for n in range(ROUNDS):
            drags.append(drag_round(page, 1 if n % 2 == 0 else -1))
        dragged = counters(page)
        # The panel by its keys, Alt+М and Р; it opens with q1 focused.
        before = page.settled("before-panel.png")
        page.press("м", page.ALT)
        time.sleep(0.3)
        page.press("р")
        page.changed(before, "panel.png")
        time.sleep(0.5)
        start = counters(page)
        typed = [typing_round(page) for _ in range(ROUNDS)]
        end = counters(page)
        return statistics.median(drags), dragged, statistics.median(typed), start, end
    finally:
        driver.quit()


def main():
    httpd, url = server.serve_in_background(site)
    shots = tempfile.mkdtemp(prefix="ecg-axis-bench-mirror-")
    try:
        on = measure(url + "?lang=ru", os.path.join(shots, "on"))
        off = measure(url + "?lang=ru&mirror=off", os.path.join(shots, "off"))
    finally:
        httpd.shutdown()
        webpage.remove_profiles()
    print("| measure | mirror on | mirror off | the mirror's share | updates (longest) "
          "| elements changed an update | target |")
    print("|---|---:|---:|---:|---:|---:|---|")
    drag_on, dragged, type_on, start, end = on
    drag_off, _, type_off, _, _ = off
    half = FRAME / 2
    updates = dragged["updates"]
    print(f"| main-thread work a drag's mouse move | {drag_on:.2f} ms | {drag_off:.2f} ms "
          f"| {drag_on - drag_off:+.2f} ms | {updates} for {ROUNDS * MOVES} moves "
          f"({dragged['longest']:.2f} ms) | {dragged['touched'] / max(updates, 1):.1f} "
          f"| within half a 60 Hz frame ({half:.1f} ms): "
          f"{'met' if drag_on <= half else 'not met'} |")
    typed_updates = end["updates"] - start["updates"]
    touched = end["touched"] - start["touched"]
    print(f"| main-thread work a key typed into the panel | {type_on:.2f} ms | {type_off:.2f} ms "
          f"| {type_on - type_off:+.2f} ms | {typed_updates} for {2 * ROUNDS * KEYS} keys "
          f"({end['longest']:.2f} ms) | {touched / max(typed_updates, 1):.1f} "
          f"| within half a 60 Hz frame ({half:.1f} ms): "
          f"{'met' if type_on <= half else 'not met'} |")


if __name__ == "__main__":
    main()
