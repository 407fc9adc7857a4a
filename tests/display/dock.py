# SPDX-License-Identifier: GPL-3.0-or-later
"""A dock along the top edge of the screen, 1024 x 40, as a desktop's panel
reserves it (_NET_WM_STRUT_PARTIAL): kept until the process is ended."""
import ctypes
import time

from xlib import open_display, x

x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                  ctypes.c_ulong]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                              ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

d = open_display()
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1024, 40, 0, 0, 0)


def atom(name):
    return x.XInternAtom(d, name, 0)


ATOM, CARDINAL = 4, 6
x.XChangeProperty(d, w, atom(b"_NET_WM_WINDOW_TYPE"), ATOM, 32, 0,
                  (ctypes.c_ulong * 1)(atom(b"_NET_WM_WINDOW_TYPE_DOCK")), 1)
# Top 40, across the whole width.
x.XChangeProperty(d, w, atom(b"_NET_WM_STRUT_PARTIAL"), CARDINAL, 32, 0,
                  (ctypes.c_ulong * 12)(0, 0, 40, 0, 0, 0, 0, 0, 0, 1023, 0, 0), 12)
x.XMapWindow(d, w)
x.XFlush(d)
time.sleep(3600)
