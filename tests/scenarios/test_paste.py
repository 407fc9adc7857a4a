# SPDX-License-Identifier: GPL-3.0-or-later
"""A megabyte pasted into the calculation panel is cut to the box's limit of
32,767 characters, read from what is kept, and leaves the program answering.
"""
import pytest

from steps import box, open_panel

LONGEST = 32767  # a box's length limit
# "3", blanks, "4" at the last kept place, then nines to a megabyte: what is
# kept reads 34; the whole text would read a number beyond any double.
PASTED = "3" + " " * (LONGEST - 2) + "4" + "9" * (1048576 - LONGEST)


@pytest.fixture(scope="module")
def pasted(app):
    app.park()
    window = open_panel(app, app.settled("00-start.png"))
    app.to_clipboard(PASTED)
    box(app, window, "q1", "")
    app.key("v", "ctrl")
    seen = {"q1": box(app, window, "q1"), "otkl1": box(app, window, "otkl1")}
    box(app, window, "r1", "50")
    seen["otkl1 after r1 = 50"] = box(app, window, "otkl1")
    return seen


def test_a_pasted_megabyte_keeps_the_boxs_length(pasted):
    assert len(pasted["q1"]) == LONGEST


def test_the_box_keeps_the_beginning_of_the_paste(pasted):
    assert pasted["q1"] == PASTED[:LONGEST]


# R - q - s of what q1 kept, 34: with r1 and s1 at 0, and with r1 = 50.
@pytest.mark.parametrize("when, expected", [("otkl1", "-34"), ("otkl1 after r1 = 50", "16")])
def test_the_sum_of_what_was_kept(pasted, when, expected):
    assert pasted[when] == expected
