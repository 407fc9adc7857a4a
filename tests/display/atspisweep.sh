#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every request on the accessibility bus gets a reply, however malformed: the
# program on a private Xvfb and a private D-Bus session, swept by a D-Bus
# client (Debian's python3-gi).
# Usage: atspisweep.sh PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${ATSPI_PRIVATE_SESSION:-}" ]; then
    exec env ATSPI_PRIVATE_SESSION=1 dbus-run-session -- sh "$0" "$@"
fi
. "$here/xsession.sh"

start_display
# The accessibility bus and its registry, on this session only.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
start_program "$1"
/usr/bin/python3 "$here/atspisweep.py" "$app_pid"
