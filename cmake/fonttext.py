# SPDX-License-Identifier: GPL-3.0-or-later
"""Every character the program's texts can show, for cutting the fonts the web
build carries down to them (pyftsubset --text-file).

    fonttext.py OUTPUT SOURCE_FOLDER TS_FILE...

Taken from the texts themselves, so that a new text brings its letters along:
the characters of every string literal in the C++ sources (the Russian texts
inside tr(), and the captions that read the same in both languages, such as
the lead numerals and the scales), of every text and translation in the .ts
files, and of every number a read-out writes: the digits and the minus sign;
and what a keyboard types into a box.
Comments may add a few characters more; a character too many costs one glyph,
one too few a letter drawn in another face.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

# A read-out is a whole number, written as std::to_string writes it.
NUMBER_CHARACTERS = "0123456789-"
# What a student can type into a box from a Russian or an English keyboard,
# shown as typed whether or not it reads as a number: the printable ASCII
# characters and the Russian alphabet; and the decimal separators a sum can be
# written with beyond the point and the comma (the Arabic one).
TYPED_CHARACTERS = ("".join(chr(c) for c in range(0x20, 0x7F))
                    + "".join(chr(c) for c in range(0x410, 0x450)) + "\u0401\u0451"
                    + "\u066B")

# A string literal on one line, after an optional encoding prefix; character
# literals go first, so that '"' starts none.
CHARACTER_LITERAL = re.compile(r"'(?:[^'\\\n]|\\.)+'")
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\(x[0-9a-fA-F]+|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)")
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f",
                  "v": "\v"}


def unescape(body):
    def one(match):
        code = match.group(1)
        if code[0] in "xuU" and len(code) > 1:
            return chr(int(code[1:], 16))
        if code[0] in "01234567":
            return chr(int(code, 8))
        return SIMPLE_ESCAPES.get(code, code)
    return ESCAPE.sub(one, body)


def source_characters(folder):
    found = set()
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            text = CHARACTER_LITERAL.sub("", path.read_text(encoding="utf-8"))
            for literal in STRING_LITERAL.finditer(text):
                found.update(unescape(literal.group(1)))
    return found


def translation_characters(ts_file):
    found = set()
    for element in ET.parse(ts_file).iter():
        if element.tag in ("source", "translation") and element.text:
            found.update(element.text)
    return found


def main(output, folder, *ts_files):
    characters = source_characters(folder) | set(NUMBER_CHARACTERS) | set(TYPED_CHARACTERS)
    for ts_file in ts_files:
        characters |= translation_characters(ts_file)
    shown = sorted(c for c in characters if c.isprintable())
    pathlib.Path(output).write_text("".join(shown) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
