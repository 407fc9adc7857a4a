# SPDX-License-Identifier: GPL-3.0-or-later
"""The whole exercise as a student does it, on whichever platform the driver
drives: the scales (and a flood of clicks on them), new tracings by mouse
and by keys, the calculation panel typed into and its sums copied out (with
a paste past the boxes' length), both markers dragged to the sums and their
read-outs read, the construction, the axis vector, clearing, and the about
window's hold. Every check reads the pixels of a screenshot where the layout
puts them, or what the clipboard gives.

Each step is a module fixture that acts once, after the step before it, and
keeps its pictures; the tests check them, a table of cases at a time.
Places are pixels of the main window's client area.
"""
import time

import pytest

import pictures
import weblayout
from driver import Window
from steps import box, keys_until_changed, menu_entry, needs, open_panel
from pictures import CHART, GREEN, RED
from weblayout import CLIENT, DIAGRAM, LEAD3, OPTIONS

PANEL = weblayout.numbers("panel.size")
ABOUT = weblayout.numbers("about.size")
OPTION = {name: weblayout.numbers("option." + name) for name in ("1:2", "1:1", "2:1")}
SCALE = {name: weblayout.number("scale." + name) for name in ("1:2", "1:1", "2:1")}
CONSTRUCT = weblayout.numbers("button.construct")
CLEAR = weblayout.numbers("button.clear")
BAL1, BAL2 = weblayout.numbers("marker.bal1"), weblayout.numbers("marker.bal2")
LABEL = {"Label1": weblayout.numbers("readout.label1")[:3] + (15,),
         "Label2": weblayout.numbers("readout.label2")[:3] + (15,)}
# The values each read-out can show: floor((place - zero) / step) over its
# marker's track, from the tracks' ends.
SHOWN = {"Label1": range(-23, 22), "Label2": range(-21, 21)}
LEADS = ("lead I", "lead III")

# The menu's access keys and "Новая ЭКГ"'s in it, by language.
MENU_KEYS = {"ru": ("м", "н"), "en": ("m", "n")}


def readout(app, picture, label):
    return app.readout(picture, LABEL[label], SHOWN[label])


def centre_offset(frame, main):
    return ((2 * frame[0] + frame[2] - (2 * main[0] + main[2])) / 2,
            (2 * frame[1] + frame[3] - (2 * main[1] + main[3])) / 2)


# --- At start ------------------------------------------------------------------

@pytest.fixture(scope="module")
def start(app):
    app.park()
    return app.settled("11-start.png")


def test_grid_at_start(app, start):
    faults = pictures.grid_faults(start, app.client, SCALE["1:1"])
    assert not faults, f"{len(faults)} pixels off, {faults[0]}"


@pytest.mark.parametrize("lead", LEADS)
def test_trace_at_start(app, start, lead):
    faults = pictures.trace_faults(start, app.client, SCALE["1:1"], lead)
    assert not faults, f"{len(faults)} pixels off, {faults[:3]}"


@pytest.mark.parametrize("place", [BAL1, BAL2], ids=["bal1", "bal2"])
def test_marker_at_start(app, start, place):
    assert not pictures.marker_faults(start, app.client, *place)


# The markers' start over their read-outs' zero and step: bal1's left 7030 is
# floor((7030 - 7020) / 74) = 0; bal2's top 1080 is floor((1080 - 2520) / 69) = -21.
@pytest.mark.parametrize("label, value", [("Label1", 0), ("Label2", -21)])
def test_readout_at_start(app, start, label, value):
    reading = readout(app, start, label)
    assert reading.value == value and reading.clear, f"reads {reading}"


# --- The scales --------------------------------------------------------------------

SCALE_CLICKS = (("1:2", "12-half.png"), ("2:1", "13-double.png"), ("1:1", "14-back.png"))


@pytest.fixture(scope="module")
def scales(app, start):
    shots, before = {}, start
    for scale, name in SCALE_CLICKS:
        app.click(*OPTION[scale])
        app.park()
        before = shots[scale] = app.changed(before, name)
    return shots


@pytest.mark.parametrize("scale", [s for s, _ in SCALE_CLICKS])
def test_grid_after_a_scale_click(app, scales, scale):
    faults = pictures.grid_faults(scales[scale], app.client, SCALE[scale])
    assert not faults, f"{len(faults)} pixels off, {faults[0]}"


@pytest.mark.parametrize("scale", [s for s, _ in SCALE_CLICKS])
@pytest.mark.parametrize("lead", LEADS)
def test_trace_after_a_scale_click(app, scales, scale, lead):
    faults = pictures.trace_faults(scales[scale], app.client, SCALE[scale], lead)
    assert not faults, f"{len(faults)} pixels off, {faults[:3]}"


def test_half_redraws_the_chart(app, start, scales):
    assert pictures.differing(start, scales["1:2"], app.client, CHART) > 0


def test_back_at_1_1_the_chart_is_as_at_start(app, start, scales):
    assert pictures.differing(start, scales["1:1"], app.client, CHART) == 0


# --- A flood of clicks ---------------------------------------------------------

@pytest.fixture(scope="module")
def flooded(app, scales):
    """200 clicks on "1:2" and "2:1" in turn as fast as they come, then one on
    "1:1": the program keeps up, and the chart is the one at 1:1 again."""
    app.flood([OPTION["1:2" if i % 2 else "2:1"] for i in range(200)])
    app.click(*OPTION["1:1"])
    app.park()
    time.sleep(0.5)
    return scales["1:1"], app.settled("14-flooded.png", timeout=30)


def test_grid_after_a_flood_of_scale_clicks(app, flooded):
    faults = pictures.grid_faults(flooded[1], app.client, SCALE["1:1"])
    assert not faults, f"{len(faults)} pixels off, {faults[0]}"


def test_chart_after_a_flood_as_before_it(app, flooded):
    assert pictures.differing(*flooded, app.client, CHART) == 0


# --- New tracings ------------------------------------------------------------------

@pytest.fixture(scope="module")
def new_by_mouse(app, flooded):
    before = flooded[1]
    menu_entry(app, 0, before)
    app.park()
    shot = app.changed(before, "15-new-mouse.png")
    return {"before": before, "after": shot, "popups": app.popups(), "scale": "1:1"}


@pytest.fixture(scope="module")
def new_by_keys(app, new_by_mouse, platform):
    app.click(*OPTION["2:1"])
    app.park()
    before = app.changed(new_by_mouse["after"], "16-double.png")
    menu, new = MENU_KEYS[platform["lang"]]
    app.focus_main_window()
    opened, menu_tries = keys_until_changed(app, before, "17-alt.png", menu, "alt")
    popups_open = app.popups()
    after, new_tries = keys_until_changed(app, opened, "18-new-keys.png", new)
    return {"before": before, "opened": opened, "after": after, "scale": "2:1",
            "popups_open": popups_open, "popups": app.popups(),
            "tries": (menu_tries, new_tries)}


NEW_TRACINGS = ("new_by_mouse", "new_by_keys")


@pytest.fixture(params=NEW_TRACINGS)
def new_tracing(request):
    return request.getfixturevalue(request.param)


def test_alt_and_the_menu_key_open_the_menu(app, new_by_keys):
    assert new_by_keys["opened"].data != new_by_keys["before"].data
    if new_by_keys["popups_open"] is not None:
        assert new_by_keys["popups_open"] == 1


def test_choosing_new_closes_the_menu(new_tracing):
    assert needs(new_tracing["popups"], "window list") == 0


def test_a_new_tracing_changes_lead_3(app, new_tracing):
    assert pictures.differing(new_tracing["before"], new_tracing["after"], app.client, LEAD3) > 0


def test_a_new_tracing_keeps_the_scale(app, new_tracing):
    faults = pictures.grid_faults(new_tracing["after"], app.client, SCALE[new_tracing["scale"]])
    assert not faults, f"{len(faults)} pixels off, {faults[0]}"


@pytest.mark.parametrize("lead", LEADS)
def test_a_new_tracing_opens_with_the_isolines(app, new_tracing, lead):
    faults = pictures.trace_faults(new_tracing["after"], app.client,
                                   SCALE[new_tracing["scale"]], lead)
    assert not faults, f"{len(faults)} pixels off, {faults[:3]}"


def test_a_new_tracing_leaves_the_diagram(app, new_tracing):
    assert pictures.differing(new_tracing["before"], new_tracing["after"],
                              app.client, DIAGRAM) == 0


# --- The calculation panel -----------------------------------------------------

# What is typed, box by box, and the sums R - q - s then copied out.
TYPED = (("r1", "11.5"), ("s1", "2"), ("q3", "2.5"), ("r3", "8.5"), ("s3", "4"))
PASTED = "1" * 40000
LONGEST = 32767  # a box's length limit


@pytest.fixture(scope="module")
def panel(app, new_by_keys):
    before = new_by_keys["after"]
    main = app.main_window(before)
    window = open_panel(app, before)
    seen = {"before": before, "window": window, "main": main, "copied": {}}
    copied = seen["copied"]
    copied["otkl1 on opening"] = box(app, window, "otkl1")
    box(app, window, "q1", "1.5")
    copied["otkl1 after q1"] = box(app, window, "otkl1")
    for name, text in TYPED:
        box(app, window, name, text)
    copied["otkl1"] = box(app, window, "otkl1")
    copied["otkl3"] = box(app, window, "otkl3")
    if window.id:
        seen["protocols"] = app.protocols(window.id)
        seen["taskbar_free"] = app.taskbar_free(window.id)
    # Behind the panel nothing reacts, and Escape leaves it open: it closes
    # only by its close button. The keys stay with the panel's s3.
    x, y = weblayout.box_centre("s3")
    app.click(window.client[0] + x, window.client[1] + y, screen=True)
    app.key("a", "ctrl")
    seen["typed"] = app.settled("20-panel-typed.png")
    app.click(*OPTION["1:2"])
    app.key("Escape")
    time.sleep(0.5)
    seen["still"] = app.settled("21-panel-escape.png")
    app.type("5")
    copied["otkl3 after s3 = 5"] = box(app, window, "otkl3")
    app.to_clipboard(PASTED)
    x, y = weblayout.box_centre("q1")
    app.click(window.client[0] + x, window.client[1] + y, screen=True)
    app.key("a", "ctrl")
    app.key("v", "ctrl")
    copied["q1 after the paste"] = box(app, window, "q1")
    app.close(window)
    app.park()
    seen["closed"] = app.changed(seen["still"], "22-panel-closed.png")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and app.popups():
        time.sleep(0.05)
    seen["gone"] = app.gone(window)
    seen["popups"] = app.popups()
    seen["running"] = app.running()
    return seen


def test_the_panel_frames_its_client_area(panel):
    x, y, width, height = panel["window"].frame
    border = panel["window"].border
    title = height - PANEL[1] - border
    if border == 0:  # no frame of its own: the window is its client area
        assert (width, height) == PANEL
    else:
        assert width == PANEL[0] + 2 * border and border <= 8 and 14 <= title <= 40, \
            f"{width} x {height} with a border of {border} and a title of {title}"


def test_the_panel_is_centred_on_the_main_window(panel):
    dx, dy = centre_offset(panel["window"].frame, needs(panel["main"], "main window's frame"))
    assert abs(dx) <= 1 and abs(dy) <= 1, f"its centre is {dx:+}, {dy:+} pixels off"


# Hand-worked sums, with the regional settings' decimal separator: R - q - s.
@pytest.mark.parametrize("when, expected", [
    ("otkl1 on opening", "0"),
    ("otkl1 after q1", "-1{}5"),               # 0 - 1.5 - 0
    ("otkl1", "8"),                            # 11.5 - 1.5 - 2
    ("otkl3", "2"),                            # 8.5 - 2.5 - 4
    ("otkl3 after s3 = 5", "1"),               # 8.5 - 2.5 - 5, typed after Escape
])
def test_the_panel_sums(app, panel, when, expected):
    assert panel["copied"][when] == expected.format(app.decimal)


def test_a_paste_past_the_length_limit_keeps_its_beginning(panel):
    got = panel["copied"]["q1 after the paste"]
    assert len(got) == LONGEST and set(got) == {"1"}, f"{len(got)} characters"


@pytest.mark.parametrize("rect, what", [(CHART, "chart"), (OPTIONS, "options")])
def test_behind_the_panel_nothing_reacts(app, panel, rect, what):
    # (The text cursor blinks in the panel: only the main window is compared.)
    assert pictures.differing(panel["typed"], panel["still"], app.client, rect) == 0, what


def test_escape_leaves_the_panel_open(app, panel):
    frame = panel["window"].frame
    assert pictures.differing(panel["before"], panel["still"], (0, 0), frame) > 0


def test_closing_the_panel_shows_the_main_window_as_before(app, panel):
    assert pictures.differing(panel["before"], panel["closed"], app.client, CLIENT) == 0


def test_the_panel_takes_the_window_managers_close(panel):
    assert "WM_DELETE_WINDOW" in needs(panel.get("protocols"), "window protocols")


def test_the_panel_has_no_task_bar_entry(panel):
    assert needs(panel.get("taskbar_free"), "task bar")


def test_closing_the_panel_removes_its_window(panel):
    assert needs(panel["gone"], "window list") and panel["popups"] == 0


def test_the_program_runs_on_after_the_panel(panel):
    assert panel["running"]


# --- Dragging the markers to the sums ----------------------------------------
# bal1's centre starts at (474, 173): 40 pixels to the right put its left at
# 7030 + 40 * 15 = 7630 twips, value floor((7630 - 7020) / 74) = 8; before the
# last step it was at 7555, value 7, and the read-out trails by that one move
# until the pointer moves over the ball again. bal2's centre starts at
# (525, 77): 107 pixels down put its top at 1080 + 107 * 15 = 2685, value
# floor((2685 - 2520) / 69) = 2, and its left at 7800 - 0.56 * 107 * 15 =
# 6901.2; before the last step its top was 1080 + 98 * 15 = 2550, value 0.
# Two moves over it afterwards, as a hand makes many: Wine delivers no move
# for the first motion back into a window, only its entry.
DRAGS = {
    "bal1": {"drag": (474, 173, 514, 173, 8), "to": (7630, 2520), "from": BAL1,
             "label": "Label1", "right_after": 7, "over": ((513, 174), (514, 174)),
             "after": 8, "shot": "23-bal1-dragged.png"},
    "bal2": {"drag": (525, 77, 525, 184, 12), "to": (6901.2, 2685), "from": BAL2,
             "label": "Label2", "right_after": 0, "over": ((464, 184), (465, 184)),
             "after": 2, "shot": "24-bal2-dragged.png", "by_finger": True},
}


@pytest.fixture(scope="module")
def drags(app, panel):
    seen, before = {"before": panel["closed"]}, panel["closed"]
    for name, drag in DRAGS.items():
        app.park()
        (app.finger_drag if drag.get("by_finger") else app.drag)(*drag["drag"])
        app.park()
        dragged = app.changed(before, drag["shot"])
        for x, y in drag["over"]:
            app.point(x, y)
            time.sleep(0.05)
        time.sleep(0.05)
        app.park()
        before = app.changed(dragged, f"{name}-hovered.png")
        seen[name] = {"dragged": dragged, "hovered": before}
    seen["after"] = before
    return seen


@pytest.mark.parametrize("name", DRAGS)
def test_a_dragged_marker_is_where_the_drag_put_it(app, drags, name):
    faults = pictures.marker_faults(drags[name]["dragged"], app.client, *DRAGS[name]["to"])
    assert not faults, faults[0]


@pytest.mark.parametrize("name", DRAGS)
def test_a_dragged_marker_left_its_start(app, drags, name):
    assert pictures.blue_near(drags[name]["dragged"], app.client, *DRAGS[name]["from"]) == 0


@pytest.mark.parametrize("name", DRAGS)
def test_the_readout_right_after_the_drag(app, drags, name):
    drag = DRAGS[name]
    reading = readout(app, drags[name]["dragged"], drag["label"])
    assert reading.value == drag["right_after"] and reading.clear, f"reads {reading}"


@pytest.mark.parametrize("name", DRAGS)
def test_the_readout_once_the_pointer_moved_over_the_marker(app, drags, name):
    drag = DRAGS[name]
    reading = readout(app, drags[name]["hovered"], drag["label"])
    assert reading.value == drag["after"] and reading.clear, f"reads {reading}"


def test_dragging_leaves_the_chart(app, drags):
    assert pictures.differing(drags["before"], drags["after"], app.client, CHART) == 0


# --- The construction --------------------------------------------------------------

@pytest.fixture(scope="module")
def built(app, drags):
    app.tap(*CONSTRUCT)
    app.park()
    return app.changed(drags["after"], "25-built.png")


@pytest.mark.parametrize("name", DRAGS)
def test_the_construction_hides_the_markers(app, built, name):
    assert pictures.blue_near(built, app.client, *DRAGS[name]["to"]) == 0


def test_the_perpendicular_through_bal1(app, built):
    # Through bal1's centre (7712.5, 2602.5): green in pixel column 514 alone
    # from row floor(102.5 / 15) = 6 to floor(5102.5 / 15) = 340, where no
    # diagram element lies over it; not beyond.
    wrong = [r for r in (6, 7, 30, 100, 130, 230, 265, 300, 340)
             if [x for x in (513, 514, 515)
                 if pictures.pixel(built, app.client, x, r) == GREEN] != [514]]
    wrong += [f"end:{r}" for r in (5, 341) if pictures.pixel(built, app.client, 514, r) == GREEN]
    assert not wrong


def test_the_perpendicular_through_bal2(app, built):
    # Through bal2's centre (6983.7, 2767.5), 0.625 down per twip right: in a
    # pixel column c the points lie at y = 2767.5 + 0.625 (x - 6983.7) for x
    # in 15c .. 15c + 15, over about two rows, which are green (give or take
    # the last one); the rows 3 pixels beyond are not.
    wrong = []
    for c in (332, 345, 370, 420, 560, 600):
        lo = (2767.5 + 0.625 * (15 * c - 6983.7)) / 15
        hi = (2767.5 + 0.625 * (15 * c + 15 - 6983.7)) / 15
        if not (pictures.near(built, app.client, c, int(lo + 0.5), GREEN)
                and pictures.near(built, app.client, c, int(hi - 0.5), GREEN)):
            wrong.append(f"{c}:{int(lo + 0.5)}-{int(hi - 0.5)}")
        wrong += [f"{c}:{r}" for r in (int(lo) - 3, int(hi) + 3)
                  if pictures.pixel(built, app.client, c, r) == GREEN]
    assert not wrong


def test_the_construction_lies_beneath_the_chart(app, built):
    assert pictures.count(built, app.client, CHART, lambda rgb: rgb == GREEN) == 0


def test_the_construction_leaves_the_chart(app, drags, built):
    assert pictures.differing(drags["after"], built, app.client, CHART) == 0


@pytest.fixture(scope="module")
def label_presses(app, built):
    """Presses on labels go to the labels: a click on the read-out "8", and a
    press on "III отведение" released on the background."""
    app.click(603, 175)
    app.press(390, 288)
    app.release(450, 300)
    app.park()
    time.sleep(0.3)  # time to draw, were it to draw anything
    return app.settled("25-label-presses.png")


def test_presses_on_labels_draw_nothing(app, built, label_presses):
    assert pictures.differing(built, label_presses, app.client, CLIENT) == 0


# --- The vector ----------------------------------------------------------------------

@pytest.fixture(scope="module")
def vector(app, label_presses):
    # A press and release where the green lines cross, (514, 214): the release
    # is (7710, 3210) twips.
    app.click(514, 214)
    app.park()
    return app.changed(label_presses, "26-vector.png")


def test_the_red_vector(app, vector):
    # From (7102, 2602) twips, pixel (473.97, 173.97) with the half-pixel
    # centring, to (514.5, 214.5), 3 pixels wide, ending in a small red
    # ellipse 16 x 80 twips.
    client, wrong = app.client, []
    for t in (0.4, 0.6, 0.8):
        x, y = 473.97 + t * (514.5 - 473.97), 173.97 + t * (214.5 - 173.97)
        if not pictures.near(vector, client, int(x), int(y), RED):
            wrong.append(f"on:{int(x)},{int(y)}")
        for sx, sy in ((int(x) + 4, int(y) - 4), (int(x) - 4, int(y) + 4)):
            if pictures.reddish(vector, client, sx, sy):
                wrong.append(f"beside:{sx},{sy}")
    wrong += [where for where, (x, y) in (("end", (514, 214)), ("mark below", (514, 218)))
              if not pictures.near(vector, client, x, y, RED)]
    wrong += [where for where, (x, y) in (("past the mark", (514, 222)),
                                          ("past the end", (521, 221)))
              if pictures.reddish(vector, client, x, y)]
    assert not wrong


def test_the_vector_is_drawn_on_the_diagram(app, label_presses, vector):
    assert pictures.differing(label_presses, vector, app.client, DIAGRAM) > 0


def test_the_vector_leaves_the_chart(app, label_presses, vector):
    assert pictures.differing(label_presses, vector, app.client, CHART) == 0


# --- Clearing --------------------------------------------------------------------------

@pytest.fixture(scope="module")
def cleared(app, vector):
    app.click(*CLEAR)
    app.park()
    shot = app.changed(vector, "27-cleared.png")
    app.click(514, 214)
    app.park()
    time.sleep(0.3)  # time to draw, were it to draw anything
    return shot, app.settled("27-click-cleared.png")


def test_clearing_removes_the_construction_and_the_vector(app, drags, cleared):
    assert pictures.differing(drags["after"], cleared[0], app.client, DIAGRAM) == 0


@pytest.mark.parametrize("name", DRAGS)
def test_the_markers_are_back_after_clearing(app, cleared, name):
    faults = pictures.marker_faults(cleared[0], app.client, *DRAGS[name]["to"])
    assert not faults, faults[0]


def test_with_nothing_constructed_a_click_draws_nothing(app, cleared):
    assert pictures.differing(*cleared, app.client, CLIENT) == 0


# --- The about window ------------------------------------------------------------

# Its five seconds, from the choice to its closing: never early; late by a
# loaded machine's screenshots at the most, not by a second hold.
HOLD_FROM, HOLD_TO = 4.9, 10.0


@pytest.fixture(scope="module")
def about(app, cleared, platform):
    before = cleared[1]
    main = app.main_window(before)
    # Chosen by finger where there is one: the menu answers taps.
    menu_entry(app, 3, before, finger=True)
    chosen = time.monotonic()
    shown = app.changed(before, "28-about.png")
    window = app.opened(before, shown, ABOUT, "about")
    assert window, "the about window shows"
    seen = {"before": before, "main": main, "window": window, "shown": shown}
    if window.id:
        seen["taskbar_free"] = app.taskbar_free(window.id)
    # Neither a click on it, a key, a click behind it nor a window system's
    # close request ends the hold early.
    x, y = window.client
    app.click(x + 200, y + 120, screen=True)
    app.key("Escape")
    app.click(*OPTION["1:2"])
    app.key(MENU_KEYS[platform["lang"]][0], "alt")
    if window.id:
        app.close(window)
        app.close(Window(None, None, 0, app.window))
    while time.monotonic() - chosen < 4.5:
        time.sleep(0.1)
    seen["held"] = app.grab()
    frame = window.frame
    while (time.monotonic() - chosen < 15
           and pictures.differing(shown, app.grab(), (0, 0), frame) == 0):
        time.sleep(0.1)
    seen["took"] = time.monotonic() - chosen
    app.park()
    seen["after"] = app.settled("29-after-about.png")
    seen["running"] = app.running()
    seen["main_shown"] = app.viewable(app.window) if window.id else None
    return seen


def test_the_about_window_has_its_size(about):
    assert about["window"].frame[2:] == ABOUT


def test_the_about_window_is_centred_on_the_main_window(about):
    dx, dy = centre_offset(about["window"].frame, needs(about["main"], "main window's frame"))
    assert abs(dx) <= 1 and abs(dy) <= 1, f"its centre is {dx:+}, {dy:+} pixels off"


def test_the_about_window_is_centred_on_the_screen(app, about):
    width, height = needs(getattr(app, "size", None), "screen of its own")
    x, y, _, _ = about["window"].frame
    assert (x, y) == ((width - ABOUT[0]) // 2, (height - ABOUT[1]) // 2)


def test_the_about_window_has_no_task_bar_entry(about):
    assert needs(about.get("taskbar_free"), "task bar")


def about_pixels(about, x, y, width, height):
    left, top = about["window"].client
    return [about["shown"].pixel(left + i, top + j) for j in range(y, y + height)
            for i in range(x, x + width)]


def test_the_about_window_has_a_grey_pattern_behind(about):
    # Left of the title and below the credits nothing but the background.
    shades = about_pixels(about, 4, 44, 100, 24)
    grey = [c for c in shades if all(122 <= v <= 174 for v in c) and max(c) - min(c) <= 2]
    assert len(grey) == len(shades) == 2400 and len(set(shades)) >= 8, \
        f"{len(grey)} of 2400 greys, {len(set(shades))} shades"


def test_the_about_window_title_is_red(about):
    title = about_pixels(about, 16, 72, 385, 33)
    pure = sum(1 for c in title if c == (255, 0, 0))
    dark = sum(1 for r, g, b in title if 100 <= r <= 160 and g < 40 and b < 40)
    assert pure >= 1000 and dark >= 100, f"{pure} pure red pixels, {dark} dark-red"


def test_the_about_window_authors_are_yellow(about):
    authors = about_pixels(about, 112, 16, 220, 21)
    assert sum(1 for c in authors if c == (255, 255, 0)) >= 50


def test_the_about_window_holds_whatever_is_asked(about):
    frame = about["window"].frame
    assert pictures.differing(about["shown"], about["held"], (0, 0), frame) == 0


def test_nothing_changes_on_the_screen_during_the_hold(app, about):
    # A window manager redraws its frames as the clicks move the focus.
    if getattr(app, "window_manager", None):
        pytest.skip("a window manager draws on the screen")
    assert about["held"].data == about["shown"].data


def test_the_about_window_closes_by_itself_after_its_hold(about):
    assert HOLD_FROM <= about["took"] <= HOLD_TO, f"closed {about['took']:.1f} s after"


def test_the_main_window_is_unchanged_after_the_about_window(app, about):
    assert pictures.differing(about["before"], about["after"], app.client, CLIENT) == 0


def test_the_program_runs_on_after_the_about_window(about):
    assert about["running"] and about["main_shown"] in (True, None)


def test_no_errors_on_the_browsers_console(app, about):
    problems = needs(getattr(app, "console_problems", lambda: None)(), "console")
    assert not problems, problems[:3]
