# SPDX-License-Identifier: GPL-3.0-or-later
"""Client messages about a window, sent as a window manager, a task bar or a
pager sends them, through Xlib itself (no tool in Debian sends them all).

  xclient.py close WINDOW            WM_DELETE_WINDOW to the client, as a title
                                     bar's close button does (xdotool's
                                     windowclose destroys the window behind
                                     the toolkit's back instead)
  xclient.py message WINDOW TYPE DATA...
                                     a 32-bit TYPE message about WINDOW to the
                                     root window, for the window manager; atom
                                     names in DATA become atoms
"""
import ctypes
import sys

from xlib import open_display, x

CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19
SUBSTRUCTURE_REDIRECT = 1 << 20


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def send(display, window, message_type, data, to_root):
    def atom(name):
        return x.XInternAtom(display, name.encode(), 0)

    e = Event()
    e.xclient.type = CLIENT_MESSAGE
    e.xclient.window = window
    e.xclient.message_type = atom(message_type)
    e.xclient.format = 32
    for i, value in enumerate(data):
        e.xclient.l[i] = int(value) if value.lstrip("-").isdigit() else atom(value)
    if to_root:
        target, mask = x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT
    else:
        target, mask = window, 0
    if not x.XSendEvent(display, target, 0, mask, ctypes.byref(e)):
        sys.exit("XSendEvent failed")
    x.XFlush(display)


def main(argv):
    if len(argv) < 3 or argv[1] not in ("close", "message") or (
            argv[1] == "message" and len(argv) < 4):
        sys.exit(__doc__)
    display = open_display()
    window = int(argv[2], 0)
    if argv[1] == "close":
        send(display, window, "WM_PROTOCOLS", ["WM_DELETE_WINDOW"], to_root=False)
    else:
        send(display, window, argv[3], argv[4:], to_root=True)
    x.XCloseDisplay(display)


if __name__ == "__main__":
    main(sys.argv)
