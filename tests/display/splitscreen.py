# SPDX-License-Identifier: GPL-3.0-or-later
"""Splits the X screen, 2048 x 768, into two RandR monitors of 1024 x 768 side
by side: LEFT, the primary, which holds the screen's output, and RIGHT. Qt
takes each monitor for a screen of its own, of the ratio
QT_SCREEN_SCALE_FACTORS gives its name."""
import ctypes

from xlib import open_display, x

r = ctypes.CDLL("libXrandr.so.2")


class Resources(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                ("ncrtc", ctypes.c_int), ("crtcs", ctypes.POINTER(ctypes.c_ulong)),
                ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong))]


class Monitor(ctypes.Structure):
    _fields_ = [("name", ctypes.c_ulong), ("primary", ctypes.c_int),
                ("automatic", ctypes.c_int), ("noutput", ctypes.c_int),
                ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("mwidth", ctypes.c_int), ("mheight", ctypes.c_int),
                ("outputs", ctypes.POINTER(ctypes.c_ulong))]


r.XRRGetScreenResourcesCurrent.restype = ctypes.POINTER(Resources)
r.XRRGetScreenResourcesCurrent.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
r.XRRAllocateMonitor.restype = ctypes.POINTER(Monitor)
r.XRRAllocateMonitor.argtypes = [ctypes.c_void_p, ctypes.c_int]
r.XRRSetMonitor.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Monitor)]

d = open_display()
root = x.XDefaultRootWindow(d)
resources = r.XRRGetScreenResourcesCurrent(d, root)
for name, left, outputs in ((b"LEFT", 0, [resources.contents.outputs[0]]), (b"RIGHT", 1024, [])):
    monitor = r.XRRAllocateMonitor(d, len(outputs))
    m = monitor.contents
    m.name = x.XInternAtom(d, name, 0)
    m.primary = int(name == b"LEFT")
    m.x, m.y, m.width, m.height, m.mwidth, m.mheight = left, 0, 1024, 768, 270, 203
    for i, output in enumerate(outputs):
        m.outputs[i] = output
    r.XRRSetMonitor(d, root, monitor)
x.XSync(d, 0)
