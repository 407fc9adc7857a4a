# SPDX-License-Identifier: GPL-3.0-or-later
"""The scenarios' platform: which driver, which program or site, which
language. Every scenario module gets one running program (`app`), started
once for the module and stopped after it.

    pytest tests/scenarios --driver x11 --program build/src/app/ecg-axis --lang en
    pytest tests/scenarios --driver chromium --site build-web/site
"""
import os
import subprocess
import sys
import tempfile

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
# The browser tests' page drivers and layout rules, and the shared reporter's
# folder, are ours too.
for folder in (HERE, os.path.join(HERE, "..", "web"), os.path.join(HERE, "..", "support")):
    if folder not in sys.path:
        sys.path.insert(0, folder)

DRIVERS = ("x11", "wine", "chromium", "firefox", "webkit")


def pytest_addoption(parser):
    group = parser.getgroup("scenarios", "the platform the scenarios run on")
    group.addoption("--driver", choices=DRIVERS, default="x11",
                    help="the platform's driver (default x11)")
    group.addoption("--program", help="the program to start, for x11 and wine "
                    "(under wine: a command that runs the .exe)")
    group.addoption("--site", help="the built site's folder, or its address, for the browsers")
    group.addoption("--lang", choices=("ru", "en"), default="ru",
                    help="the program's language (default ru)")
    group.addoption("--shots", help="a folder to keep the screenshots in "
                    "(default: a new one, named at the end)")
    group.addoption("--glyphs", help="the platform's pictures of the read-outs' numbers: a "
                    "folder of n<number>.png, or the readoutglyphs program to draw them "
                    "(else FreeType draws them)")
    group.addoption("--decimal", default=".",
                    help="the decimal separator of the program's regional settings")


def pytest_configure(config):
    config.scenario_shots = (config.getoption("--shots")
                             or tempfile.mkdtemp(prefix="ecg-axis-scenarios-"))


# The numbers the read-outs can show, from the ends of the markers' tracks.
SHOWN = (-23, 21)


def drawn_glyphs(program, browser):
    """A folder of the read-outs' numbers drawn by PROGRAM, readoutglyphs, on
    Qt's offscreen platform: set as the desktop sets them, or, for a BROWSER,
    as Qt sets them there (unhinted, at fractions of a pixel)."""
    folder = tempfile.mkdtemp(prefix="ecg-axis-glyphs-")
    runtime = tempfile.mkdtemp(prefix="ecg-axis-runtime-")
    subprocess.run([program, folder, *map(str, SHOWN), *(["unhinted"] if browser else [])],
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime),
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return folder


@pytest.fixture(scope="session")
def platform(request):
    option = request.config.getoption
    glyphs = option("--glyphs")
    if glyphs and not os.path.isdir(glyphs):
        glyphs = drawn_glyphs(glyphs, option("--driver") not in ("x11", "wine"))
    return {"driver": option("--driver"), "program": option("--program"),
            "site": option("--site"), "lang": option("--lang"),
            "shots": request.config.scenario_shots,
            "glyphs": glyphs, "decimal": option("--decimal")}


def make_driver(platform, folder):
    """The platform's driver, its screenshots in the shots' FOLDER."""
    shots = os.path.join(platform["shots"], folder)
    name = platform["driver"]
    if name in ("x11", "wine"):
        if not platform["program"]:
            pytest.exit(f"--driver {name} needs --program", returncode=4)
        from x11driver import X11Driver  # pylint: disable=import-outside-toplevel
        return X11Driver(platform["program"], platform["lang"], shots, wine=name == "wine",
                         glyphs=platform["glyphs"], decimal=platform["decimal"])
    if not platform["site"]:
        pytest.exit(f"--driver {name} needs --site", returncode=4)
    from browserdriver import BrowserDriver  # pylint: disable=import-outside-toplevel
    return BrowserDriver(name, platform["site"], platform["lang"], shots, platform["glyphs"])


@pytest.fixture(scope="module")
def app(platform, request):
    """The program started on the platform for one scenario module."""
    driver = make_driver(platform, request.module.__name__)
    try:
        driver.start()
        yield driver
    finally:
        driver.stop()


def pytest_report_header(config):
    option = config.getoption
    return (f"scenarios on {option('--driver')} in {option('--lang')}: "
            f"{option('--program') or option('--site')}")


def pytest_terminal_summary(terminalreporter, config):
    terminalreporter.write_line(f"screenshots in {config.scenario_shots}")
