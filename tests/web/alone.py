# SPDX-License-Identifier: GPL-3.0-or-later
"""One of the browser test modules by itself, as browser.py runs it: the site
served on a free port, an ok or FAIL line a check and the summary.

  python3 MODULE.py SITE SHOTS SOURCES [MORE...]
"""
import os
import sys

import weblayout
import webpage
from webserver import server

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402


def run(checks, args):
    """CHECKS(url, shots, layout, report, more) against the site ARGS name;
    the exit status: 1 when a check failed."""
    site, shots, sources, *more = args
    report = Checks()

    httpd, url = server.serve_in_background(site)
    try:
        checks(url, shots, weblayout.Layout(sources), report, more)
    finally:
        httpd.shutdown()
        webpage.remove_profiles()
    print(report.summary())
    return report.exit_status()
