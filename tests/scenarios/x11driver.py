# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on a private X display (Xvfb), natively or under Wine: driven
by xdotool as a user's mouse and keyboard, photographed with ImageMagick's
`import`, its copies read with xclip. Windows are X windows: the driver also
answers what only a window system knows (a window's protocols, its task-bar
entry, whether it is shown).
"""
import ctypes
import os
import subprocess
import tempfile
import time

import weblayout
import webpixels
from driver import Driver, Window

HERE = os.path.dirname(os.path.abspath(__file__))
CLOSE = os.path.join(HERE, "..", "display", "xclient.py")

# The captions the program's windows are found by, by language.
CAPTIONS = {
    "ru": {"main": "электрической оси", "panel": "Расчетная часть"},
    "en": {"main": "Electrical Axis of the Heart", "panel": "^Calculations$"},
}
# A Russian layout's letters, as X names their keys.
X_KEYS = {"м": "Cyrillic_em", "н": "Cyrillic_en", "р": "Cyrillic_er", "о": "Cyrillic_o",
          "Escape": "Escape", "Tab": "Tab", "Enter": "Return"}


class Picture(webpixels.Picture):
    """A screenshot as raw RGB, which `import` gives without a PNG to decode."""

    def __init__(self, raw, width, height):  # pylint: disable=super-init-not-called
        self.width, self.height, self.bpp = width, height, 3
        stride = 3 * width
        self.rows = [raw[y * stride:(y + 1) * stride] for y in range(height)]
        self.data = raw

    def save(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8",
                        "rgb:-", path], input=self.data, check=True)


class X11Driver(Driver):
    """PROGRAM (a command: the built program, or a launcher that runs it under
    Wine) on a screen of SIZE, in LANGUAGE, with screenshots kept in SHOTS.
    Under Wine (WINE true) the display gets a window manager, the keyboard a
    Russian layout beside the English one, and the read-outs are matched with
    the platform's own glyphs from the folder GLYPHS."""

    def __init__(self, program, language, shots, wine=False, glyphs=None, decimal=".",
                 window_manager=None, size=(1024, 768)):
        self.program = program
        self.language = language
        self.shots = shots
        self.wine = wine
        self.glyphs = glyphs
        self.decimal = decimal
        self.window_manager = window_manager or ("openbox" if wine else None)
        self.size = size
        self.name = "wine" if wine else "x11"
        self.processes = []
        self.client = (0, 0)
        os.makedirs(shots, exist_ok=True)

    # --- Starting and stopping -------------------------------------------

    def start(self):
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{self.size[0]}x{self.size[1]}x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.processes.append(xvfb)
        with os.fdopen(read) as number:
            line = number.readline().strip()
        if not line:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + line, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="ecg-axis-runtime-"),
                        LC_MESSAGES="C.UTF-8")
        # The interface's language is the program's choice from --lang alone.
        self.env.pop("LANGUAGE", None)
        # The sums are copied with the regional settings' separator: a point,
        # unless the caller's launcher sets settings with a comma.
        if self.decimal == ".":
            self.env["LC_ALL"] = "C.UTF-8"
        if self.window_manager:
            self.start_window_manager()
        if self.wine:
            # Wine mistakes keys bound on spare keycodes; a Russian user's
            # keyboard has a Russian layout beside the English one.
            self.run("setxkbmap", "-layout", "us,ru")
        else:
            # Qt reads the keymap late and misses a key xdotool binds only
            # while it types it: the Cyrillic keys are bound beforehand.
            add_keysyms(self.env["DISPLAY"], "Cyrillic_em", "Cyrillic_en")
        arguments = ["--lang", "en"] if self.language == "en" else []
        self.app = subprocess.Popen([self.program, *arguments], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.app)
        self.window = self.shown_window(CAPTIONS[self.language]["main"], 30)
        if not self.window:
            raise RuntimeError("the program's window did not appear")
        time.sleep(0.5)
        x, y, _, height = self.geometry(self.window)
        # The client area lies below the menu bar.
        client_height = weblayout.CLIENT[3]
        self.client = (x, y + height - client_height)

    def start_window_manager(self):
        manager = subprocess.Popen([self.window_manager], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(manager)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and manager.poll() is None:
            if "window id" in self.output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
                return
            time.sleep(0.05)
        raise RuntimeError(f"{self.window_manager} did not start")

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()

    def running(self):
        return self.app.poll() is None

    # --- The X tools ---------------------------------------------------------

    def run(self, *command, data=None):
        subprocess.run(command, env=self.env, input=data, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def output(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              check=False).stdout

    def shown_window(self, name, seconds):
        """The first visible window whose name matches NAME, waited for."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = self.output("xdotool", "search", "--onlyvisible", "--name", name).split()
            if found:
                return found[0]
            time.sleep(0.1)
        return None

    def program_windows(self):
        """The program's visible top-level windows (menus, dialogs, tooltips);
        its class is its name, with ".exe" under Wine."""
        return self.output("xdotool", "search", "--onlyvisible", "--classname",
                           "^ecg-axis(\\.exe)?$").split()

    def other_windows(self):
        return [w for w in self.program_windows() if w != self.window]

    def geometry(self, window):
        """X, Y on the screen, width and height of a window's own area."""
        info = self.output("xwininfo", "-id", window)
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                "Width", "Height"))

    def viewable(self, window):
        return "IsViewable" in self.output("xwininfo", "-id", window)

    def protocols(self, window):
        return self.output("xprop", "-id", window, "WM_PROTOCOLS")

    def taskbar_free(self, window):
        """Whether no task bar lists WINDOW: one the window manager never
        manages (override-redirect), one marked to be skipped (Wine's tool
        windows), or a utility or toolbar window that belongs to another (Qt's
        tool windows on X), which task bars skip."""
        if "Override Redirect State: yes" in self.output("xwininfo", "-id", window):
            return True
        props = self.output("xprop", "-id", window, "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE",
                            "WM_TRANSIENT_FOR")
        if "_NET_WM_STATE_SKIP_TASKBAR" in props:
            return True
        return (("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY" in props
                 or "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_TOOLBAR" in props)
                and "WM_TRANSIENT_FOR(WINDOW): window id" in props)

    def opened(self, before, after, size, kind):
        """The panel by its caption; the about window as the program's window
        as wide as it is; waited for at most 5 s."""
        deadline = time.monotonic() + 5
        found = None
        while time.monotonic() < deadline and not found:
            if kind == "panel":
                found = self.shown_window(CAPTIONS[self.language]["panel"], 0.1)
            else:
                found = next((w for w in self.other_windows()
                              if self.geometry(w)[2] == size[0]), None)
            if not found:
                time.sleep(0.05)
        if not found:
            return None
        return Window.of_frame(self.geometry(found), size, found)

    def popups(self):
        return len(self.other_windows())

    def main_window(self, _picture):
        """Unknown: where the window manager frames a window, the frames are
        its own (the display tests' panelcentred checks them); without one, Qt
        centres a window by the frame it assumes."""
        return None

    def close(self, window):
        """What a window manager sends for a title bar's close button."""
        self.run("python3", CLOSE, "close", window.id)

    def gone(self, window):
        return not self.viewable(window.id)

    def flood(self, points):
        """Through XTEST, queued at once: no pause and no round trip between
        the clicks."""
        fake_clicks(self.env["DISPLAY"],
                    [(self.client[0] + x, self.client[1] + y) for x, y in points])

    def idle(self, seconds=60):
        """Once the program has used no processor time for a quarter of a
        second: while it works through a backlog it draws the chart over and
        over and shows it only after each burst; then the screen settles."""
        deadline = time.monotonic() + seconds
        last = None
        while time.monotonic() < deadline:
            try:
                with open(f"/proc/{self.app.pid}/stat", encoding="ascii") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                break
            used = int(fields[11]) + int(fields[12])  # user and system time
            if used == last:
                break
            last = used
            time.sleep(0.25)
        super().idle(max(1, deadline - time.monotonic()))

    # --- Pictures ------------------------------------------------------------

    def grab(self):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True, check=True).stdout
        return Picture(raw, *self.size)

    # --- Pointer and keys ----------------------------------------------------
    # One xdotool call a step, so that the program sees every move on its own.

    def at(self, x, y, screen=False):
        return (x, y) if screen else (self.client[0] + x, self.client[1] + y)

    def point(self, x, y, screen=False):
        self.run("xdotool", "mousemove", *map(str, map(round, self.at(x, y, screen))))

    def click(self, x, y, screen=False):
        self.point(x, y, screen)
        time.sleep(0.05)
        self.run("xdotool", "click", "1")

    def press(self, x, y, screen=False):
        self.point(x, y, screen)
        time.sleep(0.05)
        self.run("xdotool", "mousedown", "1")

    def release(self, x, y, screen=False):
        self.point(x, y, screen)
        time.sleep(0.05)
        self.run("xdotool", "mouseup", "1")

    def drag(self, x0, y0, x1, y1, steps):
        """The last step comes after a pause, so that every earlier move has
        been handled before it."""
        self.press(x0, y0)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            if i == steps:
                time.sleep(0.2)
            self.point(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.02)
        time.sleep(0.05)
        self.run("xdotool", "mouseup", "1")

    # A blank spot of the client area, between the scale options and the
    # buttons below the diagram.
    BLANK = (250, 375)

    def park(self):
        """Off the program's windows. Under Wine a button hovered last shows
        its hover until the pointer moves inside the window again: it goes
        by a blank spot of the client area first."""
        if self.wine:
            self.point(*self.BLANK)
            time.sleep(0.05)
        self.run("xdotool", "mousemove", "0", "0")

    def key(self, name, *held):
        self.run("xdotool", "key", "+".join([*held, X_KEYS.get(name, name)]))

    def type(self, text):
        self.run("xdotool", "type", "--delay", "15", text)

    def focus_main_window(self):
        self.run("xdotool", "windowfocus", "--sync", self.window)

    # --- The clipboard -------------------------------------------------------

    def clipboard_text(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                              capture_output=True, check=False).stdout.decode()

    def copied(self):
        """The focused box's whole text, once its copy arrives (at most 10 s;
        under Wine it reaches X a moment later)."""
        self.run("xclip", "-selection", "clipboard", data=b"")
        self.key("a", "ctrl")
        self.key("c", "ctrl")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            time.sleep(0.1)
            text = self.clipboard_text()
            if text:
                return text
        return ""

    def to_clipboard(self, text):
        self.run("xclip", "-selection", "clipboard", data=text.encode())


def fake_clicks(display, points):
    """Left clicks at the screen's POINTS through XTEST, flushed once."""
    x = ctypes.CDLL("libX11.so.6")
    t = ctypes.CDLL("libXtst.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_ulong]
    t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise RuntimeError("cannot open the display")
    for px, py in points:
        t.XTestFakeMotionEvent(d, -1, px, py, 0)
        t.XTestFakeButtonEvent(d, 1, 1, 0)
        t.XTestFakeButtonEvent(d, 1, 0, 0)
    x.XSync(d, 0)
    x.XCloseDisplay(d)


def add_keysyms(display, *names):
    """Binds each keysym to a keycode of its own that had none. xdotool types
    a keysym missing from the keymap by binding a spare keycode just for that
    key and restoring it at once; a program that reads the keymap late then
    misses the key. Bound beforehand, the keys stay."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_int)]
    x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int)]
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise RuntimeError("cannot open the display")
    low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    x.XDisplayKeycodes(d, ctypes.byref(low), ctypes.byref(high))
    count = high.value - low.value + 1
    keymap = x.XGetKeyboardMapping(d, low.value, count, ctypes.byref(per))
    # Keycode 8 is never sent by real keyboards; the free codes from the top are.
    free = [low.value + i for i in range(count)
            if all(keymap[i * per.value + j] == 0 for j in range(per.value))
            and low.value + i > 8]
    for name in names:
        keysym = x.XStringToKeysym(name.encode())
        if not keysym or not free:
            raise RuntimeError("cannot bind " + name)
        x.XChangeKeyboardMapping(d, free.pop(), 1, (ctypes.c_ulong * 1)(keysym), 1)
    x.XSync(d, 0)
    x.XCloseDisplay(d)
