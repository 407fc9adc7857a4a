# SPDX-License-Identifier: GPL-3.0-or-later
"""Where a first visit's time goes: one first visit of a site in a fresh
headless Chromium, over a throttled line if asked, and its waterfall, every
request with when it was asked for, when its first byte came and when its
last, and its bytes on the line; beside them, when the program was compiled,
instantiated and started, and the whole first frame.

    timeline.py SITE [MBITS [CPU_SLOWDOWN [RUNS]]]    MBITS 0: the machine's own line

Times are in milliseconds from navigation. The requests' times are the
browser's own (Resource Timing, which DevTools' throttling holds back as it
holds the answers); the marks are the page's clock at the calls the page makes
to WebAssembly and at the canvas's showing; the first frame is read from
screenshots, as bench/run web reads it. Measures, asserts nothing.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "web"))
from webserver import server  # noqa: E402
import webpage  # noqa: E402

import firstframe  # noqa: E402

# Run before any of the page's own scripts: marks each call the loader makes
# to WebAssembly and the moment the canvas shows (the loader shows it as the
# program's main begins).
MARKS = """
(() => {
  const marks = window.__marks = [];
  const mark = (what) => marks.push([what, performance.now()]);
  for (const name of ["compileStreaming", "compile", "instantiate", "instantiateStreaming"]) {
    const plain = WebAssembly[name];
    if (!plain)
      continue;
    WebAssembly[name] = function (...args) {
      mark(name + " called");
      return plain.apply(this, args).then((result) => { mark(name + " done"); return result; });
    };
  }
  document.addEventListener("DOMContentLoaded", () => {
    mark("DOMContentLoaded");
    const screen = document.getElementById("screen");
    if (!screen)
      return;
    new MutationObserver(() => {
      if (screen.style.display === "block" && !marks.some(([what]) => what === "canvas shown"))
        mark("canvas shown");
    }).observe(screen, { attributes: true });
  });
})();
"""

RESOURCES = """
return [...performance.getEntriesByType("navigation"),
        ...performance.getEntriesByType("resource")].map((entry) => ({
  name: entry.name.replace(location.origin + "/", ""), start: entry.startTime,
  firstByte: entry.responseStart, end: entry.responseEnd, sent: entry.transferSize,
  initiator: entry.initiatorType}));
"""


def visit(url, mbits, slower):
    driver = webpage.chromium()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MARKS})
        firstframe.throttle(driver, mbits, slower)
        frame = firstframe.first_frame(driver, url, timeout=120)
        resources = driver.execute_script(RESOURCES)
        marks = driver.execute_script("return window.__marks")
        # The page's clock starts at navigation, as the screenshots' does at
        # driver.get, which returns once the page has loaded: their origins
        # differ by the time until the request left, a few milliseconds.
        return frame * 1000, resources, marks
    finally:
        driver.quit()


def main():
    site = sys.argv[1]
    mbits = float(sys.argv[2]) if len(sys.argv) > 2 else 0
    slower = float(sys.argv[3]) if len(sys.argv) > 3 else 0
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    httpd, url = server.serve_in_background(site)
    try:
        for run in range(runs):
            frame, resources, marks = visit(url, mbits, slower)
            line = f"{mbits:g} Mbit/s" if mbits else "the machine's own line"
            cpu = f", processor {slower:g}x slower" if slower else ""
            print(f"\nRun {run + 1}: {line}{cpu}\n")
            print("| request | by | asked | first byte | last byte | bytes on the line |")
            print("|---|---|---:|---:|---:|---:|")
            for r in sorted(resources, key=lambda r: r["start"]):
                print(f"| {r['name'] or 'index.html'} | {r['initiator']} | {r['start']:.0f} |"
                      f" {r['firstByte']:.0f} | {r['end']:.0f} | {r['sent']:,} |")
            print()
            print("| mark | at |")
            print("|---|---:|")
            for what, at in marks:
                print(f"| {what} | {at:.0f} |")
            print(f"| the whole first frame (screenshots) | {frame:.0f} |")
    finally:
        httpd.shutdown()
        webpage.remove_profiles()


if __name__ == "__main__":
    main()
