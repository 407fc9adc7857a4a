#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# On an 8-bit screen, where Qt cannot draw, the program says why in Russian on
# standard error and stops with a failure at once, showing no window; in
# English with --lang en.
# Usage: depth8.sh PROGRAM
here=$(dirname "$0")
. "$here/xsession.sh"

start_display 1024x768 8
set +e
xdpyinfo | grep 'depth of root window'

err=$(mktemp)
"$1" 2>"$err" &
app_pid=$!
# Watched for 10 s at most; any window of the program that shows is noted.
shown=
exited=1
for _ in $(seq 200); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        exited=0
        break
    fi
    [ -z "$shown" ] && shown=$(program_windows | head -1)
    sleep 0.05
done
report $exited "the program stops by itself within 10 s"
if [ "$exited" -eq 0 ]; then
    wait "$app_pid"
    status=$?
    app_pid=
    [ "$status" -ne 0 ]
    report $? "it stops with a failure status ($status)"
fi
[ -z "$shown" ]
report $? "it shows no window${shown:+ (window $shown showed)}"
echo "standard error:"
sed 's/^/  /' "$err" | head -5
grep -q 'глубин.*8 бит' "$err"
report $? "standard error says in Russian that 8 bits per pixel are too few"
! grep -q 'QPainter' "$err"
report $? "no painter warnings ($(grep -c 'QPainter' "$err"))"

# In English under --lang en; a language named wrongly is passed over with
# one line of its own, and the message stays Russian.
timeout 10 "$1" --lang en 2>"$err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] && grep -q 'color depth of 8 bits' "$err"
report $? "with --lang en it says so in English and stops ($status): $(head -1 "$err" | cut -d";" -f1)"
timeout 10 "$1" --lang xx 2>"$err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] && [ "$(wc -l <"$err")" -eq 2 ] &&
    grep -q '«xx» — не ru и не en' "$err" && grep -q 'глубин.*8 бит' "$err"
report $? "with --lang xx one line names the value passed over, then the Russian message ($status)"
sed 's/^/  /' "$err" | head -3
rm -f "$err"
exit "$failures"
