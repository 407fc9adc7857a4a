# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's own texts in the program's language: a text box's context menu (the
web program carries Qt's Russian texts cut to those it shows) reads Russian
in a Russian page, and is therefore wider than the English page's, whose
"&Redo" and "Select All" are far shorter than "&Повторить действие" and
"Выделить всё". Run by browser.py.
"""
import os
import time

import webwindows
import weblayout
import webpage
from webpixels import bounds, changed_bounds

# How much wider the Russian menu must be, at the least: its longest entry is
# about twice the English one's length.
WIDER_BY = 30


def context_menu(page, first_chart, url, layout, name):
    """The rectangle of the context menu of the panel's box q1, opened by the
    right button in the page at URL, or None."""
    picture, _ = first_chart(page, url, f"{name}-start.png")
    if picture is None:
        return None
    exercise = webwindows.Windows(page, layout, lambda ok, what: None)
    exercise.main_window = bounds(picture, lambda rgb: rgb != (51, 51, 51))
    page.park()
    opened = exercise.open_panel(page.settled(f"{name}-idle.png"))
    if not opened:
        return None
    panel = page.settled(f"{name}-panel.png")
    bx, by = weblayout.box_centre("q1")
    x, y = opened[1][0] + bx, opened[1][1] + by
    page.point(x, y, page=True)
    time.sleep(0.05)
    for kind in ("mousePressed", "mouseReleased"):
        page.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="right",
                 buttons=2 if kind == "mousePressed" else 0, clickCount=1)
    return changed_bounds(panel, page.changed(panel, f"{name}-context-menu.png"))


def run(url, shots, layout, report, first_chart):
    widths = {}
    for language in ("ru", "en"):
        driver = webpage.chromium()
        try:
            page = webpage.Page(driver, os.path.join(shots, "qttexts"))
            found = context_menu(page, first_chart, f"{url}?lang={language}", layout, language)
            widths[language] = found[2] if found else None
        finally:
            driver.quit()
    ru, en = widths["ru"], widths["en"]
    report(ru is not None and en is not None and ru >= en + WIDER_BY,
           f"a text box's context menu in Russian: {ru} pixels wide, in English {en}"
           f" (at least {WIDER_BY} more)")
