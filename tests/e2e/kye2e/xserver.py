"""The X server: a private virtual one, screenshots over the X protocol (python3-xlib), and the
windows' places and properties.

Screenshots come from GetImage on the root window over one connection that stays open, so a test
can poll the screen every few milliseconds without starting a program per look."""

import os
import select
import subprocess
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.ext import xtest

from kye2e.checks import Failure, check, wait_for
from kye2e.pictures import Picture
from kye2e.processes import run, spawn, stop_process

SCREEN_SIZE = (1024, 768)


class XScreen:
    """A connection to the X server of a display (DISPLAY by default) and its first screen, which must
    have 24-bit colour in 32-bit pixels."""

    def __init__(self, name=None):
        try:
            self.display = xdisplay.Display(name)
        except (xerror.DisplayError, xerror.ConnectionClosedError, OSError) as error:
            raise ConnectionError(f"cannot talk to the X server {name or os.environ.get('DISPLAY')}: {error}")
        screen = self.display.screen()
        self.root = screen.root
        self.width, self.height = screen.width_in_pixels, screen.height_in_pixels
        formats = {f.depth: f.bits_per_pixel for f in self.display.display.info.pixmap_formats}
        if screen.root_depth != 24 or formats.get(24) != 32:
            self.close()
            raise ConnectionError("the screen must have 24-bit colour in 32-bit pixels")

    def grab(self, x=0, y=0, width=None, height=None):
        """The screen's pixels in the rectangle (the whole screen by default)."""
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        try:
            image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError as error:
            raise ConnectionError(f"GetImage of {width} x {height} at ({x}, {y}) failed: {error}")
        return Picture.from_bgrx(width, height, image.data)

    def fill_root(self, colour):
        """Paints the root window in one colour. It keeps it while this connection stays open: an X
        server without clients resets, and the root takes its old look again."""
        pixel = (colour[0] << 16) | (colour[1] << 8) | colour[2]
        self.root.change_attributes(background_pixel=pixel)
        self.root.clear_area(0, 0, 0, 0)
        self.display.sync()

    def plain_window(self, left, top, width, height, colour=(90, 90, 90)):
        """Maps an ordinary window of this connection's own (another program's, to the game) and
        returns its id once the server shows it."""
        pixel = (colour[0] << 16) | (colour[1] << 8) | colour[2]
        window = self.root.create_window(left, top, width, height, 0, X.CopyFromParent, background_pixel=pixel)
        window.set_wm_name("another program")
        window.map()
        self.display.sync()
        wait_for("the other program's window", lambda: window.get_attributes().map_state == X.IsViewable, timeout=10)
        return window.id

    def click(self, x, y):
        """A left click at (x, y) on the screen through XTEST, as a mouse gives it. (xdotool's pointer
        moves end XWayland on weston's headless back end, which has no pointer of its own.)"""
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()
        time.sleep(0.05)
        for event in (X.ButtonPress, X.ButtonRelease):
            xtest.fake_input(self.display, event, 1)
            self.display.sync()
            time.sleep(0.02)

    def close(self):
        try:
            self.display.close()
        except (xerror.ConnectionClosedError, OSError):
            pass  # the server has gone already


def screen():
    """The X connection of the display in DISPLAY."""
    return XScreen()


def plain_background(colour, x):
    """Paints the whole root window in one colour and waits until it shows. Keep the connection x
    open afterwards."""
    x.fill_root(colour)
    wait_for("the plain background", lambda: x.grab(0, 0, 1, 1).pixel(0, 0) == tuple(colour), timeout=5)


class VirtualScreen:
    """A private Xvfb of 1024 x 768 x 24 (or the size asked for) on a free display number, stopped on
    exit."""

    def __init__(self, size=SCREEN_SIZE):
        self.size = tuple(size)

    def __enter__(self):
        # The server picks a free display number itself and writes it to a pipe (-displayfd): a number
        # another server holds, or one left locked by a server a test killed, is never tried. It never
        # resets (-noreset): a server whose last client left refuses connections while it resets.
        reader, writer = os.pipe()
        try:
            self.process = spawn(["Xvfb", "-displayfd", str(writer), "-screen", "0", "%dx%dx24" % self.size,
                                  "-nolisten", "tcp", "-noreset"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        finally:
            os.close(writer)
        try:
            self.display = ":%d" % _display_number(reader)
            self.x = wait_for("the virtual X server", self._connect, timeout=10, interval=0.05)
        except Failure:
            stop_process(self.process)
            raise
        finally:
            os.close(reader)
        os.environ["DISPLAY"] = self.display
        return self

    def shot(self):
        """The whole screen."""
        return self.x.grab()

    def _connect(self):
        if self.process.poll() is not None:
            raise Failure("the virtual X server ended at once")
        try:
            return XScreen(self.display)
        except ConnectionError:
            return None

    def __exit__(self, *exc):
        self.x.close()
        stop_process(self.process)


def _display_number(reader, timeout=10):
    """The display number an X server started with -displayfd writes to the pipe reader, once it
    listens."""
    text = b""
    deadline = time.monotonic() + timeout
    while not text.endswith(b"\n"):
        ready, _, _ = select.select([reader], [], [], max(deadline - time.monotonic(), 0))
        check(ready, f"the virtual X server named no display within {timeout} s")
        chunk = os.read(reader, 16)
        check(chunk, "the virtual X server ended at once")
        text += chunk
    return int(text)


# ---- windows ------------------------------------------------------------------------------------

_shared = {}  # DISPLAY -> the XScreen that window questions go over


def ask(question):
    """question(x) over one connection to the X server of DISPLAY that stays open, a new one when the
    server it went to has gone (a test that replaces its X server): no program to start, no
    connection to set up for each question."""
    name = os.environ.get("DISPLAY")
    for attempt in range(2):
        if name not in _shared:
            _shared[name] = XScreen(name)
        try:
            return question(_shared[name])
        except (xerror.ConnectionClosedError, OSError):
            _shared.pop(name).close()
            if attempt:
                raise


def _window(x, window):
    return x.display.create_resource_object("window", window)


_GONE = (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch)


def window_geometry(window):
    """(left, top, width, height) of a window on the screen, its border included: the place of its
    outer corner on the root window, which under a window manager lies inside the frame."""
    def geometry(x):
        target = _window(x, window)
        try:
            box = target.get_geometry()
            corner = x.root.translate_coords(target, -box.border_width, -box.border_width)
        except _GONE:
            raise Failure(f"window {window} is gone")
        return corner.x, corner.y, box.width, box.height
    return ask(geometry)


def window_name(window):
    """The window's title (_NET_WM_NAME, else WM_NAME); "" for a window that is gone."""
    def name(x):
        target = _window(x, window)
        try:
            title = target.get_full_property(x.display.intern_atom("_NET_WM_NAME"),
                                             x.display.intern_atom("UTF8_STRING"))
            if title:
                return title.value.decode("utf-8", "replace")
            title = target.get_wm_name()
        except _GONE:
            return ""
        return title.decode("latin-1") if isinstance(title, bytes) else title or ""
    return ask(name)


def windows_of(pid, visible=True):
    """The X windows whose _NET_WM_PID is the process's, as numbers; only mapped ones unless visible is
    False."""
    def search(x):
        pid_atom = x.display.intern_atom("_NET_WM_PID")
        found = []

        def walk(window):
            try:
                children = window.query_tree().children
            except _GONE:
                return  # gone while we looked
            for child in children:
                try:
                    owner = child.get_full_property(pid_atom, Xatom.CARDINAL)
                    if owner and owner.value[0] == pid and (
                            not visible or child.get_attributes().map_state == X.IsViewable):
                        found.append(child.id)
                except _GONE:
                    continue
                walk(child)
        walk(x.root)
        return found
    return ask(search)


# ---- properties, as xprop prints them -----------------------------------------------------------

def _property(argv):
    out = run(argv, timeout=10).stdout.strip()
    return "" if "not found" in out or "no such atom" in out or not out else out


def root_property(name):
    """A property of the root window as xprop prints it, or "" when it is not set."""
    return _property(["xprop", "-root", name])


def window_property(window, name):
    """A property of a window as xprop prints it, or "" when it is not set."""
    return _property(["xprop", "-id", str(window), name])
