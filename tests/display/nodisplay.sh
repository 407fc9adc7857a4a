#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Where no display can be opened (a DISPLAY no X server answers, Wayland
# without a compositor, no display named at all), the program says so in one
# line of its own on standard error, in the interface's language, and stops
# with status 1: no abort, no core dump, none of Qt's own lines.
# Usage: nodisplay.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

program=$1
set +e
err=$(mktemp)
runtime=$(mktemp -d)
russian="ecg-axis: нет доступа к экрану: окно программы показать негде (нужен графический сеанс X11 или Wayland)"
english="ecg-axis: cannot open the display: the program has nowhere to show its window (it needs an X11 or Wayland session)"

# A display number no X server holds, by its socket or its abstract name.
number=999
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] ||
    grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; do
    number=$((number + 1))
done

# expect_failure WHAT LINE ENVIRONMENT... -- ARGUMENTS...: the program, run
# under those settings (Russian unless they ask otherwise), stops with status
# 1 and writes LINE alone on standard error.
expect_failure() {
    what=$1
    line=$2
    shift 2
    settings=
    while [ "$1" != "--" ]; do
        settings="$settings $1"
        shift
    done
    shift
    env -u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LANGUAGE \
        LC_MESSAGES=C.UTF-8 XDG_RUNTIME_DIR="$runtime" $settings timeout 20 "$program" "$@" \
        2>"$err"
    status=$?
    [ "$status" -eq 1 ]
    report $? "$what: status 1 ($status)"
    [ "$(cat "$err")" = "$line" ]
    report $? "$what: standard error is the one line"
    sed 's/^/    /' "$err" | head -5
}

expect_failure "X display :$number, no server" "$russian" \
    DISPLAY=":$number" QT_QPA_PLATFORM=xcb --
expect_failure "X display :$number, --lang en" "$english" \
    DISPLAY=":$number" QT_QPA_PLATFORM=xcb -- --lang en
expect_failure "X display :$number, English preferred" "$english" \
    DISPLAY=":$number" QT_QPA_PLATFORM=xcb LANGUAGE=en_GB:ru --
# Qt's own options are Qt's: the display named on the command line.
expect_failure "-display :$number" "$russian" QT_QPA_PLATFORM=xcb -- -display ":$number"
expect_failure "no display named" "$russian" --
# Where Qt's Wayland platform is installed it finds no compositor; where it
# is not, Qt finds no such platform. Both are a display that cannot be opened.
wayland="not installed"
for plugins in $(echo "${QT_PLUGIN_PATH:-}" | tr : ' ') "$(qtpaths6 --plugin-dir 2>/dev/null)"; do
    [ -n "$(ls "$plugins"/platforms/libqwayland* 2>/dev/null)" ] && wayland="installed"
done
echo "note: Qt's Wayland platform is $wayland"
expect_failure "Wayland, no compositor" "$russian" QT_QPA_PLATFORM=wayland --
expect_failure "Wayland, no compositor, --lang=en" "$english" QT_QPA_PLATFORM=wayland -- --lang=en
expect_failure "Wayland, then X :$number" "$russian" \
    QT_QPA_PLATFORM="wayland;xcb" DISPLAY=":$number" --

# A language named wrongly has its line, then the display's.
expect_failure "--lang xx" "ecg-axis: язык «xx» — не ru и не en: выбран по предпочтительным языкам
$russian" DISPLAY=":$number" QT_QPA_PLATFORM=xcb -- --lang xx

rm -rf "$err" "$runtime"
exit "$failures"
