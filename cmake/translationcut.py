# SPDX-License-Identifier: GPL-3.0-or-later
"""Keeps of a Qt translation (.ts) only the contexts named, for a program
that shows no other of its texts.

    translationcut.py WHOLE.ts CUT.ts CONTEXT...

Fails if a context named is not in WHOLE.ts, so that a renamed context is
noticed rather than left untranslated.
"""
import sys
import xml.etree.ElementTree as ET


def main():
    whole, cut, *kept = sys.argv[1:]
    tree = ET.parse(whole)
    root = tree.getroot()
    found = set()
    for context in list(root.findall("context")):
        name = context.findtext("name")
        if name in kept:
            found.add(name)
        else:
            root.remove(context)
    missing = sorted(set(kept) - found)
    if missing:
        sys.exit(f"{whole}: no context {', '.join(missing)}")
    tree.write(cut, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main()
