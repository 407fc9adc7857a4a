# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build's Qt translation, cut to the texts of Qt's that the program
shows, still translates each of them as Debian's whole file does.

    check-cut-translation.py LCONVERT CUT.qm WHOLE.qm

Qt shows in this program: a text box's context menu (QLineEdit), with the
keys of its entries (QShortcut), which the menus' entries show too; the
layout's direction, which Qt reads from the translation (QGuiApplication);
the actions a screen reader names (QAccessibleActionInterface); and the
close button of a window's title bar, which the page's screen-reader
elements name as Qt's title bars do (QMdiSubWindow). Every
message of those contexts must come out of the cut file as out of the whole
one, and the context menu's entries as Russian readers know them. Prints one
line for each fault and exits 1 if there is any.
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SHOWN = ("QLineEdit", "QShortcut", "QGuiApplication", "QAccessibleActionInterface",
         "QMdiSubWindow")
# The context menu of a text box, in Russian.
MENU = {"&Undo": "&Отменить действие", "&Redo": "&Повторить действие", "Cu&t": "&Вырезать",
        "&Copy": "&Копировать", "&Paste": "В&ставить", "Delete": "Удалить",
        "Select All": "Выделить всё"}


def messages(lconvert, qm):
    """{(context, source, comment): translation} of a .qm file."""
    with tempfile.TemporaryDirectory() as folder:
        ts = os.path.join(folder, "read.ts")
        subprocess.run([lconvert, "-i", qm, "-o", ts], check=True)
        found = {}
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                key = (name, message.findtext("source"), message.findtext("comment") or "")
                found[key] = message.findtext("translation")
        return found


def main():
    lconvert, cut_file, whole_file = sys.argv[1:4]
    cut, whole = messages(lconvert, cut_file), messages(lconvert, whole_file)
    faults = []
    shown = {key: text for key, text in whole.items() if key[0] in SHOWN}
    for context in SHOWN:
        if not any(key[0] == context for key in shown):
            faults.append(f"{whole_file}: no context {context}")
    for key, text in sorted(shown.items()):
        if cut.get(key) != text:
            faults.append(f"{key[0]} \"{key[1]}\": {cut.get(key)!r} in the cut file, {text!r} whole")
    for english, russian in MENU.items():
        if cut.get(("QLineEdit", english, "")) != russian:
            faults.append(f"the context menu's \"{english}\" is not \"{russian}\"")
    if cut.get(("QMdiSubWindow", "Close", "")) != "Закрыть":
        faults.append("the title bar's close button is not \"Закрыть\"")
    if os.path.getsize(cut_file) * 4 > os.path.getsize(whole_file):
        faults.append(f"{cut_file}: {os.path.getsize(cut_file)} bytes, not a quarter of the whole"
                      f" file's {os.path.getsize(whole_file)}")
    for fault in faults:
        print(fault)
    print(f"{len(shown)} messages of {len(SHOWN)} contexts checked, {len(cut)} in the cut file, "
          f"{len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
