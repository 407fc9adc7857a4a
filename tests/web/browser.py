# SPDX-License-Identifier: GPL-3.0-or-later
"""The web program in a real Chromium, headless, driven through its WebDriver
and the DevTools protocol.

    browser.py SITE SHOTS SOURCES [READOUTGLYPHS]

Serves SITE on 127.0.0.1 and opens it. The page: the first chart, by its pixels
the grid at 1:1; the layout's fonts (the lead names in a serif face, "III
отведение" whole in its box); the main window in the middle of the page
without a title bar, and there again when the page is resized; Russian, with
the caption as its title, its icon, an app manifest that makes it installable,
and no request to any other host. Then the whole exercise, the scenarios
every platform runs (tests/scenarios, through webscenarios.py), in Russian
and in English, by mouse, keys and finger, the read-outs read by the glyphs
READOUTGLYPHS draws; on this page the about window's hold and what the
keyboard does after it (webkeys.py). Then, with the server stopped, a
reload served by the service worker. Under a Russian browser the page shows
its progress while the program is on its way, and the panel writes a comma. At
a device pixel ratio of 2 the chart is as sharp as at 1, and at a zoom of
200 % (half the page at that ratio) the page scrolls to the rest of the
window; after a change of ratio while it runs, each window is as a page
started at that ratio (webzoom.py); at every zoom step, at fractional
screens and on phones nothing of a dragged marker, a closed window, a menu or
a tooltip stays behind (webratio.py, also in Firefox). After a graphics reset (a
lost WebGL context, in Chromium, Firefox and WebKit) every window comes back
as it was, or the page says it cannot (weblost.py). Opened from a file,
without WebGL or without WebAssembly it says why, in Russian. How the site
loads and the window's size through resizing: webloading.py; typing on a
tablet's on-screen keyboard: webtouchkeys.py; two copies of the site on one
host and a changed build reaching a returning visitor through the service
worker: webworker.py; the language chosen by the browser's languages and
?lang=: webenglish.py. The scenarios also run in
Firefox and in WebKit, each on an Xvfb of its own, by mouse and keys, their
lines marked "[firefox, ru]" and "[webkit, ru]", and their pictures of the main
window outside the chart must be Chromium's; under a Russian browser each
writes a comma in the panel (webengines.py). Phones and tablets, by finger:
webphone.py; pinching and panning over the window on a phone: webpinch.py.
What a screen reader finds in the page's accessibility tree and does with the
mirror's elements, the whole exercise included: webaccessible.py.

The figures the checks need are read from the program's sources (the folder
SOURCES), so that they have one home. Screenshots land in SHOTS. Prints one
line per check and "N passed, N failed"; exits 1 on a failure.
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402
from webserver import server  # noqa: E402
import webaccessible  # noqa: E402
import webengines  # noqa: E402
import webenglish  # noqa: E402
import webwindows  # noqa: E402
import webscenarios  # noqa: E402
import webkeys  # noqa: E402
import webloading  # noqa: E402
import weblost  # noqa: E402
import webphone  # noqa: E402
import webqttexts  # noqa: E402
import webpinch  # noqa: E402
import webratio  # noqa: E402
import weblayout  # noqa: E402
import webpage  # noqa: E402
import webtouchkeys  # noqa: E402
import webworker  # noqa: E402
import webzoom  # noqa: E402
from webpixels import bounds  # noqa: E402

site, shots, sources = sys.argv[1:4]
readout_glyphs = sys.argv[4] if len(sys.argv) > 4 else None
layout = weblayout.Layout(sources)
report = Checks()
PAGE_GREY = (51, 51, 51)  # what Qt clears its canvas with around the windows


class SlowProgram(server.Handler):
    """Sends the program 3 seconds late, as a slow line would."""

    def do_GET(self):
        if self.path.endswith(".wasm"):
            time.sleep(3)
        super().do_GET()


def start_server(handler=server.Handler):
    return server.serve_in_background(site, handler)


def first_chart(page, url, name, timeout=90, scale=1):
    """Opens URL and waits for the chart with its grid at 1:1 (at SCALE device
    pixels a pixel): the picture and the seconds from navigation, or None."""
    start = time.monotonic()
    page.driver.get(url)
    faults = ["no chart on the page"]
    while time.monotonic() - start < timeout:
        picture = page.shot(name)
        origin = layout.chart_origin(picture)
        if origin:
            faults = layout.grid_faults(picture, origin, layout.scales["1:1"], scale)
            if not faults:
                page.client = (origin[0] - 10, origin[1] - 10)
                return picture, time.monotonic() - start
        time.sleep(0.2)
    report(False, f"the first chart at {url}: {len(faults)} pixels off, {faults[0]}")
    return None, None


def main_window(picture):
    return bounds(picture, lambda rgb: rgb != PAGE_GREY)


def centred(picture, what):
    window = main_window(picture)
    dx = 2 * window[0] + window[2] - picture.width
    dy = 2 * window[1] + window[3] - picture.height
    report(abs(dx) <= 1 and abs(dy) <= 1,
           f"{what}: the main window, {window[2]} x {window[3]}, in the middle of the "
           f"{picture.width} x {picture.height} page ({dx / 2:+}, {dy / 2:+})")
    return window


def page_says(driver, address, words, what):
    """Opens ADDRESS: the page must say WORDS in its status box."""
    driver.get(address)
    deadline = time.monotonic() + 10
    text = ""
    while time.monotonic() < deadline and words not in text:
        text = driver.find_element("id", "status").text
        time.sleep(0.1)
    report(words in text and not overflows(driver),
           f"{what}: \"{text[:90]}\"{overflow_said(driver)}")


def overflows(driver):
    """Whether the page is larger than the browser's view, so that it scrolls."""
    return driver.execute_script(
        "const e = document.documentElement;"
        "return e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight;")


def overflow_said(driver):
    return ", and the page scrolls, with nothing to scroll to" if overflows(driver) else ""


def console_errors(driver, what):
    errors = [e["message"] for e in driver.get_log("browser")
              if e["level"] in ("SEVERE", "WARNING")]
    report(not errors, f"no errors or warnings in the browser's console {what}"
           + (f": {errors[:3]}" if errors else ""))


def the_page(page, url):
    driver = page.driver
    report(driver.title == layout.caption, f"the page's title is the caption (\"{driver.title}\")")
    lang = driver.find_element("tag name", "html").get_attribute("lang")
    icon = driver.execute_script(
        "const l = document.querySelector('link[rel=icon]');"
        "return l ? fetch(l.href).then(r => r.ok ? r.headers.get('Content-Type') : r.status)"
        " : 'none';")
    report(lang == "ru" and icon == "image/png", f"the page is Russian ({lang}), its icon {icon}")
    manifest = driver.execute_script(
        "const l = document.querySelector('link[rel=manifest]');"
        "return l ? fetch(l.href).then(r => r.text()) : '';")
    name = json.loads(manifest).get("name") if manifest else None
    errors = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
    report(name == layout.caption and errors == [],
           f"an app manifest named by the caption (\"{name}\"), installable "
           f"(errors: {[e.get('errorId') for e in errors or []]})")
    hosts = driver.execute_script(
        "return [...new Set(performance.getEntriesByType('resource')"
        ".map(e => new URL(e.name).origin).filter(o => o !== location.origin))];")
    report(hosts == [], f"no request to any other host ({hosts or 'none'})")


def fonts(picture, page):
    origin = (page.client[0] + 10, page.client[1] + 10)
    faults = layout.serif_faults(picture, origin)
    report(not faults, "the lead names in a serif face" + (f": {faults[0]}" if faults else ""))
    faults = layout.clipped_faults(picture, page.client)
    report(not faults, "\"III отведение\" whole in its box" + (f": {faults[0]}" if faults else ""))


def resized(page):
    """The main window keeps to the middle of the page as the page is resized."""
    page.driver.set_window_size(1280, 900)
    time.sleep(0.5)
    picture = page.settled("31-resized.png")
    centred(picture, "after the browser's window grew to 1280 x 900")
    page.driver.set_window_size(1024, 768)
    time.sleep(0.5)


def offline(page, httpd, url):
    """With the server gone, a reload comes from the service worker's cache."""
    ready = page.driver.execute_async_script(
        "const done = arguments[0];"
        "navigator.serviceWorker.ready"
        ".then(() => caches.keys()).then(k => Promise.all(k.map(n => caches.open(n)"
        ".then(c => c.keys())))).then(l => done(l.flat().length))"
        ".catch(e => done(String(e)));")
    httpd.shutdown()
    httpd.server_close()
    page.cdp("Network.clearBrowserCache")  # else the browser's HTTP cache might answer
    picture, took = first_chart(page, url, "32-offline.png", timeout=30)
    report(picture is not None, f"offline, with the server stopped, a reload shows the program "
           f"from the service worker's {ready} cached files"
           + (f" after {took:.1f} s" if took else ""))


def russian(url):
    """Under a Russian browser: the progress shows while the program is on its
    way; the panel writes the sums with a comma."""
    driver = webpage.chromium(language="ru-RU")
    page = webpage.Page(driver, os.path.join(shots, "ru"))
    grant_clipboard(driver, url)
    try:
        slow, slow_url = start_server(SlowProgram)
        driver.get(slow_url)
        time.sleep(1)
        shown = driver.execute_script(
            "const p = document.getElementById('progress');"
            "return [document.getElementById('message').textContent, !!p.offsetParent];")
        slow.shutdown()
        report(shown == ["Загрузка программы…", True] and not overflows(driver),
               f"while the program is on its way, the page says \"{shown[0]}\" above a "
               + ("moving bar" if shown[1] else "hidden bar") + overflow_said(driver))
        picture, _ = first_chart(page, url, "01-start.png")
        if not picture:
            return
        exercise = webwindows.Windows(page, layout, report)
        exercise.main_window = main_window(picture)
        page.park()
        before = page.settled("02-start.png")
        opened = exercise.open_panel(before)
        if opened:
            exercise.box(opened, 56, 49, "1.5")
            got = exercise.box(opened, 56, 161)
            report(got == "-1,5", f"under a Russian browser, otkl1 after q1 = 1.5: \"{got}\"")
        console_errors(driver, "under a Russian browser")
    finally:
        driver.quit()


def sharp(url):
    """At a device pixel ratio of 2 every grid line covers whole device pixels
    in the grid's colour: no blur, no seam."""
    driver = webpage.chromium(scale=2)
    page = webpage.Page(driver, os.path.join(shots, "ratio2"))
    try:
        picture, took = first_chart(page, url, "01-start.png", scale=2)
        if picture:
            report(True, f"at ratio 2 the chart's grid at 1:1 is the one at ratio 1, each pixel "
                   f"2 x 2 device pixels, after {took:.1f} s ({picture.width} x {picture.height})")
            # A zoom of 200 % in this window: half the page at ratio 2. The
            # window no longer fits; the page scrolls to its far corner.
            page.cdp("Emulation.setDeviceMetricsOverride", width=512, height=312,
                     deviceScaleFactor=2, mobile=False)
            time.sleep(0.5)
            page.driver.execute_script("window.scrollTo(10000, 10000);")
            time.sleep(0.3)
            sizes = page.driver.execute_script(
                "const e = document.documentElement;"
                "return [e.scrollWidth, e.scrollHeight, window.scrollX, window.scrollY,"
                " e.clientWidth, e.clientHeight];")
            picture = page.settled("02-zoom-scrolled.png")
            # The last device pixel inside the scroll bars.
            corner = picture.pixel(2 * sizes[4] - 1, 2 * sizes[5] - 1)
            report(sizes[0] >= weblayout.CLIENT[2] and sizes[1] >= weblayout.CLIENT[3]
                   and sizes[2] + sizes[4] == sizes[0] and sizes[3] + sizes[5] == sizes[1]
                   and corner not in (PAGE_GREY, None),
                   f"at a zoom of 200 % the page scrolls to the window's far corner: "
                   f"{sizes[0]} x {sizes[1]} scrolled to ({sizes[2]}, {sizes[3]}), "
                   f"the corner pixel {corner}")
        console_errors(driver, "at ratio 2")
    finally:
        driver.quit()


def about_held(page, picture):
    """The about window chosen by finger and its hold waited out: the page as
    the hold left it, no click since."""
    exercise = webwindows.Windows(page, layout, report)
    exercise.main_window = main_window(picture)
    page.park()
    before = page.settled("28-before-about.png")
    if exercise.menu_entry(3, before, finger=True):
        page.changed(before, "28-about.png")
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and page.png() != before.data:
            time.sleep(0.1)
    page.park()
    return page.settled("29-after-about.png")


def grant_clipboard(driver, url):
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": url.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


# Where the program cannot run, and what the page must then say, by the
# browser's language.
FAILURES = (("opened from a file", (), {"ru-RU": "Страница открыта из файла",
                                        "en-US": "opened from a file"}),
            ("without WebGL", ("--disable-webgl",), {"ru-RU": "выключен или недоступен WebGL",
                                                     "en-US": "WebGL, with which"}),
            # V8 without its compilers has no WebAssembly.
            ("without WebAssembly", ("--js-flags=--jitless",),
             {"ru-RU": "не поддерживает WebAssembly", "en-US": "does not support WebAssembly"}))


def failures(url):
    """Where the program cannot run, the page says why, in the browser's
    language."""
    page_file = "file://" + os.path.abspath(os.path.join(site, "index.html"))
    for what, flags, words in FAILURES:
        for language, said in words.items():
            driver = webpage.chromium(*flags, language=language)
            try:
                page_says(driver, page_file if what == "opened from a file" else url, said,
                          f"{what}, {language}")
            finally:
                driver.quit()


def loading():
    """The loading bar's share on a slow line; the page under a
    Content-Security-Policy."""
    slow, slow_url = start_server(webloading.Trickle)
    driver = webpage.chromium()
    try:
        webloading.share(driver, slow_url, report)
    finally:
        driver.quit()
        slow.shutdown()
    httpd, url = start_server()
    driver = webpage.chromium()
    try:
        webloading.looks_for_webgl(driver, first_chart,
                                   webpage.Page(driver, os.path.join(shots, "webgl")), url, report)
    finally:
        driver.quit()
        httpd.shutdown()
    webloading.policies(site, lambda language: webpage.chromium(language=language),
                        first_chart,
                        lambda driver, name: webpage.Page(driver, os.path.join(shots, name)),
                        report)


def main():
    httpd, url = start_server()
    webloading.encodings(site, url, report)
    driver = webpage.chromium()
    page = webpage.Page(driver, shots)
    grant_clipboard(driver, url)
    try:
        # The Russian exercise in this English browser: Russian by the address.
        picture, took = first_chart(page, url + "?lang=ru", "01-start.png")
        if not picture:
            return
        report(True, f"the first chart, grid at 1:1, after {took:.1f} s from navigation "
               f"(client area at {page.client})")
        fonts(picture, page)
        window = centred(picture, "at start")
        report(window[2:] == (weblayout.CLIENT[2], page.client[1] + weblayout.CLIENT[3] - window[1])
               and page.client[1] - window[1] < 30,
               f"no title bar: the window is the menu bar, {page.client[1] - window[1]} pixels, "
               f"over the client area")
        the_page(page, url)
        webloading.came_compressed(driver, report)
        webloading.came_early(driver, report)
        webscenarios.run(url, shots, sources, readout_glyphs, report, "chromium", "ru")
        webscenarios.run(url, shots, sources, readout_glyphs, report, "chromium", "en")
        after = about_held(page, picture)
        webtouchkeys.desktop_untouched(driver, report)
        keys = webkeys.Keys(page, report)
        keys.drag_released_outside(keys.during_about(keys.after_about(after)))
        resized(page)
        webloading.resizing(page, main_window, centred, report)
        console_errors(driver, "during the exercise")
        offline(page, httpd, url)
    finally:
        driver.quit()
    httpd, url = start_server()
    try:
        webengines.run(url, shots, layout, report,
                       webscenarios.folder(shots, "chromium", "ru"), readout_glyphs)
        russian(url)
        webqttexts.run(url, shots, layout, report, first_chart)
        webtouchkeys.run(webpage.chromium, url, shots, first_chart, layout, report)
        sharp(url)
        webzoom.run(url, shots, layout, report)
        webratio.run(url, shots, layout, report)
        weblost.run(url, shots, layout, report, first_chart)
        failures(url)
        loading()
        webworker.run(site, sources, webpage.chromium,
                      lambda driver, name: webpage.Page(driver, os.path.join(shots, name)),
                      first_chart, report)
        webenglish.run(url, shots, layout, report, webpage.chromium,
                       lambda driver, name: webpage.Page(driver, name), first_chart,
                       grant_clipboard)
        webphone.Phone(url, os.path.join(shots, "phone"), layout, report).run()
        webpinch.run(url, shots, layout, report)
        webaccessible.run(url, shots, layout, report)
    finally:
        httpd.shutdown()
        webpage.remove_profiles()


if __name__ == "__main__":
    main()
    print(report.summary())
    sys.exit(report.exit_status())
