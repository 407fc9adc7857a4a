#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line as users expect it: the last --lang wins; a --lang without
# a value, a long value, an option the program does not know and arguments
# it takes none of each get one line on standard error, in the interface's
# language, and the program starts all the same; Qt's own options stay Qt's
# and draw no line.
# Usage: commandline.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

program=$1
start_display
set +e
err=$(mktemp)
russian="электрической оси"
english="Electrical Axis"
long=$(printf '%010000d' 0 | tr 0 x)

# expect_start CAPTION LINES ARGUMENTS...: the program, started with those
# arguments (and $preferred as the user's languages, none unless set), shows
# its main window with CAPTION in its title, and writes LINES (none when
# empty) on standard error.
expect_start() {
    caption=$1
    lines=$2
    shift 2
    what="$(echo "$*" | cut -c1-60)"
    env -u LC_ALL -u LANGUAGE ${preferred:+LANGUAGE=$preferred} "$program" "$@" 2>"$err" &
    app_pid=$!
    shown=$(shown_window "$caption" 300)
    [ -n "$shown" ]
    report $? "$what: the window shows, its title in its language"
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
    [ "$(cat "$err")" = "$lines" ]
    report $? "$what: standard error holds $(echo "$lines" | grep -c .) line(s)"
    sed 's/^/    /' "$err" | head -5 | cut -c1-200
}

expect_start "$russian" "" --lang en --lang ru
expect_start "$english" "" --lang ru --lang=en
expect_start "$russian" "ecg-axis: для --lang нужно указать en или ru: язык выбран по предпочтительным языкам" \
    --lang en --lang
preferred=en_GB:ru
expect_start "$english" "ecg-axis: --lang needs en or ru: the language is chosen from the preferred languages instead" \
    --lang ru --lang=
preferred=
expect_start "$russian" "ecg-axis: язык «xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…» — не ru и не en: выбран по предпочтительным языкам" \
    --lang "$long"
expect_start "$russian" "ecg-axis: неизвестный параметр «--frobnicate» пропущен" --frobnicate
expect_start "$english" "ecg-axis: unknown option \"--frobnicate\" ignored" --frobnicate --lang en
expect_start "$russian" "ecg-axis: неизвестный параметр «-lang» пропущен; вы имели в виду --lang?" -lang en
expect_start "$russian" "ecg-axis: программа не открывает файлов, пропущено: «a.txt», «b.txt»" a.txt b.txt
# Qt's own options, with one dash and two, before and after --lang.
expect_start "$english" "" -platform xcb -style fusion --lang=en -reverse -display "$DISPLAY"
echo "QWidget {}" >"$err.css"
expect_start "$russian" "" --platform xcb --style=fusion -stylesheet "$err.css" -qwindowgeometry 700x500+0+0

# What Qt says as it looks for a display is held back only until it has one:
# Wayland, tried first, is not found or finds no compositor; X opens.
QT_QPA_PLATFORM="wayland;xcb" env -u LC_ALL -u LANGUAGE "$program" 2>"$err" &
app_pid=$!
shown=$(shown_window "$russian" 300)
[ -n "$shown" ]
report $? "Wayland, then X: the window shows"
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
grep -qi wayland "$err" && ! grep -q "нет доступа к экрану" "$err"
report $? "Wayland, then X: Qt's line about Wayland stays, no line of ours"
sed 's/^/    /' "$err" | head -5

rm -f "$err" "$err.css"
exit "$failures"
