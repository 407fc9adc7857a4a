# SPDX-License-Identifier: GPL-3.0-or-later
"""One of the browser test modules by itself, as browser.py runs it: the site
served on a free port, an ok or FAIL line a check and the summary.

  python3 MODULE.py SITE SHOTS SOURCES [MORE...]
"""
import server
import weblayout
import webpage


def run(checks, args):
    """CHECKS(url, shots, layout, report, more) against the site ARGS name;
    the exit status: 1 when a check failed."""
    site, shots, sources, *more = args
    results = {True: 0, False: 0}

    def report(ok, what):
        results[bool(ok)] += 1
        print(("ok   " if ok else "FAIL ") + what, flush=True)

    httpd, url = server.serve_in_background(site)
    try:
        checks(url, shots, weblayout.Layout(sources), report, more)
    finally:
        httpd.shutdown()
        webpage.remove_profiles()
    print(f"{results[True]} passed, {results[False]} failed")
    return 1 if results[False] else 0
