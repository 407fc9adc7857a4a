# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the installed AppStream metainfo beside the desktop entry: what the
validator does not ask for, that software centres show the program in both
of its languages, under the names its desktop entry gives it, in the
version it is.

Usage: check-metainfo.py PREFIX SCREENSHOTS_DIR VERSION
One ok/FAIL line a check; the exit status is 1 when one failed."""

import os
import struct
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"

prefix, screenshots, version = sys.argv[1:4]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

check = Checks()


def desktop_entry(path):
    """The [Desktop Entry] group's keys, localised ones as Key[xx]."""
    keys = {}
    group = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def texts(parent, tag):
    """The element's texts by language: "" for the untranslated one."""
    found = {}
    for element in parent.findall(tag):
        found.setdefault(element.get(LANG, ""), []).append(" ".join("".join(element.itertext()).split()))
    return found


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


folder = os.path.join(prefix, "share", "metainfo")
files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
check(len(files) == 1 and files[0].endswith(".metainfo.xml"), "one metainfo file in share/metainfo (%s)" % files)
if len(files) != 1:
    sys.exit(check.exit_status())
root = ET.parse(os.path.join(folder, files[0])).getroot()
component_id = root.findtext("id", "")
check(files[0] == component_id + ".metainfo.xml", "the file is named after the id " + component_id)
check(root.get("type") == "desktop-application", "a desktop application")

# Russian untranslated, as the program's source strings are, and declared so.
translation = root.find("translation")
check(translation is not None and translation.get("source_locale") == "ru",
      "the untranslated texts are declared Russian")
for tag in ("name", "summary", "developer_name"):
    found = texts(root, tag)
    ru, en = found.get("", [""])[0], found.get("en", [""])[0]
    check(set(found) == {"", "en"} and ru and en and ru != en,
          "%s in Russian and in English: %r, %r" % (tag, ru, en))
for description in [root.find("description")] + root.findall("releases/release/description"):
    found = texts(description, "p") if description is not None else {}
    ru, en = found.get("", []), found.get("en", [])
    check(set(found) == {"", "en"} and len(ru) == len(en) and all(ru) and all(en),
          "a description's paragraphs in both languages (%d, %d)" % (len(ru), len(en)))

desktop_id = root.findtext("launchable[@type='desktop-id']", "")
desktop_path = os.path.join(prefix, "share", "applications", desktop_id)
check(bool(desktop_id) and os.path.isfile(desktop_path), "the launchable desktop entry is installed: " + desktop_id)
if os.path.isfile(desktop_path):
    entry = desktop_entry(desktop_path)
    names = texts(root, "name")
    check(names.get("", [""])[0] == entry.get("Name") and names.get("en", [""])[0] == entry.get("Name[en]"),
          "the names are the desktop entry's (%s / %s)" % (entry.get("Name"), entry.get("Name[en]")))
    categories = [c.text for c in root.findall("categories/category")]
    check(categories == [c for c in entry.get("Categories", "").split(";") if c],
          "the categories are the desktop entry's: " + ";".join(categories))

rating = root.find("content_rating")
check(rating is not None and rating.get("type", "").startswith("oars-"), "a content rating (OARS)")
releases = [r.get("version") for r in root.findall("releases/release")]
check(releases[:1] == [version], "the newest release is this version %s (%s)" % (version, releases))

# Software centres fetch the pictures by address; the files behind them are
# kept with the sources, each of the size named.
images = root.findall("screenshots/screenshot/image")
check(len(images) > 0, "%d screenshots" % len(images))
shown_in = sorted(image.get(LANG, "ru") for image in images)
check(shown_in == ["en", "ru"], "a screenshot of each language's window (%s)" % shown_in)
for image in images:
    name = os.path.basename(image.text.strip())
    path = os.path.join(screenshots, name)
    size = png_size(path) if os.path.isfile(path) else None
    named = (int(image.get("width", 0)), int(image.get("height", 0)))
    check(image.text.strip().startswith("https://") and size == named,
          "screenshot %s: %s, named %s" % (name, size, named))

sys.exit(check.exit_status())
