# SPDX-License-Identifier: GPL-3.0-or-later
"""How the site reaches the browser and where the main window stays: the
encodings the server sends (brotli or gzip from the site's precompressed
files, by the request's Accept-Encoding), the loading bar's share, a page
under a Content-Security-Policy (the one docs/web.md names runs; under a
stricter one the page names what the policy lacks, in the interface's
language alone, with no error in the console), and the main window's size and
place as the browser's view shrinks below it and grows again.
"""
import gzip
import os
import re
import subprocess
import time
import urllib.request

from webserver import server

PROGRAM_FILES = ("ecg-axis.wasm", "ecg-axis.js", "qtloader.js")
CONTENT_TYPES = {".wasm": "application/wasm", ".js": "text/javascript"}
# The policy docs/web.md gives for the site.
SITE_POLICY = "default-src 'self'; script-src 'self' 'unsafe-eval'"
# The page's own words where not even start.js runs, shown by its style.
STALLED = ("не запустилась", "start.js")
# Policies (None: no header), and what the page must do under each: run the
# program (None), name in its advice exactly these directives and sources (what
# the policy lacks, or holds in the program's way), or say STALLED.
POLICIES = ((None, None), (SITE_POLICY, None),
            # A refusal of something the program can do without stops nothing.
            (SITE_POLICY + "; img-src 'none'", None),
            ("script-src 'self'", {"script-src", "'unsafe-eval'"}),
            ("script-src 'self' 'wasm-unsafe-eval'", {"script-src", "'unsafe-eval'"}),
            ("default-src 'self'", {"script-src", "'self'", "'unsafe-eval'"}),
            ("require-trusted-types-for 'script'", {"require-trusted-types-for", "'script'"}),
            (SITE_POLICY + "; require-trusted-types-for 'script'",
             {"require-trusted-types-for", "'script'"}),
            ("script-src 'self'; require-trusted-types-for 'script'",
             {"script-src", "'unsafe-eval'", "require-trusted-types-for", "'script'"}),
            # The program's download refused.
            (SITE_POLICY + "; connect-src 'none'", {"connect-src", "'self'"}),
            ("default-src 'none'; script-src 'self' 'unsafe-eval'", {"connect-src", "'self'"}),
            ("script-src 'self'; connect-src https://example.org",
             {"script-src", "'unsafe-eval'", "connect-src", "'self'"}),
            ("default-src 'self'; script-src 'none'", STALLED),
            ("default-src 'none'", STALLED))
# The browser's language, and the interface's language the page must speak in
# it; where its script never runs, the page cannot learn the browser's
# languages, and speaks its own, Russian.
LANGUAGES = (("ru-RU", "ru"), ("en-US", "en"))

def _get(url, accept=None):
    request = urllib.request.Request(url)
    if accept is not None:
        request.add_header("Accept-Encoding", accept)
    with urllib.request.urlopen(request, timeout=30) as response:
        return response.headers, response.read()


def _decoded(encoding, body):
    if encoding == "gzip":
        return gzip.decompress(body)
    if encoding == "br":
        return subprocess.run(["brotli", "-dc"], input=body, capture_output=True,
                              check=True).stdout
    return body


def encodings(site, url, report):
    """Each program file in the encoding the request accepts, with the headers
    a cache and the browser need, and a body that decodes to the file."""
    cases = [  # name, Accept-Encoding (None: no header), the encoding expected
        ("none asked", None, None), ("identity", "identity", None),
        ("gzip", "gzip", "gzip"), ("brotli", "br", "br"),
        ("both, brotli first choice", "gzip, deflate, br", "br"),
        ("brotli refused", "gzip, br;q=0", "gzip"), ("unknown only", "zstd", None)]
    for file in PROGRAM_FILES:
        with open(os.path.join(site, file), "rb") as f:
            plain = f.read()
        for name, accept, expected in cases:
            headers, body = _get(url + file, accept)
            encoding = headers.get("Content-Encoding")
            kind = CONTENT_TYPES[os.path.splitext(file)[1]]
            try:
                same = _decoded(encoding, body) == plain
            except (OSError, subprocess.CalledProcessError, EOFError):
                same = False
            ok = (encoding == expected and headers.get("Content-Type") == kind
                  and headers.get("Vary") == "Accept-Encoding"
                  and int(headers.get("Content-Length", -1)) == len(body) and same
                  and (expected is None or len(body) < len(plain) // 2))
            report(ok, f"{file}, {name} (Accept-Encoding: {accept}): "
                   f"{encoding or 'identity'}, {headers.get('Content-Type')}, "
                   f"Vary {headers.get('Vary')}, {len(body)} of {len(plain)} bytes"
                   + ("" if same else ", not the file"))


class Trickle(server.Handler):
    """Sends the program in small pieces, as a slow line would."""

    def copyfile(self, source, outputfile):
        if not self.path.endswith(".wasm"):
            return super().copyfile(source, outputfile)
        while piece := source.read(64 * 1024):
            outputfile.write(piece)
            outputfile.flush()
            time.sleep(0.05)
        return None


def share(driver, url, report):
    """While the program is on its way, the bar shows the share that has come:
    a value against a maximum, growing to the whole."""
    driver.get(url)
    seen = []
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        state = driver.execute_script(
            "const p = document.getElementById('progress');"
            "return p.offsetParent ? [p.hasAttribute('value') ? p.value : null, p.max] : null;")
        if state is None and seen:
            break
        if state and state[0] is not None:
            seen.append(state[0] / state[1])
        time.sleep(0.1)
    steps = sorted(set(seen))
    report(len(steps) >= 3 and steps == sorted(seen) and 0 < steps[0] < 0.5 and steps[-1] > 0.9,
           f"the loading bar shows the share loaded: {len(steps)} steps growing from "
           + (f"{steps[0]:.0%} to {steps[-1]:.0%}" if steps else "nothing"))


def policy_handler(policy, asked=None):
    """A server sending POLICY with every answer, and noting in ASKED the path
    of every request."""
    class Policed(server.Handler):
        def send_head(self):
            if asked is not None:
                asked.append(self.path.split("?")[0].lstrip("/"))
            return super().send_head()

        def end_headers(self):
            if policy is not None:
                self.send_header("Content-Security-Policy", policy)
            super().end_headers()
    return Policed


def named(text):
    """The directives and quoted sources of a policy that TEXT names."""
    words = re.findall(r"(?<![\w'-])(?:'[a-z-]+'|[a-z]+(?:-[a-z]+)+)(?![\w'-])", text)
    return {w for w in words if w.startswith("'") or w.endswith(("-src", "-for"))
            or w == "trusted-types"}


def foreign(text, language):
    """What of TEXT is in another language than LANGUAGE: Cyrillic in English;
    in Russian, two English words in a row, once the policy's own words and
    the file names are taken out."""
    if language == "en":
        return re.findall(r"[А-Яа-яЁё]+", text)
    plain = re.sub(r"'[^']*'|\S*-\S*|\S+\.js\b", " ", text)
    return re.findall(r"\b[A-Za-z]{2,}\s+[A-Za-z]{2,}\b", plain)


def own_errors(driver):
    """The console's errors and warnings from the page's scripts and Qt's
    loader; the browser's own reports of what a policy refused are not ours
    (that of a refused fetch() comes as the script's)."""
    return [e["message"] for e in driver.get_log("browser")
            if e["level"] in ("SEVERE", "WARNING")
            and e.get("source") in ("javascript", "console-api")
            and not ("Refused to connect because it violates the document's Content Security "
                     "Policy") in e["message"]]


def advice(driver):
    """The status box's text once it says something of a policy and has held
    still for a second (a style shows the words of a page without its script
    only after 10 seconds)."""
    deadline = time.monotonic() + 30
    text, since = "", time.monotonic()
    while time.monotonic() < deadline:
        now = driver.find_element("id", "status").text
        if now != text:
            text, since = now, time.monotonic()
        elif "Content-Security-Policy" in text and time.monotonic() - since > 1:
            break
        time.sleep(0.2)
    return text


def policies(site, chromium, first_chart, page_for, report):
    """Under the site's policy, and under one that refuses only what the
    program can do without, the program runs; under a stricter one the page
    says why it cannot, naming exactly what the policy lacks, in the
    interface's language alone. Either way no error in the console from the
    page or Qt's loader."""
    for policy, expected in POLICIES:
        asked = []
        httpd, url = server.serve_in_background(site, policy_handler(policy, asked))
        try:
            for browser_language, language in LANGUAGES:
                asked.clear()
                driver = chromium(browser_language)
                try:
                    under = f"under \"{policy}\"" if policy else "with no policy"
                    under += f", {browser_language}"
                    if expected is None:
                        picture, took = first_chart(page_for(driver, "csp"), url, "01-start.png")
                        report(picture is not None, f"{under}: the program runs"
                               + (f", the chart after {took:.1f} s" if took else ""))
                    else:
                        driver.get(url)
                        text = advice(driver)
                        if expected is STALLED:
                            language = "ru"
                            ok = all(word in text for word in STALLED)
                        else:
                            ok = named(text) == expected
                        stray = foreign(text, language)
                        report(ok and "Content-Security-Policy" in text and not stray,
                               f"{under}: the page says why in one language ({language}), "
                               f"naming {sorted(named(text))}: \"{text[:160]}\""
                               + (f"; not in {language}: {stray[:3]}" if stray else ""))
                        # Where the program cannot run, it does not come for nothing.
                        fetched = sorted(set(asked) & {"ecg-axis.wasm", "ecg-axis.js"})
                        report(not fetched, f"{under}: the program not fetched"
                               + (f", but {fetched}" if fetched else ""))
                    errors = own_errors(driver)
                    report(not errors, f"{under}: no error from the page or the loader in the "
                           "console" + (f": {errors[:2]}" if errors else ""))
                finally:
                    driver.quit()
        finally:
            httpd.shutdown()

def resizing(page, window_of, centred, report):
    """The view shrunk below the main window in its width, its height and both,
    then grown again: each time the window has its own size, in the middle."""
    start = window_of(page.settled("40-resize-start.png"))
    steps = [("narrower", 500, 768), ("back", 1024, 768), ("lower", 1024, 300),
             ("back", 1024, 768), ("smaller both ways", 480, 320), ("a little larger", 800, 600),
             ("back", 1024, 768), ("smaller both ways", 400, 250), ("larger", 1280, 900)]
    try:
        for number, (name, width, height) in enumerate(steps, start=41):
            page.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=1, mobile=False)
            time.sleep(0.5)
            picture = page.settled(f"{number}-resize-{width}x{height}.png")
            if width < start[2] or height < start[3]:
                continue  # the page scrolls to the rest; what counts is the way back
            window = centred(picture, f"resized {name}, to {width} x {height}")
            report(window[2:] == start[2:],
                   f"resized {name}, to {width} x {height}: the window is {window[2]} x "
                   f"{window[3]}, as at start ({start[2]} x {start[3]})")
    finally:
        page.cdp("Emulation.clearDeviceMetricsOverride")
        time.sleep(0.5)


def came_compressed(driver, report):
    """The browser itself was sent the program compressed: fewer bytes came
    than it decoded."""
    sizes = driver.execute_script(
        "return performance.getEntriesByType('resource')"
        ".filter(e => /ecg-axis\\.(wasm|js)$/.test(e.name))"
        ".map(e => [e.name.split('/').pop(), e.encodedBodySize, e.decodedBodySize]);")
    report(len(sizes) == 2 and all(0 < coded < decoded // 2 for _, coded, decoded in sizes),
           "the browser got the program compressed: "
           + ", ".join(f"{name} {coded:,} bytes for {decoded:,}" for name, coded, decoded in sizes))


def came_early(driver, report):
    """The page asks for the program as soon as it knows that the program can
    run here, beside Qt's loader rather than once the loader has come, which
    saves the loader's round trip; and each file once: the loader is handed
    the answers already on their way."""
    entries = driver.execute_script(
        "return performance.getEntriesByType('resource')"
        ".map(e => [e.name.split('/').pop(), e.startTime]);")
    asked = {}
    for name, start in entries:
        asked.setdefault(name, []).append(start)
    loader = asked.get("qtloader.js", [None])[0]
    program = {name: asked.get(name, []) for name in ("ecg-axis.wasm", "ecg-axis.js")}
    report(loader is not None and all(len(times) == 1 and times[0] <= loader
                                      for times in program.values()),
           "the program asked for once, no later than Qt's loader: "
           + ", ".join(f"{name} {len(times)} times" + (f" at {times[0]:.0f} ms" if times else "")
                       for name, times in program.items())
           + (f", qtloader.js at {loader:.0f} ms" if loader is not None else ", no loader"))


# Run before the page's scripts: notes each canvas outside the page asked for
# a WebGL context, which costs the browser a context made anew.
NOTE_WEBGL_LOOKS = """
window.webglLooks = new Set();
const plainGetContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (kind, ...more) {
  if (!this.isConnected && /webgl/.test(kind))
    window.webglLooks.add(this);
  return plainGetContext.call(this, kind, ...more);
};
"""


def looks_for_webgl(driver, first_chart, page, url, report):
    """WebGL is looked for once, by the page's check, on a canvas of its own:
    Qt's loader, which would make four contexts more to learn the same, is
    answered by the page."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": NOTE_WEBGL_LOOKS})
    picture, _ = first_chart(page, url, "01-start.png")
    looks = driver.execute_script("return window.webglLooks.size")
    report(picture is not None and looks == 1,
           f"WebGL looked for on {looks} canvas{'' if looks == 1 else 'es'} outside the page"
           " as the program started"
           " (the page's check alone)")
