# SPDX-License-Identifier: GPL-3.0-or-later
"""What a scenario asks of a platform's driver. Places are pixels of the main
window's client area unless `screen=True` says they are the screenshot's;
pictures are the whole screen (or page), with `client` the client area's
top-left pixel in them.

    start()                       the program up, its first chart shown; sets client
    shot(name) / settled(name)    a picture now / once the screen stops changing
    changed(before, name)         a settled picture once it differs from BEFORE
    point(x, y) / click(x, y)     the pointer moved / a left click
    press(x, y) / release(x, y)   the left button down / up there
    drag(x0, y0, x1, y1, steps)   pressed, moved in STEPS and released
    finger_drag(...) / tap(x, y)  the same by finger where the platform has touch
    park()                        the pointer off the program's windows
    key(name, *held)              a key ("Escape", "a", "м"), with "alt" or "ctrl" held
    type(text)                    the characters typed one by one
    copied()                      the focused box's whole text, through the clipboard
    to_clipboard(text)            what the next paste takes
    flood(points)                 clicks at POINTS as fast as the platform sends them
    idle()                        once the program has worked through what it was sent
    opened(before, after, size, kind)  the window of KIND ("panel", "about") of
                                  client SIZE that opened between the pictures
    popups()                      how many menus or windows besides the main window
                                  show, where the window system says (else None)
    close(window)                 a window's close request, as its frame's button asks
    stop()                        everything the driver started, gone

A driver also says what it is (`name`), the decimal separator the program's
regional settings give (`decimal`) and how it reads a read-out (`readout`).
"""
import os
import time
from dataclasses import dataclass

import readouts


@dataclass
class Window:
    """A window over the main one: its frame on the screen (x, y, width,
    height), its client area's top-left pixel, its frame's border width, and
    the window system's id where there is one."""
    frame: tuple
    client: tuple
    border: int
    id: str = None

    @staticmethod
    def of_frame(frame, size, window_id=None):
        """The window whose FRAME holds a client area of SIZE inside even
        borders, below its title bar."""
        x, y, width, height = frame
        border = (width - size[0]) // 2
        return Window(frame, (x + border, y + height - size[1] - border), border, window_id)


class Driver:
    """What every driver shares: waiting for the screen, from `shot`."""

    decimal = "."
    finger = "mouse"  # what finger_drag and tap use, as the checks name it

    def settled(self, name, timeout=5):
        """A picture once two in a row 0.15 s apart are the same."""
        last = self.grab()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.15)
            now = self.grab()
            if now.data == last.data:
                break
            last = now
        self.keep(last, name)
        return last

    def changed(self, before, name, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.grab().data == before.data:
            time.sleep(0.05)
        return self.settled(name)

    def idle(self, seconds=60):
        """Once the screen has stayed the same for a second, at most SECONDS:
        while a program works through a backlog it shows its drawing only
        after each burst."""
        deadline = time.monotonic() + seconds
        last, since = self.grab(), time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - since < 1:
            time.sleep(0.2)
            now = self.grab()
            if now.data != last.data:
                last, since = now, time.monotonic()

    def keep(self, picture, name):
        """PICTURE saved as NAME in the driver's folder of screenshots."""
        picture.save(os.path.join(self.shots, name))

    def readout(self, picture, rect, numbers):
        """The number of NUMBERS a read-out shows in RECT of the client area,
        matched against the platform's glyphs."""
        x, y, width, height = rect
        return readouts.read(picture, (self.client[0] + x, self.client[1] + y, width, height),
                             numbers, self.glyphs)

    def shot(self, name):
        picture = self.grab()
        self.keep(picture, name)
        return picture

    def finger_drag(self, x0, y0, x1, y1, steps):
        self.drag(x0, y0, x1, y1, steps)

    def tap(self, x, y):
        self.click(x, y)
