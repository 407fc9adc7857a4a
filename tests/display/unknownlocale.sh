#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a locale the system lacks, the title's old-style property (WM_NAME,
# which older window managers and tools such as xdotool read) still holds the
# caption, not its UTF-8 bytes taken for Latin-1; and the calculation panel
# still writes sums with that language's decimal separator.
# Usage: unknownlocale.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/panel.sh"

program=$1
start_display
set +e
caption="Определение положения электрической оси сердца по электрокардиограмме"
out=$(mktemp -d)

# expect_wm_name ID TEXT WHAT: the window's WM_NAME, decoded as a client in a
# UTF-8 locale reads it, whatever its encoding, is TEXT.
expect_wm_name() {
    name=$(LC_ALL=C.UTF-8 xprop -notype -id "$1" WM_NAME | sed -n 's/^WM_NAME = "\(.*\)"$/\1/p')
    encoding=$(xprop -id "$1" WM_NAME | sed -n 's/^WM_NAME(\([A-Z0-9_]*\)).*/\1/p')
    [ "$name" = "$2" ]
    report $? "$3 WM_NAME ($encoding) reads \"$name\""
}

# LANG and the decimal separator Qt's own locale data give it. A variant no
# system defines makes sure the C library cannot load the locale, whatever
# this machine has generated.
for row in "ar_EG.UTF-8@ecgaxis-absent ٫" "ru_RU.UTF-8@ecgaxis-absent ,"; do
    set -- $row
    if [ -z "$(LC_ALL="$1" locale 2>&1 >/dev/null)" ]; then
        echo "FAIL the system has the locale $1, which the test needs absent"
        exit 1
    fi
    env LANG="$1" LC_ALL= LC_CTYPE= LC_MESSAGES= LANGUAGE= "$program" 2>"$out/stderr" &
    app_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(program_windows | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL the program's window did not appear under LANG=$1"; exit 1; }
    sleep 0.5
    expect_wm_name "$window" "$caption" "LANG=$1: the main window's"

    window_geometry "$window"
    client_x=$X
    client_y=$((Y + HEIGHT - client_height))
    # The panel, found by its class rather than by the title under test.
    open_panel by-class
    expect_wm_name "$panel" "Расчетная часть" "LANG=$1: the panel's"
    type_into $r1_at 6.5
    copy_out $otkl1_at "$out/otkl1.txt"
    [ "$(cat "$out/otkl1.txt")" = "6$2""5" ]
    report $? "LANG=$1: the panel's sum of R = 6.5 reads \"$(cat "$out/otkl1.txt")\", with \"$2\""
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=
done
rm -rf "$out"
exit "$failures"
