# SPDX-License-Identifier: GPL-3.0-or-later
"""The scenarios every platform runs (tests/scenarios, pytest's), here in a
browser engine against the served site: pytest reports them as it runs,
and each case's outcome is told to the suite's reporter too, so that the
suite's count holds them.

    python3 tests/web/webscenarios.py SITE SHOTS SOURCES READOUTGLYPHS [ENGINE[:LANG]...]
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree

# The program's sources, where the scenarios lie.
SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def folder(shots, engine, language):
    """Where a run keeps its screenshots of the exercise."""
    return os.path.join(shots, "scenarios", f"{engine}-{language}", "test_exercise")


def run(url, shots, sources, glyphs, report, engine, language="ru"):
    """The scenarios in ENGINE with the program in LANGUAGE, at URL; their
    screenshots under SHOTS/scenarios; the read-outs read by the glyphs the
    program GLYPHS (readoutglyphs) draws."""
    tag = f"[{engine}, {language}]"
    print(f"The scenarios in {engine}, the program in {language}", flush=True)
    with tempfile.TemporaryDirectory(prefix="ecg-axis-pytest-") as scratch:
        results = os.path.join(scratch, "results.xml")
        command = [sys.executable, "-m", "pytest", os.path.join(sources, "tests", "scenarios"),
                   "--driver", engine, "--site", url, "--lang", language, "-q",
                   "--shots", os.path.join(shots, "scenarios", f"{engine}-{language}"),
                   f"--junitxml={results}"]
        if glyphs:
            command += ["--glyphs", glyphs]
        status = subprocess.run(command, check=False).returncode
        if not os.path.exists(results):
            report(False, f"{tag} the scenarios ran (pytest ended with status {status})")
            return
        for case in xml.etree.ElementTree.parse(results).iter("testcase"):
            if case.find("skipped") is not None:
                continue
            problem = case.find("failure")
            if problem is None:
                problem = case.find("error")
            said = ""
            if problem is not None:
                said = ": " + (problem.get("message") or "").splitlines()[0][:200]
            report(problem is None, f"{tag} {case.get('name')}{said}")


if __name__ == "__main__":
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    from checks import Checks  # noqa: E402
    from webserver import server  # noqa: E402

    site, shots, sources, glyphs, *runs = sys.argv[1:]
    checks = Checks()
    httpd, address = server.serve_in_background(site)
    try:
        for named in runs or ["chromium:ru"]:
            engine, _, lang = named.partition(":")
            run(address, shots, sources, glyphs, checks, engine, lang or "ru")
    finally:
        httpd.shutdown()
    print(checks.summary())
    sys.exit(checks.exit_status())
