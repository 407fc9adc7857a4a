# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scenarios do alike on every platform: choosing a menu entry,
opening the calculation panel and working its boxes, pressing a key until
it is answered, and passing over what a platform cannot answer. Places are
pixels of the main window's client area.
"""
import time

import pytest

import weblayout
import webpixels

PANEL = weblayout.numbers("panel.size")


def menu_entry(app, index, before, finger=False):
    """Opens "Меню" by mouse (or by FINGER) and chooses its entry INDEX (0
    "Новая ЭКГ", 1 "Расчеты", 2 "Теория", 3 "О программе..."): the entries
    are the clusters of dark rows in the popup the opening uncovers."""
    press = app.tap if finger else app.click
    press(20, -10)
    opened = app.changed(before, "menu.png")
    found = webpixels.changed_bounds(before, opened)
    assert found, "\"Меню\" opens on a click"
    entries = webpixels.menu_entry_rows(opened, found, app.client[1])
    assert len(entries) == 4, f"the menu shows 4 entries: found {len(entries)}"
    middle = (entries[index][0] + entries[index][-1]) // 2
    press(found[0] + 40 - app.client[0], middle - app.client[1])


def keys_until_changed(app, before, name, key, *held):
    """KEY pressed until the screen differs from BEFORE, at most three times:
    under a loaded processor a key now and then is lost between the X server
    and the program, and a second press is what a user would do."""
    for tries in range(1, 4):
        app.key(key, *held)
        after = app.changed(before, name, timeout=3)
        if after.data != before.data:
            return after, tries
    return after, tries


def open_panel(app, before):
    """Opens the panel through "Меню" and "Расчеты": its window."""
    menu_entry(app, 1, before)
    shown = app.changed(before, "19-panel.png")
    window = app.opened(before, shown, PANEL, "panel")
    assert window, "\"Расчеты\" shows the calculation panel"
    return window


def box(app, window, name, text=None):
    """Clicks the panel's box NAME, and types TEXT over what it holds; without
    TEXT, gives what it holds, copied."""
    x, y = weblayout.box_centre(name)
    app.click(window.client[0] + x, window.client[1] + y, screen=True)
    time.sleep(0.05)
    if text is None:
        return app.copied()
    app.key("a", "ctrl")
    app.type(text)
    return None


def needs(known, what):
    if known is None:
        pytest.skip(f"the platform has no {what}")
    return known
