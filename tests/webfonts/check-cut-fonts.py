# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build's fonts, cut to the program's characters, still draw every
text the program shows in either language, as the whole faces draw them.

    check-cut-fonts.py CUT_FOLDER WHOLE_FOLDER TS_FILE...

For each cut face beside its whole face in WHOLE_FOLDER:
- every character of every text in the .ts files (the Russian text and its
  English translation), of the captions that are not translated, and of the
  numbers the read-outs show is in its character map;
- each of those characters has the whole face's outline and advance;
- the face keeps the whole face's family and style names, by which the
  program asks for it.
Prints one line for each fault and exits 1 if there is any.
"""
import os
import sys
import xml.etree.ElementTree as ET

from fontTools.ttLib import TTFont

# Shown as they are in both languages: the chart's lead numerals, the scale
# options, the diagram's angles, the panel's headings and row labels.
UNTRANSLATED = [" I", " III", "1:2", "1:1", "2:1", "+ 30", "+ 60", "+ 90", "q", "R", "s"]
# What a marker's read-out can show: a whole number, negative or not.
READOUTS = [str(value) for value in range(-90, 91)]


def program_texts(ts_files):
    """(where, text) for every text the program can show."""
    texts = [("untranslated caption", text) for text in UNTRANSLATED]
    texts += [("read-out", text) for text in READOUTS]
    for ts_file in ts_files:
        for message in ET.parse(ts_file).iter("message"):
            for kind in ("source", "translation"):
                element = message.find(kind)
                if element is not None and element.text:
                    texts.append((f"{os.path.basename(ts_file)} {kind}", element.text))
    return texts


def names(font):
    table = font["name"]
    return (table.getDebugName(1), table.getDebugName(2))


def outline(font, character):
    """The glyph's points, on-curve flags, contour ends and advance."""
    name = font.getBestCmap()[ord(character)]
    glyf = font["glyf"]
    coordinates, ends, flags = glyf[name].getCoordinates(glyf)
    return list(coordinates), list(ends), [f & 1 for f in flags], font["hmtx"][name]


def check(cut_path, whole_path, texts):
    faults = []
    cut, whole = TTFont(cut_path), TTFont(whole_path)
    face = os.path.basename(cut_path)
    if names(cut) != names(whole):
        faults.append(f"{face}: named {names(cut)}, the whole face {names(whole)}")
    cmap = cut.getBestCmap()
    compared = set()
    for where, text in texts:
        for character in text:
            if not character.isprintable() or character == "&":
                continue  # a line break; the ampersand marks an access key
            if ord(character) not in cmap:
                faults.append(f"{face}: no {character!r} (U+{ord(character):04X}) "
                              f"for the {where} {text!r}")
            elif character not in compared:
                compared.add(character)
                if outline(cut, character) != outline(whole, character):
                    faults.append(f"{face}: {character!r} is not drawn as in the whole face")
    return faults


def main(cut_folder, whole_folder, *ts_files):
    texts = program_texts(ts_files)
    faces = sorted(f for f in os.listdir(cut_folder) if f.endswith(".ttf"))
    faults = [] if faces else [f"no faces in {cut_folder}"]
    for face in faces:
        faults += check(os.path.join(cut_folder, face), os.path.join(whole_folder, face), texts)
    for fault in faults:
        print(f"FAIL: {fault}")
    print(f"{len(faces)} faces, {len(texts)} texts: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
