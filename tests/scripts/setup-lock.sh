#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/setup while another apt holds the package lock: it waits and says
# so, gives up after its limit, and fails at once on any other error. apt-get
# is a stand-in on PATH that fails with apt's own lock message a given number
# of times for each of its commands (update, install); every package counts as
# missing.
set -eu
setup="$(cd "$(dirname "$0")/../.." && pwd)/scripts/setup"
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
echo $(($(cat "$STUBS/calls") + 1)) >"$STUBS/calls"
tries=$(($(cat "$STUBS/$1" 2>/dev/null || echo 0) + 1))
echo "$tries" >"$STUBS/$1"
if [ "$1" = update ]; then locked=$LOCKED_UPDATES; else locked=$LOCKED_INSTALLS; fi
if [ "$tries" -le "$locked" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
if [ -n "${OTHER_ERROR:-}" ]; then
    echo "E: $OTHER_ERROR" >&2
    exit 100
fi
STUB
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs/apt-get" "$stubs/dpkg-query" "$stubs/sudo"

failures=0
# name | updates, installs that find the lock held | limit (s) | another error |
# expected exit | times it says it waits | apt-get calls
while IFS='|' read -r name updates installs limit other status waits calls; do
    echo 0 >"$stubs/calls"
    rm -f "$stubs/update" "$stubs/install"
    out=$(env PATH="$stubs:$PATH" STUBS="$stubs" LOCKED_UPDATES="$updates" \
        LOCKED_INSTALLS="$installs" OTHER_ERROR="$other" \
        ECG_AXIS_LOCK_WAIT="$limit" sh "$setup" 2>&1) && got=0 || got=$?
    said=$(echo "$out" | grep -c 'waiting for it' || true)
    made=$(cat "$stubs/calls")
    problem=""
    [ "$got" = "$status" ] || problem="exit $got, expected $status"
    [ "$said" = "$waits" ] || problem="$problem; said it waits $said times, expected $waits"
    [ "$made" = "$calls" ] || problem="$problem; apt-get ran $made times, expected $calls"
    if [ "$status" != 0 ]; then
        echo "$out" | grep -q '^E: ' || problem="$problem; apt's error not shown"
    fi
    if [ -z "$problem" ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: ${problem#; }"
        echo "$out" | sed 's/^/     /'
        failures=$((failures + 1))
    fi
done <<TABLE
no other apt|0|0|600||0|0|2
the lists locked a while|2|0|600||0|1|4
the install locked a while|0|3|600||0|1|5
locked past the limit|1000|0|4||1|1|3
another error|0|0|600|Unable to locate package x|1|0|1
TABLE
exit "$failures"
