# SPDX-License-Identifier: GPL-3.0-or-later
"""The one reporter of the Python tests: an ok or FAIL line a check (or FAIL
lines alone, for a sweep of many), the counts and the exit status.

    check = Checks()
    check(value == expected, f"the value is {value}")
    print(check.summary())
    sys.exit(check.exit_status())
"""


class Checks:
    def __init__(self, show_passes=True, prefix=""):
        self.passed = 0
        self.failed = 0
        self.show_passes = show_passes
        self.prefix = prefix

    def __call__(self, ok, what):
        """Counts one check; says it, as it passed or failed."""
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        if self.show_passes or not ok:
            print(("ok   " if ok else "FAIL ") + self.prefix + what, flush=True)
        return bool(ok)

    def summary(self):
        return f"{self.passed} passed, {self.failed} failed"

    def exit_status(self):
        return 1 if self.failed else 0


class Tally:
    """Counts the checks of one part of a run as they pass on to the run's
    reporter, for that part's own summary line.

    tally = Tally(report)
    tagged = tally.tagged("[firefox] ")
    tagged(ok, "the title")          # reported as "[firefox] the title"
    print("[firefox] " + tally.summary())
    """

    def __init__(self, report):
        self.report = report
        self.passed = 0
        self.failed = 0

    def tagged(self, prefix=""):
        """A reporter that counts each check here and passes it on, its text
        after PREFIX."""
        def told(ok, what):
            if ok:
                self.passed += 1
            else:
                self.failed += 1
            return self.report(ok, prefix + what)
        return told

    def summary(self):
        return f"{self.passed} passed, {self.failed} failed"
