#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a private Xvfb and a private D-Bus session with its own
# accessibility bus, asked by a client as a screen reader would: atspi.py
# (python3-pyatspi) reads what a screen reader finds, atspisweep.py (Debian's
# python3-gi) sends every request malformed and checks that each is answered.
# The client gets the program's process id.
# Usage: atspi.sh PROGRAM [CLIENT]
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
# Debian's own Python, which holds the bindings.
/usr/bin/python3 "$here/${2:-atspi.py}" "$app_pid"
