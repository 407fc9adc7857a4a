# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's server, which `scripts/web serve` runs too, for the browser
tests: it lives with the commands a user runs."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts", "web.d"))
import server  # noqa: E402,F401
