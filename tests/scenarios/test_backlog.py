# SPDX-License-Identifier: GPL-3.0-or-later
"""A backlog of clicks: thousands of scale-option clicks sent as fast as the
platform takes them, so that they queue up while the chart is being drawn
and arrive in the middle of its drawings. The program survives the backlog,
and the chart then shows the whole grid of the last scale clicked.
"""
import pytest

import pictures
import weblayout

OPTION = {name: weblayout.numbers("option." + name) for name in ("1:2", "2:1")}
SCALE = {name: weblayout.number("scale." + name) for name in ("1:2", "2:1")}

# Clicks alternately on two options, ending on the second.
ROUNDS = ((3000, "1:2", "2:1"), (3001, "2:1", "1:2"))


@pytest.fixture(scope="module")
def backlogs(app):
    app.park()
    app.settled("00-start.png")
    seen = {}
    for count, first, last in ROUNDS:
        app.flood([OPTION[last if (count - i) % 2 else first] for i in range(count)])
        app.idle()
        seen[last] = app.settled(f"{last}.png"), app.running()
    return seen


@pytest.mark.parametrize("count, first, last", ROUNDS)
def test_alive_after_the_backlog(backlogs, count, first, last):
    assert backlogs[last][1], f"after {count} queued clicks ending on {last}"


@pytest.mark.parametrize("count, first, last", ROUNDS)
def test_the_grid_of_the_last_scale_clicked(app, backlogs, count, first, last):
    faults = pictures.grid_faults(backlogs[last][0], app.client, SCALE[last])
    assert not faults, f"{len(faults)} pixels off, {faults[0]}"
