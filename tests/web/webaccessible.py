# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds on the page, and what it can do there.

Chromium's accessibility tree (DevTools' Accessibility.getFullAXTree), read
as a screen reader reads it: the controls of every window with their roles,
names and states, in Russian and in English, with the page's language; a
change made with the mouse showing in the tree; and a whole exercise by a
screen reader's actions alone: an element's click (a reader's activation),
the focus put on an element, the arrow keys on a focused slider, text typed
into a focused box, as a reader types it (Input.insertText). Behind the panel
and during the about window's hold nothing is in the tree or acts. The mirror
changes no pixel of the picture: the page with its elements shown and with
them taken away must give the same screenshot, also with a reader's focus on
one of them; its elements take no pointer (the canvas under them still gets
the mouse), yet a touch screen reader's exploring finds each by its box (the
hit test that ignores pointer-events, which Chromium's own accessibility
hit test uses).

Firefox and WebKit: geckodriver is not on Debian and WebKitWebDriver has no
accessibility tree, so the same page's elements are read there from the DOM
(their roles and ARIA attributes), which is what those engines map to their
platforms' accessibility.

Expected names are the program's texts as the translations and the layout
state them, written here.
"""
import os
import time

import weblayout
import webpixels
from webwindows import GREEN

# The controls a reader must find, by role: Russian and English names.
MAIN_WINDOW = (
    ("region", "Определение положения электрической оси сердца по электрокардиограмме",
     "Determining the Electrical Axis of the Heart from the ECG"),
    ("menubar", "", ""),
    ("menuitem", "Меню", "Menu"),
    ("group", "Поле построения: щелчок рисует электрическую ось сердца",
     "Construction area: a click draws the electrical axis of the heart"),
    ("image", "Электрокардиограмма, отведения I и III", "Electrocardiogram, leads I and III"),
    ("image", "Шестиосевая схема", "Hexaxial reference system"),
    ("image", "Ось I отведения", "Lead I axis"),
    ("image", "Ось III отведения", "Lead III axis"),
    ("slider", "Маркер I отведения", "Lead I marker"),
    ("slider", "Маркер III отведения", "Lead III marker"),
    ("radiogroup", "", ""),
    ("radio", "Масштаб 1:2", "Scale 1:2"),
    ("radio", "Масштаб 1:1", "Scale 1:1"),
    ("radio", "Масштаб 2:1", "Scale 2:1"),
    ("button", "Построение", "Construct"),
    ("button", "Очистить", "Clear"),
)
MENU = (("menuitem", "Новая ЭКГ", "New ECG"), ("menuitem", "Расчеты", "Calculations"),
        ("menuitem", "Теория", "Theory"), ("menuitem", "О программе...", "About..."))
PANEL = (
    ("dialog", "Расчетная часть", "Calculations"),
    # Its title bar's close button, named by Qt's own texts (qtbase_ru).
    ("button", "Закрыть", "Close"),
    ("textbox", "Зубец q I отведения", "q wave in lead I"),
    ("textbox", "Зубец R I отведения", "R wave in lead I"),
    ("textbox", "Зубец s I отведения", "s wave in lead I"),
    ("textbox", "Зубец q III отведения", "q wave in lead III"),
    ("textbox", "Зубец R III отведения", "R wave in lead III"),
    ("textbox", "Зубец s III отведения", "s wave in lead III"),
    ("textbox", "Отклонение I отведения", "Net deflection in lead I"),
    ("textbox", "Отклонение III отведения", "Net deflection in lead III"),
)
ABOUT = (("dialog", "О программе", "About the program"),
         ("StaticText", "Разработка: коллектив кафедры", "Developed by the department's team"),
         ("StaticText", "Научный редактор: профессор", "Scientific editor: Professor"),
         ("image", "Определение положения", "Determining the Position"),
         ("image", "электрической оси сердца", "of the Electrical Axis of the Heart"),
         ("image", "по электрокардиограмме", "from the Electrocardiogram"))
RU, EN = 1, 2  # the columns of the tables above

# The markers' read-outs at the start and their ends (tests/data/layout.txt's
# track ends, as the desktop's screen-reader test has them).
BAL1 = (0, -23, 21)
BAL2 = (-21, -21, 20)
# What the exercise types: q, R, s of lead I and lead III, and the sums
# R - q - s that follow.
WAVES = (("Зубец q I отведения", "1"), ("Зубец R I отведения", "12"),
         ("Зубец s I отведения", "2"), ("Зубец q III отведения", "2"),
         ("Зубец R III отведения", "10"), ("Зубец s III отведения", "3"))
SUMS = (("Отклонение I отведения", "9"), ("Отклонение III отведения", "5"))

_KEYS = {"Tab": 9, "ArrowRight": 39, "ArrowLeft": 37, "ArrowUp": 38, "ArrowDown": 40, "Escape": 27,
         "Home": 36, "End": 35, "a": 65}

# The page's element for a name, for acting as a reader acts on it.
_ELEMENT = "return document.querySelector(`#mirror [aria-label=\"${arguments[0]}\"]`);"
_BOX = "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"


class Tree:
    """Chromium's accessibility tree of PAGE as a list of (role, name, value,
    properties, backend node id), the ignored nodes left out."""

    def __init__(self, page):
        page.cdp("Accessibility.enable")
        self.nodes = []
        for node in page.cdp("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored"):
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            self.nodes.append((node["role"]["value"], node.get("name", {}).get("value", ""),
                               node.get("value", {}).get("value"), properties,
                               node.get("backendDOMNodeId")))

    def named(self, role, name):
        return [n for n in self.nodes if n[0] == role and n[1] == name]

    def one(self, role, name):
        found = self.named(role, name)
        return found[0] if len(found) == 1 else None


class Reader:
    """A screen reader on a Chromium PAGE: reads the tree, clicks, focuses,
    steps and types on the mirror's elements."""

    def __init__(self, page, report):
        self.page = page
        self.report = report

    def tree(self):
        return Tree(self.page)

    def until(self, test, timeout=5):
        """The tree once TEST(tree) holds, or the last one."""
        deadline = time.monotonic() + timeout
        while True:
            tree = self.tree()
            if test(tree) or time.monotonic() > deadline:
                return tree
            time.sleep(0.1)

    def element(self, name):
        return self.page.driver.execute_script(_ELEMENT, name)

    def click(self, name):
        """A reader's activation: the element's own click, which is what a
        reader's default action sends, wherever the pointer is."""
        element = self.element(name)
        if element is None:
            self.report(False, f"an element named {name!r} to click")
            return
        self.page.driver.execute_script("arguments[0].click();", element)

    def focus(self, name):
        """The reader's focus moved to the element (DevTools' DOM.focus)."""
        element = self.element(name)
        if element is None:
            self.report(False, f"an element named {name!r} to focus")
            return
        self.page.driver.execute_script("arguments[0].focus();", element)

    def focused(self):
        """The name of the mirror's element with the page's focus, or None."""
        return self.page.driver.execute_script(
            "const e = document.activeElement;"
            "return e && e.closest('#mirror') ? e.getAttribute('aria-label') : null;")

    def key(self, name, modifiers=0):
        code = _KEYS[name]
        for kind in ("rawKeyDown", "keyUp"):
            self.page.cdp("Input.dispatchKeyEvent", type=kind, key=name,
                          code=name if len(name) > 1 else "Key" + name.upper(),
                          windowsVirtualKeyCode=code, modifiers=modifiers)
        time.sleep(0.05)

    def type(self, text):
        self.page.cdp("Input.insertText", text=text)
        time.sleep(0.05)

    def box(self, name):
        element = self.element(name)
        return self.page.driver.execute_script(_BOX, element) if element else None


def checked(tree, name):
    node = tree.one("radio", name)
    return None if node is None else node[3].get("checked")


def value_of(tree, role, name):
    node = tree.one(role, name)
    return None if node is None else node[2]


def check_controls(report, tree, table, column, what):
    missing = [(row[0], row[column]) for row in table if not tree.named(row[0], row[column])]
    report(not missing, f"{what}: every control with its role and name in the tree"
           + (f" (missing {missing})" if missing else f" ({len(table)} of them)"))


def opened(page, layout, report, url, timeout=90):
    """Opens URL and waits for the first chart and the mirror's elements: the
    picture, or None."""
    page.driver.get(url)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        picture = page.shot("01-start.png")
        origin = layout.chart_origin(picture)
        count = page.driver.execute_script(
            "return document.querySelectorAll('#mirror [data-id]').length;")
        if origin and count and not layout.grid_faults(picture, origin, layout.scales["1:1"]):
            page.client = (origin[0] - 10, origin[1] - 10)
            return picture
        time.sleep(0.2)
    report(False, f"the first chart and the mirror at {url}")
    return None


def unchanged_pixels(page, report, what):
    """The page's picture with the mirror's elements and without them."""
    with_them = page.settled("mirror-" + what.replace(" ", "-") + "-with.png")
    page.driver.execute_script("document.getElementById('mirror').style.display = 'none';")
    without = page.settled("mirror-" + what.replace(" ", "-") + "-without.png")
    page.driver.execute_script("document.getElementById('mirror').style.display = '';")
    differ = webpixels.differing(with_them, without,
                                 (0, 0, min(with_them.width, without.width),
                                  min(with_them.height, without.height)))
    report(differ == 0 and with_them.width == without.width,
           f"{what}: the mirror's elements change no pixel of the page ({differ} differ)")


def structure(page, report):
    """No element of the mirror is painted or takes the pointer, yet each is
    found by its box."""
    found = page.driver.execute_script("""
        const layer = document.getElementById('mirror');
        const all = [...layer.querySelectorAll('[data-id]')];
        const painted = getComputedStyle(layer).opacity !== '0';
        const pointer = all.filter(e => getComputedStyle(e).pointerEvents !== 'none').length;
        const slider = layer.querySelector('[role=slider]');
        const r = slider.getBoundingClientRect();
        const x = r.left + r.width / 2, y = r.top + r.height / 2;
        return [painted, pointer, document.elementFromPoint(x, y).tagName, x, y,
                slider.dataset.id, layer.closest('[lang]').lang];""")
    painted, pointer, under, x, y, slider, lang = found
    report(not painted and pointer == 0,
           f"the mirror is never painted and none of its elements takes the pointer "
           f"({pointer} do)")
    report(under == "CANVAS", f"the mouse over a marker reaches the canvas ({under})")
    hit = page.cdp("DOM.getNodeForLocation", x=int(x), y=int(y), ignorePointerEventsNone=True,
                   includeUserAgentShadowDOM=False)
    described = page.cdp("DOM.describeNode", backendNodeId=hit["backendNodeId"])["node"]
    attributes = described.get("attributes", [])
    found_id = attributes[attributes.index("data-id") + 1] if "data-id" in attributes else None
    report(found_id == slider, "a reader's touch on a marker finds the marker's element by its box")
    return lang


def languages(url, shots, layout, report, chromium, page_of):
    for language, column in (("ru", RU), ("en", EN)):
        driver = chromium()
        try:
            page = page_of(driver, os.path.join(shots, "accessible-" + language))
            if not opened(page, layout, report, url + "?lang=" + language):
                continue
            reader = Reader(page, report)
            tree = reader.until(lambda t: t.one("slider", MAIN_WINDOW[8][column]))
            check_controls(report, tree, MAIN_WINDOW, column, f"the main window, {language}")
            lang = structure(page, report) if language == "ru" else page.driver.execute_script(
                "return document.getElementById('mirror').closest('[lang]').lang;")
            report(lang == language, f"the mirror's language is the page's, {lang}")
            options = [checked(tree, row[column]) for row in MAIN_WINDOW[11:14]]
            report(options == ["false", "true", "false"],
                   f"{language}: 1:1 is the checked option ({options})")
            for row, (value, lowest, highest) in ((MAIN_WINDOW[8], BAL1), (MAIN_WINDOW[9], BAL2)):
                node = tree.one("slider", row[column])
                got = node and (node[2], node[3].get("valuemin"), node[3].get("valuemax"))
                report(got == (value, lowest, highest),
                       f"{language}: {row[column]}: value, least, greatest {got}")
            reader.click(MAIN_WINDOW[2][column])
            tree = reader.until(lambda t: t.one("menuitem", MENU[1][column]))
            check_controls(report, tree, MENU, column, f"the open menu, {language}")
            reader.click(MENU[1][column])
            tree = reader.until(lambda t: t.one("dialog", PANEL[0][column]))
            check_controls(report, tree, PANEL, column, f"the panel, {language}")
            reader.click(PANEL[1][column])
            tree = reader.until(lambda t: not t.named("dialog", PANEL[0][column]))
            report(not tree.named("dialog", PANEL[0][column]),
                   f"{language}: the panel's close button closes it")
            reader.click(MAIN_WINDOW[2][column])
            reader.until(lambda t: t.one("menuitem", MENU[3][column]))
            reader.click(MENU[3][column])
            tree = reader.until(lambda t: t.one("dialog", ABOUT[0][column]))
            check_controls(report, tree, ABOUT, column, f"the about window, {language}")
            reader.until(lambda t: not t.named("dialog", ABOUT[0][column]), timeout=10)
        finally:
            driver.quit()


def by_mouse(page, reader, report):
    """Changes made with the mouse show in the tree."""
    option = weblayout.numbers("option.2:1")
    page.click(*option)
    tree = reader.until(lambda t: checked(t, "Масштаб 2:1") == "true")
    report(checked(tree, "Масштаб 2:1") == "true" and checked(tree, "Масштаб 1:1") == "false",
           "a scale chosen with the mouse: 2:1 checked in the tree, 1:1 not")
    # bal1 dragged right by the mouse: its value grows in the tree.
    x, y, w, h = reader.box("Маркер I отведения")
    page.drag(x + w / 2 - page.client[0], y + h / 2 - page.client[1],
              x + w / 2 - page.client[0] + 40, y + h / 2 - page.client[1], 8)
    tree = reader.until(lambda t: (value_of(t, "slider", "Маркер I отведения") or 0) > 0)
    moved = value_of(tree, "slider", "Маркер I отведения")
    report(moved is not None and moved > 0,
           f"bal1 dragged with the mouse reads {moved} in the tree")
    after = reader.box("Маркер I отведения")
    report(after and abs(after[0] - x - 40) <= 8,
           f"its element moved with it, {after and after[0] - x:+.0f} pixels")
    page.click(*weblayout.numbers("option.1:1"))
    # The panel opened with the mouse, on the menu's element's place: a dialog.
    mx, my, mw, mh = reader.box("Меню")
    page.click(mx + mw / 2, my + mh / 2, page=True)
    tree = reader.until(lambda t: t.one("menuitem", "Расчеты"))
    entry = reader.box("Расчеты")
    report(entry is not None, "the menu opened with the mouse shows its entries in the tree")
    if entry:
        page.click(entry[0] + entry[2] / 2, entry[1] + entry[3] / 2, page=True)
    tree = reader.until(lambda t: t.one("dialog", "Расчетная часть"))
    report(tree.one("dialog", "Расчетная часть") is not None
           and tree.one("dialog", "Расчетная часть")[3].get("modal") is True
           and not tree.named("button", "Построение"),
           "the panel opened with the mouse is a modal dialog, and nothing behind it is in "
           "the tree")
    # Closed by a click on its title bar's close button, where its element lies.
    cx, cy, cw, ch = reader.box("Закрыть")
    page.click(cx + cw / 2, cy + ch / 2, page=True)
    tree = reader.until(lambda t: not t.named("dialog", "Расчетная часть"))
    report(not tree.named("dialog", "Расчетная часть") and tree.named("button", "Построение"),
           "closed by a click where its close button's element lies: the dialog is gone, "
           "the window back")


def exercise(page, layout, reader, report):
    """The whole exercise by a reader's actions alone."""
    reader.click("Масштаб 2:1")
    tree = reader.until(lambda t: checked(t, "Масштаб 2:1") == "true")
    picture = page.settled("accessible-2-1.png")
    origin = layout.chart_origin(picture)
    faults = layout.grid_faults(picture, origin, layout.scales["2:1"]) if origin else ["no chart"]
    report(not faults and checked(tree, "Масштаб 2:1") == "true",
           "a reader's click on 2:1: the chart at 2:1, the option checked in the tree")
    unchanged_pixels(page, report, "at 2:1")
    # Each marker to a value, by steps from where it stands (the mouse moved
    # bal1 before), on the focused slider as a reader's increments send them.
    tree = reader.tree()
    for name, wanted, up, down in (("Маркер I отведения", 5, "ArrowRight", "ArrowLeft"),
                                   ("Маркер III отведения", -18, "ArrowUp", "ArrowDown")):
        now = value_of(tree, "slider", name)
        reader.focus(name)
        for _ in range(abs(wanted - now) if now is not None else 0):
            reader.key(up if wanted > now else down)
    tree = reader.until(lambda t: (value_of(t, "slider", "Маркер I отведения"),
                                   value_of(t, "slider", "Маркер III отведения")) == (5, -18))
    got = (value_of(tree, "slider", "Маркер I отведения"),
           value_of(tree, "slider", "Маркер III отведения"))
    report(got == (5, -18), f"the markers moved by a reader's steps to 5 and -18: {got}")
    report(bool(tree.named("StaticText", "5")) and bool(tree.named("StaticText", "-18")),
           "their read-outs follow in the tree")
    unchanged_pixels(page, report, "a reader's focus on a marker")
    # End and Home on the focused slider: its ends; then back to -18.
    reader.focus("Маркер III отведения")
    reader.key("End")
    tree = reader.until(lambda t: value_of(t, "slider", "Маркер III отведения") == BAL2[2])
    report(value_of(tree, "slider", "Маркер III отведения") == BAL2[2], "End takes bal2 to its end")
    reader.key("Home")
    tree = reader.until(lambda t: value_of(t, "slider", "Маркер III отведения") == BAL2[1])
    report(value_of(tree, "slider", "Маркер III отведения") == BAL2[1],
           "Home takes it to its other end")
    for _ in range(BAL2[1] - -18 if BAL2[1] > -18 else -18 - BAL2[1]):
        reader.key("ArrowUp")
    # Tab from a focused marker: the program's focus moves on, and the
    # reader's with it.
    reader.focus("Маркер I отведения")
    reader.key("Tab")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and reader.focused() != "Маркер III отведения":
        time.sleep(0.1)
    report(reader.focused() == "Маркер III отведения",
           f"Tab on bal1's element: the focus goes on to bal2's ({reader.focused()!r})")
    # The panel, by the menu, the reader's focus on the entry: it opens with
    # q1 focused, and the reader's focus goes there.
    reader.click("Меню")
    reader.until(lambda t: t.one("menuitem", "Расчеты"))
    reader.focus("Расчеты")
    reader.click("Расчеты")
    tree = reader.until(lambda t: t.one("dialog", "Расчетная часть"))
    report(tree.one("dialog", "Расчетная часть") is not None, "the panel opened by a reader")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and reader.focused() != WAVES[0][0]:
        time.sleep(0.1)
    report(reader.focused() == WAVES[0][0],
           f"the reader's focus follows the program's to q1 ({reader.focused()!r})")
    unchanged_pixels(page, report, "the panel open")
    for name, text in WAVES:
        reader.focus(name)
        reader.key("a", modifiers=2)  # Ctrl+A in the box, as a reader selects
        reader.type(text)
    tree = reader.until(lambda t: all(value_of(t, "textbox", n) == v for n, v in SUMS))
    sums = [value_of(tree, "textbox", n) for n, _ in SUMS]
    report(sums == [v for _, v in SUMS], f"both sums read in the tree: {sums}")
    typed = [value_of(tree, "textbox", n) for n, _ in WAVES]
    report(typed == [v for _, v in WAVES], f"the boxes hold what was typed: {typed}")
    # A result box takes no typing.
    reader.focus(SUMS[0][0])
    reader.type("7")
    tree = reader.until(lambda t: True)
    report(value_of(tree, "textbox", SUMS[0][0]) == SUMS[0][1],
           "typing into a result box changes nothing")
    # Nothing behind the panel: the construction's element clicked anyway.
    before = page.settled("accessible-panel-before.png")
    reader.click("Построение")
    reader.click("Масштаб 1:2")
    after = page.settled("accessible-panel-after.png")
    report(webpixels.differing(before, after, (0, 0, before.width, before.height)) == 0,
           "behind the panel a reader's clicks do nothing")
    # Escape in a box leaves the panel open, as on the canvas; its close
    # button closes it.
    reader.focus(WAVES[0][0])
    reader.key("Escape")
    time.sleep(0.5)
    report(bool(reader.tree().named("dialog", "Расчетная часть")), "Escape leaves the panel open")
    reader.click("Закрыть")
    tree = reader.until(lambda t: not t.named("dialog", "Расчетная часть"))
    report(not tree.named("dialog", "Расчетная часть"), "a reader's press on its close button "
           "closes the panel")
    # The construction and clearing: the markers hide while it stands, and
    # come back where they were.
    green_in = lambda picture: webpixels.count(
        picture, (page.client[0] + weblayout.DIAGRAM[0], page.client[1] + weblayout.DIAGRAM[1],
                  weblayout.DIAGRAM[2], weblayout.DIAGRAM[3]),
        lambda rgb: tuple(rgb) == tuple(GREEN))
    before = page.settled("accessible-before-construct.png")
    reader.click("Построение")
    after = page.changed(before, "accessible-construct.png")
    tree = reader.until(lambda t: not t.named("slider", "Маркер I отведения"))
    report(green_in(after) > 100 and not tree.named("slider", "Маркер I отведения")
           and not tree.named("slider", "Маркер III отведения"),
           f"a reader's Построение draws the perpendiculars ({green_in(after)} green pixels) "
           f"and the hidden markers leave the tree")
    reader.click("Очистить")
    tree = reader.until(lambda t: t.named("slider", "Маркер I отведения"))
    cleared = page.settled("accessible-cleared.png")
    got = (value_of(tree, "slider", "Маркер I отведения"),
           value_of(tree, "slider", "Маркер III отведения"))
    report(green_in(cleared) == 0 and got == (5, -18),
           f"a reader's Очистить clears it, the markers back where they were: {got}")
    # The about window's hold: nothing acts, nothing behind is in the tree.
    reader.click("Меню")
    reader.until(lambda t: t.one("menuitem", "О программе..."))
    reader.click("О программе...")
    tree = reader.until(lambda t: t.one("dialog", "О программе"))
    report(tree.one("dialog", "О программе") is not None and not tree.named("button", "Очистить"),
           "the about window: a dialog, nothing behind it in the tree")
    reader.click("Масштаб 2:1")
    reader.click("Меню")
    time.sleep(0.5)
    tree = reader.tree()
    report(not tree.named("menuitem", "Расчеты"), "during the hold the menu does not open")
    tree = reader.until(lambda t: not t.named("dialog", "О программе"), timeout=10)
    report(checked(tree, "Масштаб 2:1") == "true",
           "after the hold the window is back, the scale as before it")


def chromium_checks(url, shots, layout, report, chromium, page_of):
    languages(url, shots, layout, report, chromium, page_of)
    driver = chromium()
    try:
        page = page_of(driver, os.path.join(shots, "accessible"))
        if not opened(page, layout, report, url + "?lang=ru"):
            return
        reader = Reader(page, report)
        unchanged_pixels(page, report, "at the start")
        by_mouse(page, reader, report)
        exercise(page, layout, reader, report)
    finally:
        driver.quit()


# The mirror's elements as a script reads them: the role (a text box's is
# its input element's own), the name, the checked state, the value, and
# whether it lies in an inert window.
_DOM = """
return [...document.querySelectorAll('#mirror [data-id]')].map(e => [
    e.tagName === 'INPUT' ? 'textbox' : e.getAttribute('role') || '',
    e.getAttribute('aria-label') || e.textContent, e.getAttribute('aria-checked'),
    e.tagName === 'INPUT' ? e.value : e.getAttribute('aria-valuenow'),
    e.closest('[inert]') !== null]);"""
DOM_ROLES = {"image": "img", "StaticText": ""}


class Elements:
    """The mirror's elements of a page, read from its DOM."""

    def __init__(self, driver):
        self.rows = driver.execute_script(_DOM)

    def named(self, role, name):
        return [r for r in self.rows if r[0] == DOM_ROLES.get(role, role) and r[1] == name]


def engine_checks(name, url, shots, layout, report):
    """In Firefox or WebKit: the elements with their roles, names and states,
    a reader's click on them acting, nothing behind the panel, no pixel
    changed."""
    import webengines

    def tagged(ok, what):
        report(ok, f"[{name}] {what}")

    with webengines.engine_page(name, webengines.SIZE, os.path.join(shots, name, "accessible"),
                                tagged) as page:
        if page is None:
            return
        driver = page.driver
        picture, _ = webengines.first_chart(page, layout, url + "?lang=ru")
        if not picture:
            tagged(False, "the first chart")
            return
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not Elements(driver).named("slider",
                                                                       MAIN_WINDOW[8][RU]):
            time.sleep(0.2)
        elements = Elements(driver)
        missing = [(r[0], r[RU]) for r in MAIN_WINDOW if not elements.named(r[0], r[RU])]
        tagged(not missing, "the main window's elements with their ARIA roles and names"
               + (f" (missing {missing})" if missing else ""))
        unchanged_pixels(page, tagged, "at the start")

        def until(test):
            end = time.monotonic() + 5
            while True:
                found = Elements(driver)
                if test(found) or time.monotonic() > end:
                    return found
                time.sleep(0.1)

        def click(label):
            driver.execute_script(
                "const e = document.querySelector(`#mirror [aria-label=\"${arguments[0]}\"]`);"
                "if (e) e.click(); return !!e;", label)

        click("Масштаб 2:1")
        elements = until(lambda e: [r[2] for r in e.named("radio", "Масштаб 2:1")] == ["true"])
        shot = page.settled("accessible-2-1.png")
        origin = layout.chart_origin(shot)
        faults = layout.grid_faults(shot, origin, layout.scales["2:1"]) if origin else ["none"]
        tagged(not faults and [r[2] for r in elements.named("radio", "Масштаб 2:1")] == ["true"],
               "a reader's click on 2:1: the chart at 2:1, aria-checked follows")
        click("Меню")
        until(lambda e: e.named("menuitem", "Расчеты"))
        click("Расчеты")
        elements = until(lambda e: e.named("dialog", "Расчетная часть"))
        behind = [r for r in elements.rows if r[1] == "Построение"]
        tagged(bool(elements.named("dialog", "Расчетная часть")) and behind and behind[0][4],
               "the panel's dialog, the window behind it inert")
        missing = [(r[0], r[RU]) for r in PANEL if not elements.named(r[0], r[RU])]
        tagged(not missing, "the panel's elements" + (f" (missing {missing})" if missing else ""))
        unchanged_pixels(page, tagged, "the panel open")
        click("Закрыть")
        elements = until(lambda e: not e.named("dialog", "Расчетная часть"))
        tagged(not elements.named("dialog", "Расчетная часть"),
               "the panel's close button element closes it")


def phone(url, shots, layout, report):
    """On a phone's page, scaled to hold the window: each element lies where
    its control is drawn, at the screen's own pixels. bal1's element holds the
    blue ball in its middle; a finger on the element of "Построение" builds
    the construction; a reader's touch there finds that element."""
    import webphone
    page = webphone.phone_browser(390, 844, 3, os.path.join(shots, "accessible-phone"))
    try:
        page.driver.get(url + "?lang=ru")
        deadline = time.monotonic() + 90
        ready = False
        while time.monotonic() < deadline and not ready:
            time.sleep(0.3)
            ready = (webphone.has_colour(page.shot("start.png"), layout.background) and
                     Reader(page, report).element("Построение") is not None)
        if not ready:
            report(False, "on a phone: the chart and the mirror")
            return
        picture = page.settled("start.png")
        page.measure()
        page.find_window(picture)
        reader = Reader(page, report)
        x, y, w, h = (v * page.css for v in reader.box("Маркер I отведения"))
        margin = 4 * page.css
        ball = webpixels.bounds(picture, weblayout.is_blue,
                                (int(x - margin), int(y - margin), int(w + 2 * margin),
                                 int(h + 2 * margin)))
        off = ball and (ball[0] + ball[2] / 2 - (x + w / 2), ball[1] + ball[3] / 2 - (y + h / 2))
        report(off is not None and max(abs(off[0]), abs(off[1])) <= 1.5 * page.css,
               f"on a phone at a page scale of {page.css / 3:.3f}: bal1's element holds the "
               f"drawn ball in its middle (off by {off} device pixels)")
        bx, by, bw, bh = reader.box("Построение")
        hit = page.cdp("DOM.getNodeForLocation", x=int(bx + bw / 2), y=int(by + bh / 2),
                       ignorePointerEventsNone=True)
        label = page.cdp("DOM.describeNode", backendNodeId=hit["backendNodeId"])["node"]
        attributes = label.get("attributes", [])
        found = (attributes[attributes.index("aria-label") + 1]
                 if "aria-label" in attributes else None)
        report(found == "Построение", f"on a phone a reader's touch on \"Построение\" finds its "
               f"element ({found!r})")
        page.cdp("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": bx + bw / 2, "y": by + bh / 2, "id": 1}])
        time.sleep(0.05)
        page.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        built = page.changed(picture, "built.png")
        green = webpixels.count(built, (0, 0, built.width, built.height),
                                lambda rgb: tuple(rgb) == tuple(GREEN))
        report(green > 100, f"on a phone a finger on that element's box builds the construction "
               f"({green} green pixels)")
    finally:
        page.driver.quit()


def run(url, shots, layout, report, engines=("firefox", "webkit")):
    import webpage
    chromium_checks(url, shots, layout, report, webpage.chromium,
                    lambda driver, folder: webpage.Page(driver, folder))
    phone(url, shots, layout, report)
    for name in engines:
        engine_checks(name, url, shots, layout, report)


if __name__ == "__main__":
    import sys

    import alone
    # webaccessible.py SITE SHOTS SOURCES [ENGINE...]: Chromium, then the
    # engines named (Firefox and WebKit unless some are).
    sys.exit(alone.run(lambda url, shots, layout, report, more:
                       run(url, shots, layout, report, tuple(more) or ("firefox", "webkit")),
                       sys.argv[1:]))
