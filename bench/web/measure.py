# SPDX-License-Identifier: GPL-3.0-or-later
"""The web program's download, start-up and idle processor use, each beside
the bare page's; prints the rows of bench/run's table.

    measure.py PROGRAM_SITE BARE_SITE SOURCES

Download: the wasm and the JavaScript, raw, with gzip -9 and with brotli -q 11,
as a static server would send them; and every file a first visit loads, the
service worker's fetches for the next visit offline included, raw and as
scripts/web serve sent it (its body: brotli where the site carries a .br, the
file itself where not; nothing for an answer "not modified"), counted at the
server. Start-up: from navigation to the whole first frame, in a fresh
headless Chromium each time (a first visit), the two pages taken in turn, also
over a line throttled to 20 and to 5 Mbit/s and on a processor throttled four
times, as a phone's (DevTools' CPU throttling); the frame counts as whole once
the page has not changed for 1.5 s, from the first screenshot that shows it.
Processor use: the page's main-thread work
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
                                "..", "..", "tests", "web"))
from webserver import server  # noqa: E402
import webwindows  # noqa: E402
import weblayout  # noqa: E402
import webpage  # noqa: E402
from webpixels import Picture  # noqa: E402

from firstframe import first_frame, throttle  # noqa: E402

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


class Answers:
    """What a server sent, answer by answer: the path asked for (without its
    query), the status, the body's bytes and its encoding."""

    def __init__(self):
        self.sent = []
        answers = self

        class Counting(server.Handler):
            def send_response(self, code, message=None):
                self.answer = {"path": self.path.split("?")[0], "status": code,
                               "bytes": 0, "encoding": ""}
                super().send_response(code, message)

            def send_header(self, keyword, value):
                if keyword.lower() == "content-length":
                    self.answer["bytes"] = int(value)
                elif keyword.lower() == "content-encoding":
                    self.answer["encoding"] = value
                super().send_header(keyword, value)

            def end_headers(self):
                if self.answer["status"] != 200:
                    self.answer["bytes"] = 0  # an error page or "not modified"
                answers.sent.append(self.answer)
                super().end_headers()

        self.handler = Counting

    def by_file(self):
        """Bytes sent and encodings for each path, in the order first asked."""
        files = {}
        for answer in self.sent:
            path = answer["path"].lstrip("/") or "index.html"
            sent, encodings = files.setdefault(path, [0, set()])
            files[path][0] = sent + answer["bytes"]
            if answer["bytes"]:
                encodings.add(answer["encoding"] or "as it is")
        return files


def visit_files(site, answers, url, worker):
    """Every file a first visit of URL loads, with the bytes sent for it: the
    page to its whole first frame and, where the site has a WORKER, the
    worker's keeping of every file for the next visit."""
    answers.sent.clear()
    driver = webpage.chromium()
    try:
        first_frame(driver, url)
        if worker:
            driver.set_script_timeout(60)
            driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.serviceWorker.ready.then(() => done(true));")
        time.sleep(1)  # the last answers' ends
    finally:
        driver.quit()
    files = answers.by_file()
    for path in files:
        local = os.path.join(site, path)
        files[path].append(os.path.getsize(local) if os.path.isfile(local) else 0)
    return files  # path: [sent, encodings, raw]


def first_visit_files(program, program_answers, bare, bare_answers):
    mine = visit_files(program_site, program_answers, program, worker=True)
    base = visit_files(bare_site, bare_answers, bare, worker=False)
    # The bare page's files by the program's names.
    base = {path.replace("bench_barepage", "ecg-axis"): value for path, value in base.items()}
    for path, (sent, encodings, raw) in mine.items():
        b_sent, b_encodings, b_raw = base.get(path, (0, set(), 0))
        row(f"first visit: {path}", "web, as scripts/web serve sends",
            f"{sent:,} B sent ({', '.join(sorted(encodings)) or 'nothing'}) of {raw:,} B",
            f"{b_sent:,} B of {b_raw:,} B" if path in base else "not loaded", "", "", "")
    a = sum(value[0] for value in mine.values())
    b = sum(value[0] for value in base.values())
    row("first visit: every file, as sent", "web, as scripts/web serve sends", f"{a:,} B",
        f"{b:,} B", f"{a / b:.2f}", "≤ 2.25 MB, within 1.2x of the bare page",
        "yes" if a <= 2_250_000 and a <= 1.2 * b else "**no**")


# --- Start-up -------------------------------------------------------------------

def first_visit(url, mbits=None, slower=None):
    """The same in a fresh browser: nothing cached, no service worker yet; at
    MBITS megabits a second down (a quarter of it up, 20 ms each way) if
    given, on a processor SLOWER times slower if given."""
    driver = webpage.chromium()
    try:
        throttle(driver, mbits, slower)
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
    for mbits, limit in ((20, 1.5), (5, 4.5)):
        mine = [first_visit(program, mbits) for _ in range(runs)]
        base = [first_visit(bare, mbits) for _ in range(runs)]
        a, b = statistics.median(mine), statistics.median(base)
        row(f"navigation to the whole first frame at {mbits} Mbit/s (median of {runs})",
            PLATFORM + ", brotli", f"{a:.2f} s ({min(mine):.2f}–{max(mine):.2f})",
            f"{b:.2f} s ({min(base):.2f}–{max(base):.2f})", f"{a / b:.2f}",
            f"≤ {limit} s, within 1.2x of the bare page",
            "yes" if a <= limit and a <= 1.2 * b else "**no**")


def slow_processor(program, bare, runs=5):
    """A first visit on a processor four times slower, as a phone's, over
    this machine's own line."""
    mine, base = [], []
    for _ in range(runs):
        mine.append(first_visit(program, slower=4))
        base.append(first_visit(bare, slower=4))
    a, b = statistics.median(mine), statistics.median(base)
    row(f"navigation to the whole first frame, processor throttled 4x (median of {runs})",
        PLATFORM, f"{a:.2f} s ({min(mine):.2f}–{max(mine):.2f})",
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
        exercise = webwindows.Windows(page, layout, lambda ok, what: None)
        page.park()
        before = page.settled("idle.png")
        exercise.menu_entry(1, before)
        shown = page.changed(before, "panel.png")
        frame, _, border = exercise.window_over(before, shown, webwindows.PANEL)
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
    program_answers, bare_answers = Answers(), Answers()
    program, program_url = server.serve_in_background(program_site, program_answers.handler)
    bare, bare_url = server.serve_in_background(bare_site, bare_answers.handler)
    try:
        first_visit_files(program_url, program_answers, bare_url, bare_answers)
        start_up(program_url, bare_url)
        slow_lines(program_url, bare_url)
        slow_processor(program_url, bare_url)
        idle(program_url, bare_url)
    finally:
        program.shutdown()
        bare.shutdown()
        webpage.remove_profiles()


if __name__ == "__main__":
    main()
