# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's language in the browser: English where the browser's
languages name English with no Russian before it, Russian otherwise, and
?lang=en or ?lang=ru in the page's address first. Each case opens the page in
a fresh Chromium with those languages and reads the language off the lead III
caption: "Lead III" covers about 30 pixels of its 57-pixel box in the layout's
Arial (Liberation Sans here), "III отведение" about 54; the page itself (its
lang, its title, its manifest) must speak the same. Then in English in a Russian browser with ?lang=en the
panel's sums keep the Russian comma, and in an English browser the page is
installable by its English manifest (the whole exercise in English runs among
the scenarios, webscenarios.py).
"""
import contextlib
import os

import webwindows
from weblayout import dark
from webpixels import bounds

# (browser languages, the address's query, the language expected)
CASES = [
    ("ru", "", "ru"),
    ("en-US", "", "en"),
    ("de,en", "", "en"),
    ("kk,ru", "", "ru"),
    ("fr", "", "ru"),
    ("en,ru", "", "en"),
    ("ru,en", "", "ru"),
    ("ru-RU", "?lang=en", "en"),
    ("en-US", "?lang=ru", "ru"),
    ("en-US", "?lang=xx", "en"),  # a value naming neither is passed over
    ("ru", "?lang", "ru"),
]
WIDTHS = {"en": range(24, 38), "ru": range(46, 57)}


def language_shown(picture, layout, client):
    """"en" or "ru" by how far the lead III caption's text reaches in its box,
    and that reach in pixels."""
    left, top, width, height = layout.lead3_box
    x0, y0 = client[0] + left, client[1] + top
    columns = [x for x in range(width) for y in range(height // 3, height)
               if dark(picture.pixel(x0 + x, y0 + y), 380)]
    reach = max(columns) + 1 if columns else 0
    return next((name for name, span in WIDTHS.items() if reach in span), None), reach


def page_language(driver):
    """The page's own language: its lang, its title and its manifest's lang."""
    return driver.execute_script(
        "const l = document.querySelector('link[rel=manifest]');"
        "return fetch(l.href).then(r => r.json())"
        ".then(m => [document.documentElement.lang, document.title, m.lang, m.name]);")


def run(url, shots, layout, report, chromium, page_of, first_chart, grant_clipboard):
    @contextlib.contextmanager
    def first_chart_in(languages, folder, address, name="01-start.png"):
        """A fresh Chromium with LANGUAGES at ADDRESS: its page and first chart
        (None if none came), screenshots in FOLDER."""
        driver = chromium(language=languages)
        page = page_of(driver, os.path.join(shots, folder))
        grant_clipboard(driver, url)
        try:
            yield page, first_chart(page, address, name)[0]
        finally:
            driver.quit()

    captions = {"ru": layout.caption, "en": layout.english_caption}
    for languages, query, expected in CASES:
        with first_chart_in(languages, "languages", url + query,
                            f"{languages}{query}.png") as (page, picture):
            if picture:
                shown, reach = language_shown(picture, layout, page.client)
                lang, title, manifest_lang, name = page_language(page.driver)
                report(shown == expected and lang == manifest_lang == expected
                       and title == name == captions[expected],
                       f"browser languages {languages}, address {query or 'without ?lang'}: "
                       f"the interface is {shown} (lead III caption {reach} pixels wide), "
                       f"the page {lang} titled \"{title}\", its manifest {manifest_lang} "
                       f"named \"{name}\"; expected {expected}")

    # English under Russian regional settings: the panel's comma stays.
    with first_chart_in("ru-RU", "english-ru", url + "?lang=en") as (page, picture):
        if picture:
            exercise = webwindows.Windows(page, layout, report)
            exercise.main_window = bounds(picture, lambda c: c != (51, 51, 51))
            page.park()
            opened = exercise.open_panel(page.settled("02-start.png"))
            if opened:
                exercise.box(opened, 56, 49, "1.5")
                got = exercise.box(opened, 56, 161)
                report(got == "-1,5", f"in English under a Russian browser, otkl1 after "
                       f"q1 = 1.5: \"{got}\" (the regional settings' comma)")

    # An English browser's page.
    with first_chart_in("en-US", "english", url) as (page, picture):
        if picture:
            errors = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
            report(errors == [], f"in English the page is installable by its English manifest "
                   f"(errors: {[e.get('errorId') for e in errors or []]})")
