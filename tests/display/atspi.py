# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the running program, read through AT-SPI.

Walks the main window's tree: the scale options as radio buttons, the two
markers as sliders with their values, no unnamed filler; then moves a focused
marker with the arrow keys (xdotool) and reads its value back. Last, with the
calculation panel open, asks for what the mouse cannot do: "Расчеты" again,
and edits of a result box and far past the end of an input box.
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

check = Checks()


def walk(node, found):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found.append(child)
            walk(child, found)


def program():
    # The bridge registers the program a moment after its window shows.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and "электрической оси" in window.name:
                    return window
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


def value_of(slider):
    return int(slider.queryValue().currentValue)


def wait_for_value(slider, expected):
    # The key reaches the program through X; its value is read once handled.
    for _ in range(50):
        if value_of(slider) == expected:
            return True
        time.sleep(0.1)
    return False


window = program()
tree = []
walk(window, tree)

radios = {n.name: n for n in tree if n.getRole() == pyatspi.ROLE_RADIO_BUTTON}
check(sorted(radios) == ["Масштаб 1:1", "Масштаб 1:2", "Масштаб 2:1"],
      "the three scale options are radio buttons: %s" % sorted(radios))
if "Масштаб 1:1" in radios:
    check(radios["Масштаб 1:1"].getState().contains(pyatspi.STATE_CHECKED),
          "1:1 is checked")
    check(not radios["Масштаб 2:1"].getState().contains(pyatspi.STATE_CHECKED),
          "2:1 is not checked")
check(not any(n.getRole() == pyatspi.ROLE_CHECK_BOX for n in tree), "no check boxes")

sliders = {n.name: n for n in tree if n.getRole() == pyatspi.ROLE_SLIDER}
check(sorted(sliders) == ["Маркер III отведения", "Маркер I отведения"][::-1],
      "the two markers are sliders: %s" % sorted(sliders))
bal1 = sliders.get("Маркер I отведения")
bal2 = sliders.get("Маркер III отведения")
for slider, value, lowest, highest in ((bal1, 0, -23, 21), (bal2, -21, -21, 20)):
    if slider is None:
        continue
    v = slider.queryValue()
    got = (int(v.currentValue), int(v.minimumValue), int(v.maximumValue))
    check(got == (value, lowest, highest),
          "%s: value, least, greatest %s" % (slider.name, got))

unnamed = [n for n in tree if n.getRole() == pyatspi.ROLE_FILLER and not n.name]
check(not unnamed, "no unnamed fillers (%d found)" % len(unnamed))

# Tab from the selected option, which takes the focus by a click, to bal1.
if bal1 is not None and bal2 is not None and "Масштаб 1:1" in radios:
    option = radios["Масштаб 1:1"].queryComponent()
    x, y = option.getPosition(pyatspi.DESKTOP_COORDS)
    w, h = option.getSize()
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    subprocess.run(["xdotool", "click", "1"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    for _ in range(50):
        if bal1.getState().contains(pyatspi.STATE_FOCUSED):
            break
        time.sleep(0.1)
    check(bal1.getState().contains(pyatspi.STATE_FOCUSED), "Tab after the options focuses bal1")
    for key, expected in (("Right", 1), ("Right", 2), ("Left", 1)):
        subprocess.run(["xdotool", "key", key], check=True)
        check(wait_for_value(bal1, expected), "%s: bal1 reads %d" % (key, value_of(bal1)))
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    for key, expected in (("Up", -21), ("Down", -20)):
        subprocess.run(["xdotool", "key", key], check=True)
        check(wait_for_value(bal2, expected), "%s: bal2 reads %d" % (key, value_of(bal2)))



def named(root, name, roles):
    found = []
    walk(root, found)
    return [n for n in found if n.name == name and n.getRole() in roles]


def showing_entry(name):
    """The menu entry called `name` once it shows (within 5 s), else an empty list."""
    entry = []
    for _ in range(50):
        entry = named(window, name, MENU)
        if entry and entry[0].getState().contains(pyatspi.STATE_SHOWING):
            break
        time.sleep(0.1)
    return entry


def click(node):
    component = node.queryComponent()
    x, y = component.getPosition(pyatspi.DESKTOP_COORDS)
    w, h = component.getSize()
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    subprocess.run(["xdotool", "click", "1"], check=True)


def panels():
    # The program's windows named as the panel, as X shows them.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Расчетная часть"],
                           capture_output=True, text=True).stdout.split()
    return found


def panel_node():
    app = window.getApplication()
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == "Расчетная часть":
            return child
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def answers_in_time(what, call):
    """Runs one request; a request that never ends fails by the bus's timeout."""
    started = time.monotonic()
    try:
        result = call()
    except Exception as error:
        check(False, "%s answers: %s" % (what, error))
        return None
    print("     %s answered in %.1f ms" % (what, (time.monotonic() - started) * 1000))
    return result


def text_requests(box):
    """What a screen reader asks of an input box most: the word at the caret
    after typing, a whole full box's extents, wild ranges; and an edit far
    larger than the box, after which the bus still answers."""
    text = box.queryText()
    edit = box.queryEditableText()
    edit.setTextContents("-12")
    text.setCaretOffset(3)
    time.sleep(0.2)
    for offset, expected in ((text.caretOffset, ("12", 1, 3)), (-2, ("12", 1, 3)),
                             (0, ("-", 0, 1))):
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            got = answers_in_time("the word or sentence at %d of \"-12\"" % offset,
                                  lambda: tuple(text.getTextAtOffset(offset, boundary)))
            if boundary == pyatspi.TEXT_BOUNDARY_SENTENCE_START:
                expected = ("-12", 0, 3)
            check(got == expected, "text at %d, boundary %d: %r" % (offset, boundary, got))
    full = "1" * 32767
    edit.setTextContents(full)
    time.sleep(0.2)
    check(text.characterCount == 32767, "the box is full: %d" % text.characterCount)
    whole = answers_in_time("the extents of the whole full box",
                            lambda: text.getRangeExtents(0, 32767, pyatspi.DESKTOP_COORDS))
    first = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    last = text.getCharacterExtents(32766, pyatspi.DESKTOP_COORDS)
    check(whole is not None and (whole[0], whole[1]) == (first[0], first[1]) and
          whole[0] + whole[2] == last[0] + last[2],
          "they run from the first character to the last: %r, %r, %r" % (whole, first, last))
    wild = answers_in_time("the extents of (INT_MIN, INT_MAX)",
                           lambda: text.getRangeExtents(-2**31, 2**31 - 1, pyatspi.DESKTOP_COORDS))
    check(wild is not None and tuple(wild) == tuple(whole), "the same extents: %r" % (wild,))
    inserted = answers_in_time("an insertion said to be 2^31 - 1 long",
                               lambda: edit.insertText(0, "5", 2**31 - 1))
    check(inserted is not None and text_of(box) == full,
          "a full box takes nothing more: %d" % len(text_of(box)))
    edit.setTextContents("0")
    check(answers_in_time("100 MB of text", lambda: edit.setTextContents("7" * 100_000_000))
          is not None, "100 MB of text is taken")
    time.sleep(0.5)
    count = answers_in_time("the length after 100 MB", lambda: text.characterCount)
    check(count == 32767, "cut to the limit, and the bus still answers: %r" % count)
    check(answers_in_time("the text after 100 MB", lambda: text.getText(0, 3)) == "777",
          "the box reads 777...")
    edit.setTextContents("0")


MENU = (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM)
TEXT = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
menu = named(window, "Меню", MENU)
check(len(menu) >= 1, "the menu is found")
if menu:
    click(menu[0])
    entry = showing_entry("Расчеты")
    check(bool(entry), "the menu shows \"Расчеты\"")
    if entry:
        click(entry[0])
        for _ in range(50):
            if panels():
                break
            time.sleep(0.1)
        check(len(panels()) == 1, "a click on \"Расчеты\" opens the panel")
        # The main window is blocked; a screen reader's choice must do nothing.
        try:
            entry[0].queryAction().doAction(0)
            answered = True
        except Exception as error:  # a nested panel holds the reply back
            print("doAction: %s" % error)
            answered = False
        time.sleep(0.5)
        check(answered and len(panels()) == 1,
              "\"Расчеты\" chosen again through AT-SPI opens no second panel")
        panel = panel_node()
        check(panel is not None, "the panel is on the accessibility bus")
        if panel is not None:
            otkl1 = named(panel, "Отклонение I отведения", TEXT)
            r1 = named(panel, "Зубец R I отведения", TEXT)
            if otkl1 and r1:
                otkl1[0].queryEditableText().setTextContents("12345")
                time.sleep(0.2)
                check(text_of(otkl1[0]) == "0",
                      "a result box stays read-only: %r" % text_of(otkl1[0]))
                r1[0].queryEditableText().insertText(2147483000, "7", 1)
                time.sleep(0.2)
                check(text_of(r1[0]) == "07" and text_of(otkl1[0]) == "7",
                      "an insertion far past the end lands at the end: %r, sum %r"
                      % (text_of(r1[0]), text_of(otkl1[0])))
            else:
                check(False, "the panel's boxes are found")
            q1 = named(panel, "Зубец q I отведения", TEXT)
            check(bool(q1), "the box Q I is found")
            if q1:
                text_requests(q1[0])
        for panel_id in panels():
            subprocess.run(["sh", "-c", '. "$0"; close_window "$1"',
                            os.path.join(os.path.dirname(__file__), "xsession.sh"), panel_id])


def check_menu_stays_shut_behind_the_panel():
    """A screen reader's "ShowMenu" on "Меню" opens no popup while the panel
    blocks the main window, and opens the menu again once the panel is closed."""
    def shown_windows():
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "^ecg-axis$"],
                              capture_output=True, text=True).stdout.split()

    def show_menu(node):
        action = node.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "showmenu" not in names:
            return False
        action.doAction(names.index("showmenu"))
        return True

    def wait_for(condition):
        for _ in range(50):
            if condition():
                return True
            time.sleep(0.1)
        return False

    menu = named(window, "Меню", MENU)
    if not menu:
        check(False, "the menu is found for ShowMenu")
        return
    before = len(shown_windows())
    click(menu[0])
    entry = showing_entry("Расчеты")
    if not entry:
        check(False, "the menu shows \"Расчеты\" before ShowMenu")
        return
    click(entry[0])
    check(wait_for(lambda: len(panels()) == 1), "the panel opens before ShowMenu")
    with_panel = len(shown_windows())
    check(show_menu(menu[0]), "\"Меню\" offers ShowMenu")
    time.sleep(0.5)
    check(len(shown_windows()) == with_panel,
          "ShowMenu with the panel open opens no popup: %d windows shown, %d before"
          % (len(shown_windows()), with_panel))
    for panel_id in panels():
        subprocess.run(["sh", "-c", '. "$0"; close_window "$1"',
                        os.path.join(os.path.dirname(__file__), "xsession.sh"), panel_id])
    check(wait_for(lambda: not panels()), "the panel closes")
    # Then the same request opens the menu, and Escape closes it.
    show_menu(menu[0])
    check(wait_for(lambda: len(shown_windows()) > before),
          "ShowMenu once the panel is closed opens the menu")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    wait_for(lambda: len(shown_windows()) == before)


check_menu_stays_shut_behind_the_panel()

sys.exit(check.exit_status())
