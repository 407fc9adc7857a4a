# SPDX-License-Identifier: GPL-3.0-or-later
"""The web program in a real Chromium, headless, driven through its WebDriver.

    browser.py SITE SHOTS SOURCES

Serves SITE on 127.0.0.1, opens it, waits for the first chart and checks by
its pixels that the grid is drawn at 1:1, that the layout's fonts came with
the program (the lead names in a serif face, "III отведение" whole inside its
box), that a click on the "2:1" option redraws the chart at 2:1, that the
page is Russian with the program's caption as its title and its icon, and
that opened from a file, without WebGL or without WebAssembly it says why in
Russian. The colours, the scales, the caption
and the box are read from the program's sources (the folder SOURCES), so that
they have one home. Screenshots land in SHOTS. Prints one line per
check and "N passed, N failed"; exits 1 on a failure.
"""
import os
import re
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import server  # noqa: E402

site, shots, sources = sys.argv[1:4]
os.makedirs(shots, exist_ok=True)
results = {"passed": 0, "failed": 0}


def report(ok, what):
    results["passed" if ok else "failed"] += 1
    print(("ok   " if ok else "FAIL ") + what, flush=True)


# --- What the sources say ----------------------------------------------------

def source(path):
    return open(os.path.join(sources, path), encoding="utf-8").read()


layout = source("src/tracing/chartlayout.h")


def constant(name):
    return int(re.search(r"\b" + name + r"\s*=\s*(\d+);", layout).group(1))


def colour(name):
    return tuple(int(v) for v in
                 re.search(r"\b" + name + r"\{(\d+),\s*(\d+),\s*(\d+)\}", layout).groups())


background = colour("background")
grid = colour("gridColour")
chart_width_twips = constant("width")
every = constant("thickLineEvery")
one_to_one = constant("scaleOneToOne")
two_to_one = constant("scaleTwoToOne")
caption = re.search(r'QString\s+Form1::caption\(\)[^{]*\{\s*return\s+QStringLiteral\("([^"]+)"\)',
                    source("src/app/form1.cpp")).group(1)
# The diagram's "III отведение": left, top, width, height in twips.
lead3_box = tuple(int(v) // 15 for v in re.search(
    r'caption\(window, QStringLiteral\("III отведение"\), (\d+), (\d+), (\d+), (\d+)',
    source("src/diagram/axisdiagram.cpp")).groups())

# --- Screenshots as pixels (PNG, 8-bit RGB or RGBA, as Chromium writes them) --


def decode_png(data):
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.append((kind, data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    width, height, depth, ctype = struct.unpack(">IIBB", dict(chunks)[b"IHDR"][:10])
    assert depth == 8 and ctype in (2, 6), "unexpected PNG format"
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
    stride = width * bpp
    rows, prior = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prior = line
    return width, height, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


# --- The chart's grid, by the rule chartlayout.h states ----------------------
# The drawing lies inside Pic1's 2-pixel frame, 10 pixels right of and below
# the client area's corner, 317 x 333 pixels; at K twips a cell a line lies at
# every whole K, 15 twips a pixel, every fifth one 2 pixels wide.
CHART_W, CHART_H = 317, 333


def marks(k):
    on = set()
    for n in range(1, chart_width_twips // k + 1):
        f = n * k // 15
        on.add(f)
        if n % every == 0:
            on.add(f + 1)
    return on


def free_between(on, a, b):
    return next(i for i in range(a, b + 1) if i not in on)


def chart_origin(pixel, width, height):
    """The drawing's top-left pixel: the first of the background colour."""
    for y in range(height):
        for x in range(width):
            if pixel(x, y) == background:
                return x, y
    return None


def grid_faults(pixel, origin, k):
    """Pixels off the grid's rule in one row and one column no trace crosses."""
    on = marks(k)
    ox, oy = origin
    row = free_between(on, 155, 160)
    col = free_between(on, 1, 10 * k // 15 - 2)
    faults = []
    for x in range(CHART_W):
        want = grid if x in on else background
        if pixel(ox + x, oy + row) != want:
            faults.append(f"row {row} column {x} is {pixel(ox + x, oy + row)}, expected {want}")
    for y in range(CHART_H):
        if 70 <= y <= 112 or 216 <= y <= 258:  # the lead names and baselines
            continue
        want = grid if y in on else background
        if pixel(ox + col, oy + y) != want:
            faults.append(f"column {col} row {y} is {pixel(ox + col, oy + y)}, expected {want}")
    return faults


# --- The layout's fonts -------------------------------------------------------


def dark(rgb, limit):
    return sum(rgb) < limit


def serif_faults(pixel, origin):
    """Whether the lead name "I" (Times New Roman, bold italic) has serifs:
    its top and bottom rows wider than its stem, which a sans face lacks. It
    lies at the chart's left edge above lead I's baseline, 1100 twips down."""
    ox, oy = origin
    rows = {}
    for y in range(1100 // 15, 1500 // 15 - 3):
        xs = [x for x in range(0, 30) if dark(pixel(ox + x, oy + y), 200)]
        if xs:
            rows[y] = max(xs) - min(xs) + 1
    if len(rows) < 8:
        return [f"no lead name at the chart's left edge ({len(rows)} rows)"]
    widths = [rows[y] for y in sorted(rows)]
    stem = sorted(widths[2:-2])[len(widths[2:-2]) // 2]
    if widths[0] < stem + 2 or widths[-1] < stem + 2:
        return [f"no serifs: rows {widths[0]} and {widths[-1]} pixels wide, the stem {stem}"]
    return []


def clipped_faults(pixel, client):
    """Whether "III отведение" (Arial 6.75 pt) lies whole inside its box: the
    text there, and its last two columns clear (a face too wide is cut at the
    box's edge). The circle crosses the box's top right corner, above the
    text: only the lower two thirds are read."""
    left, top, width, height = lead3_box
    x0, y0 = client[0] + left, client[1] + top
    columns = [x for x in range(width) for y in range(height // 3, height)
               if dark(pixel(x0 + x, y0 + y), 380)]
    if not columns:
        return ["no text in the box of \"III отведение\""]
    if max(columns) >= width - 2:
        return [f"\"III отведение\" reaches the right edge of its {width}-pixel box"]
    return []


# --- The browser --------------------------------------------------------------

httpd = server.serve(site)
threading.Thread(target=httpd.serve_forever, daemon=True).start()
url = f"http://127.0.0.1:{httpd.server_address[1]}/"

profiles = []


def chromium(*flags):
    """A headless Chromium with a fresh profile, and the FLAGS given."""
    profiles.append(tempfile.mkdtemp(prefix="ecg-axis-chromium-"))
    options = webdriver.ChromeOptions()
    options.binary_location = (os.environ.get("CHROMIUM") or shutil.which("chromium")
                               or "/usr/bin/chromium")
    for flag in ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--window-size=1024,768", "--force-device-scale-factor=1",
                 "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profiles[-1]}", *flags]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root otherwise
    path = (os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
            or "/usr/bin/chromedriver")
    return webdriver.Chrome(service=Service(path), options=options)


def page_says(browser, address, words, what):
    """Opens ADDRESS in BROWSER: the page must say WORDS in its status box."""
    browser.get(address)
    deadline = time.monotonic() + 10
    text = ""
    while time.monotonic() < deadline and words not in text:
        text = browser.find_element("id", "status").text
        time.sleep(0.1)
    report(words in text, f"{what}: \"{text[:90]}\"")


driver = chromium()


def shot(name):
    data = driver.get_screenshot_as_png()
    with open(os.path.join(shots, name), "wb") as f:
        f.write(data)
    return decode_png(data)


def wait_for_grid(k, name, timeout):
    """Screenshots until the chart shows the grid at K; the last one, its time."""
    start = time.monotonic()
    while True:
        width, height, pixel = shot(name)
        origin = chart_origin(pixel, width, height)
        faults = grid_faults(pixel, origin, k) if origin else ["no chart on the page"]
        if not faults or time.monotonic() - start > timeout:
            return origin, faults, time.monotonic() - start


def click(x, y):
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                               {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


try:
    start = time.monotonic()
    driver.get(url)
    origin, faults, _ = wait_for_grid(one_to_one, "01-start.png", 90)
    loaded = time.monotonic() - start
    report(not faults, f"the first chart, grid at 1:1, after {loaded:.1f} s from navigation"
           + (f": {len(faults)} pixels off, {faults[0]}" if faults else f" (chart at {origin})"))
    report(driver.title == caption, f"the page's title is the caption (\"{driver.title}\")")
    if origin:
        client = (origin[0] - 10, origin[1] - 10)
        width, height, pixel = decode_png(open(os.path.join(shots, "01-start.png"), "rb").read())
        faults = serif_faults(pixel, origin)
        report(not faults, "the lead names in a serif face" + (f": {faults[0]}" if faults else ""))
        faults = clipped_faults(pixel, client)
        report(not faults, "\"III отведение\" whole in its box" + (f": {faults[0]}" if faults else ""))
        # The option "2:1" lies at (1680, 5400) twips in the client area, 615 x 255.
        click(client[0] + 132, client[1] + 368)
        moved, faults, took = wait_for_grid(two_to_one, "02-double.png", 20)
        report(not faults and moved == origin, f"a click on \"2:1\": grid at 2:1 after {took:.1f} s"
               + (f": {len(faults)} pixels off, {faults[0]}" if faults else ""))
    errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    report(not errors, "no errors in the browser's console" + (f": {errors[:3]}" if errors else ""))
    lang = driver.find_element("tag name", "html").get_attribute("lang")
    icon = driver.execute_script(
        "const l = document.querySelector('link[rel=icon]');"
        "return l ? fetch(l.href).then(r => r.ok ? r.headers.get('Content-Type') : r.status)"
        " : 'none';")
    report(lang == "ru" and icon == "image/png", f"the page is Russian ({lang}), its icon {icon}")

    # Where the program cannot run, the page says why, in Russian.
    page_says(driver, "file://" + os.path.abspath(os.path.join(site, "index.html")),
              "Страница открыта из файла", "opened from a file")
    driver.quit()
    driver = chromium("--disable-webgl")
    page_says(driver, url, "WebGL", "without WebGL")
    driver.quit()
    driver = chromium("--js-flags=--jitless")  # V8 without its compilers has no WebAssembly
    page_says(driver, url, "WebAssembly", "without WebAssembly")
finally:
    driver.quit()
    httpd.shutdown()
    for profile in profiles:
        shutil.rmtree(profile, ignore_errors=True)

print(f"{results['passed']} passed, {results['failed']} failed")
sys.exit(1 if results["failed"] else 0)
