# SPDX-License-Identifier: GPL-3.0-or-later
"""The web program's download, start-up and idle processor use, each beside
the bare page's; prints the rows of bench/run's table.

    measure.py PROGRAM_SITE BARE_SITE SOURCES

Download: the wasm and the JavaScript, raw, with gzip -9 and with brotli -q 11,
as a static server would send them. Start-up: from navigation to the whole
first frame, in a fresh headless Chromium each time (a first visit), the two
pages taken in turn, also over a line throttled to 20 and to 5 Mbit/s; the
frame counts as whole once the page has not changed for 1.5 s, from the first
screenshot that shows it. Processor use: the page's main-thread work
(DevTools' TaskDuration: the program and what it asks of the page) and
the GPU process's user and system time, over wall time: 10 s with the page
idle, 10 s with the calculation panel open, 4 s of the about window's
5-second hold; beside a bare page idle, and a page whose only script is a
10 ms timer, which is what the hold's timer costs any page here.
"""
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts", "web.d"))
import server  # noqa: E402
import webexercise  # noqa: E402
import weblayout  # noqa: E402
import webpage  # noqa: E402
from webpixels import Picture  # noqa: E402

program_site, bare_site, sources = sys.argv[1:4]
RUNS = 7
PLATFORM = "Chromium, headless, software WebGL"
layout = weblayout.Layout(sources)


def row(*cells):
    print("| " + " | ".join(cells) + " |", flush=True)


def within(measured, base, limit):
    return "yes" if measured <= limit * base else "**no**"


# --- Download -------------------------------------------------------------------

def compressed(path):
    data = open(path, "rb").read()
    brotli = subprocess.run(["brotli", "-q", "11", "-c", path], check=True,
                            capture_output=True).stdout
    return len(data), len(gzip.compress(data, 9)), len(brotli)


def download():
    for kind in ("wasm", "js"):
        mine = compressed(os.path.join(program_site, f"ecg-axis.{kind}"))
        bare = compressed(os.path.join(bare_site, f"bench_barepage.{kind}"))
        for name, a, b in zip(("raw", "gzip -9", "brotli -q 11"), mine, bare):
            row(f"download: the program's .{kind}, {name}", "web", f"{a:,} B", f"{b:,} B",
                f"{a / b:.2f}", "within 1.2x of the bare page", within(a, b, 1.2))


# --- Start-up -------------------------------------------------------------------

def first_frame(driver, url, timeout=60):
    """Seconds from navigation to the whole first frame of URL in DRIVER."""
    start = time.monotonic()
    driver.get(url)
    shots = []  # (seconds, bytes)
    while time.monotonic() - start < timeout:
        data = driver.get_screenshot_as_png()
        now = time.monotonic() - start
        if not shots or shots[-1][1] != data:
            shots.append((now, data))
        elif now - shots[-1][0] >= 1.5 and driver.execute_script(
                "return document.getElementById('screen').style.display") == "block":
            return shots[-1][0]
        time.sleep(0.02)
    raise RuntimeError(f"{url}: the page did not settle in {timeout} s")


def first_visit(url, mbits=None):
    """The same in a fresh browser: nothing cached, no service worker yet; at
    MBITS megabits a second down (a quarter of it up, 20 ms each way) if given."""
    driver = webpage.chromium()
    try:
        if mbits:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 40, "downloadThroughput": mbits * 125_000,
                "uploadThroughput": mbits * 125_000 / 4})
        return first_frame(driver, url, timeout=120)
    finally:
        driver.quit()


def start_up(program, bare):
    mine, base = [], []
    for _ in range(RUNS):
        mine.append(first_visit(program))
        base.append(first_visit(bare))
    a, b = statistics.median(mine), statistics.median(base)
    row("navigation to the whole first frame (median of 7)", PLATFORM,
        f"{a:.2f} s ({min(mine):.2f}–{max(mine):.2f})",
        f"{b:.2f} s ({min(base):.2f}–{max(base):.2f})", f"{a / b:.2f}",
        "within 1.2x of the bare page", within(a, b, 1.2))


def slow_lines(program, bare, runs=3):
    """A first visit over a slow line, where the download is most of it."""
    for mbits in (20, 5):
        mine = [first_visit(program, mbits) for _ in range(runs)]
        base = [first_visit(bare, mbits) for _ in range(runs)]
        a, b = statistics.median(mine), statistics.median(base)
        row(f"navigation to the whole first frame at {mbits} Mbit/s (median of {runs})",
            PLATFORM + ", brotli", f"{a:.2f} s ({min(mine):.2f}–{max(mine):.2f})",
            f"{b:.2f} s ({min(base):.2f}–{max(base):.2f})", f"{a / b:.2f}",
            "within 1.2x of the bare page", within(a, b, 1.2))


# --- Processor use -----------------------------------------------------------------

def descendants(pid):
    """PID's processes and all below them, each with its command line."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                fields = open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()
                command = open(f"/proc/{entry}/cmdline").read().split("\0")
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append((int(entry), command))
    found, todo = [], [(pid, [])]
    while todo:
        process = todo.pop()
        found.append(process)
        todo.extend(children.get(process[0], []))
    return found


def process_seconds(pid):
    try:
        fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def page_seconds(driver, gpu):
    """The page's main-thread work (the program and all it asks of the page)
    and the GPU process's processor time, which draws it, in seconds."""
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    task = next(m["value"] for m in metrics if m["name"] == "TaskDuration")
    return task + sum(process_seconds(pid) for pid in gpu)


def cpu_share(driver, seconds=10):
    """Percent of one core the page took over SECONDS: Chromium's own work for
    its other pages and its interface, which varies with none of ours, is left
    out."""
    driver.execute_cdp_cmd("Performance.enable", {})
    gpu = [pid for pid, command in descendants(driver.service.process.pid)
           if "--type=gpu-process" in command]
    before, start = page_seconds(driver, gpu), time.monotonic()
    time.sleep(seconds)
    return 100 * (page_seconds(driver, gpu) - before) / (time.monotonic() - start)


def idle(program, bare):
    driver = webpage.chromium()
    try:
        page = webpage.Page(driver, os.path.join(os.path.dirname(program_site), "bench-shots"))
        first_frame(driver, program)
        time.sleep(2)
        quiet = cpu_share(driver)
        picture = Picture(driver.get_screenshot_as_png())
        origin = layout.chart_origin(picture)
        page.client = (origin[0] - 10, origin[1] - 10)
        exercise = webexercise.Exercise(page, layout, lambda ok, what: None)
        page.park()
        before = page.settled("idle.png")
        exercise.menu_entry(1, before)
        shown = page.changed(before, "panel.png")
        frame, _, border = exercise.window_over(before, shown, webexercise.PANEL)
        time.sleep(2)
        panel = cpu_share(driver)
        page.click(frame[0] + frame[2] - 14, frame[1] + border + 8, page=True)
        page.park()
        closed = page.changed(shown, "closed.png")
        exercise.menu_entry(3, closed)
        page.changed(closed, "about.png")
        hold = cpu_share(driver, 4)
    finally:
        driver.quit()
    driver = webpage.chromium()
    try:
        first_frame(driver, bare)
        time.sleep(2)
        base = cpu_share(driver)
    finally:
        driver.quit()
    timer = timer_page_share()
    # The floor of each: the bare page idle, and for the hold, whose timer
    # ticks every 10 ms as the layout has it, a page doing only that; "near
    # 0 %" is at most 1 % of a core above the floor.
    for what, share, floor, named in (
            ("the page idle, 10 s", quiet, base, "the bare page idle"),
            ("the calculation panel open, 10 s", panel, base, "the bare page idle"),
            ("the about window's hold, 4 s of its 5", hold, timer, "a page with a 10 ms timer")):
        row(f"processor use, {what}: the page's main thread and the GPU process", PLATFORM,
            f"{share:.1f} % of a core", f"{floor:.1f} % ({named})", "",
            "near 0 % (≤ 1 % above the floor)", "yes" if share - floor <= 1 else "**no**")


def timer_page_share():
    """What a page whose only work is a 10 ms timer takes, over 4 s."""
    folder = tempfile.mkdtemp(prefix="ecg-axis-timer-")
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write("<!doctype html><title>timer</title><script>"
                "function tick() { setTimeout(tick, 10); } tick();</script>")
    httpd, url = server.serve_in_background(folder)
    driver = webpage.chromium()
    try:
        driver.get(url)
        time.sleep(2)
        return cpu_share(driver, 4)
    finally:
        driver.quit()
        httpd.shutdown()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    print(f"Web build, {len(os.sched_getaffinity(0))} cores.")
    print()
    print("| measure | platform | result | beside | ratio | target | met |")
    print("|---|---|---:|---:|---:|---|---|")
    download()
    program, program_url = server.serve_in_background(program_site)
    bare, bare_url = server.serve_in_background(bare_site)
    try:
        start_up(program_url, bare_url)
        slow_lines(program_url, bare_url)
        idle(program_url, bare_url)
    finally:
        program.shutdown()
        bare.shutdown()
        webpage.remove_profiles()


if __name__ == "__main__":
    main()
