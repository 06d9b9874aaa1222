"""The desktops a real-window test runs under: a bare X server, one with a window manager, or weston
with XWayland; and windows of our own that a desktop has (a panel, a desktop window)."""

import os
import shutil
import subprocess
import tempfile

from Xlib import X, Xatom

from kye2e.checks import Failure, check, wait_for
from kye2e.pictures import read_picture
from kye2e.processes import run, spawn, stop_process
from kye2e.xserver import SCREEN_SIZE, XScreen, root_property

# The window managers a test can run under, by the name KY_DESKTOP gives.
WINDOW_MANAGERS = {"none": None, "openbox": ["openbox"], "metacity": ["metacity", "--replace"]}

# The plain screen behind the game: no colour of the game's own.
BACKGROUND = (40, 90, 160)


def desktop_name():
    """The desktop the test runs under: KY_DESKTOP, "none" by default."""
    name = os.environ.get("KY_DESKTOP", "none")
    check(name in WINDOW_MANAGERS or name == "weston", f"unknown desktop {name!r}")
    return name


def window_manager_ready():
    return "window id" in root_property("_NET_SUPPORTING_WM_CHECK")


class WindowManager:
    """The window manager of the desktop, started on the display in DISPLAY and stopped on exit."""

    def __init__(self, name):
        self.name, self.process = name, None

    def __enter__(self):
        argv = WINDOW_MANAGERS[self.name]
        if argv:
            env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="disabled:")
            self.log = tempfile.TemporaryFile()
            self.process = spawn(argv, env=env, stdout=self.log, stderr=subprocess.STDOUT)
            wait_for(f"{self.name} to manage the screen", self._ready, timeout=15, interval=0.1)
        return self

    def _ready(self):
        if self.process.poll() is not None:
            self.log.seek(0)
            raise Failure(f"{self.name} ended at once: {self.log.read().decode(errors='replace')}")
        return window_manager_ready()

    def __exit__(self, *exc):
        if self.process:
            stop_process(self.process)
            self.log.close()


class OwnWindow:
    """A mapped window of our own of one colour and a _NET_WM_WINDOW_TYPE, with more CARDINAL
    properties {name: [values]}; it lasts as long as its connection, closed on exit."""

    def __init__(self, box, colour, kind, cardinals=None):
        self.box, self.colour, self.kind, self.cardinals = box, colour, kind, cardinals or {}

    def __enter__(self):
        self.x = XScreen()
        d = self.x.display
        left, top, width, height = self.box
        pixel = (self.colour[0] << 16) | (self.colour[1] << 8) | self.colour[2]
        window = self.x.root.create_window(left, top, width, height, 0, X.CopyFromParent, background_pixel=pixel)
        window.change_property(d.intern_atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [d.intern_atom(self.kind)])
        for name, values in self.cardinals.items():
            window.change_property(d.intern_atom(name), Xatom.CARDINAL, 32, values)
        window.map()
        d.sync()
        return self

    def __exit__(self, *exc):
        self.x.close()


class Panel(OwnWindow):
    """A dock window along the top of the screen that reserves its height (_NET_WM_STRUT), as a
    desktop's panel does: the work area starts below it."""

    def __init__(self, height):
        self.height = height
        width = SCREEN_SIZE[0]
        strut = [0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0]
        super().__init__((0, 0, width, height), (48, 48, 48), "_NET_WM_WINDOW_TYPE_DOCK",
                         {"_NET_WM_STRUT_PARTIAL": strut, "_NET_WM_STRUT": strut[:4]})

    def __enter__(self):
        super().__enter__()
        if root_property("_NET_SUPPORTING_WM_CHECK"):
            wait_for("the window manager to take the panel into the work area",
                     lambda: f"0, {self.height}," in root_property("_NET_WORKAREA"), timeout=10)
        return self


class DesktopBackground(OwnWindow):
    """A desktop window of one colour under every other window: the plain screen behind the game
    where a compositing window manager paints the root window its own way."""

    def __init__(self, wanted=True):
        super().__init__((0, 0, *SCREEN_SIZE), BACKGROUND, "_NET_WM_WINDOW_TYPE_DESKTOP")
        self.wanted = wanted

    def __enter__(self):
        return super().__enter__() if self.wanted else self

    def __exit__(self, *exc):
        if self.wanted:
            super().__exit__(*exc)


class WestonScreen:
    """weston on its headless back end with XWayland: an X display whose windows a Wayland
    compositor shows. The X root window shows nothing there, so screenshots come from
    weston-screenshooter (weston runs with --debug for it)."""

    desktop = "weston"

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="ky-weston-")
        os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
        self.socket = "ky-weston"
        self.log_path = os.path.join(self.runtime, "weston.log")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.process = spawn(["weston", "--debug", "--backend=headless-backend.so", "--use-pixman", "--xwayland",
                              f"--socket={self.socket}", "--width=%d" % SCREEN_SIZE[0], "--height=%d" % SCREEN_SIZE[1],
                              "--idle-time=0", f"--log={self.log_path}"], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        self.display = wait_for("weston's X display", self._display, timeout=20, interval=0.1)
        os.environ["DISPLAY"] = self.display
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        # The X server starts on the first client; the window manager of weston then takes the screen.
        self.x = wait_for("XWayland", self._connect, timeout=20, interval=0.1)
        wait_for("weston's window manager", window_manager_ready, timeout=20, interval=0.1)
        return self

    def _display(self):
        if self.process.poll() is not None:
            raise Failure("weston ended at once: " + self._log())
        for line in self._log().splitlines():
            if "xserver listening on display" in line:
                return line.rsplit(" ", 1)[1].strip()
        return None

    def _log(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def _connect(self):
        try:
            return XScreen(self.display)
        except ConnectionError:
            return None

    def shot(self):
        """The whole screen as weston composes it."""
        folder = tempfile.mkdtemp(dir=self.runtime)
        try:
            env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
            result = run(["weston-screenshooter"], cwd=folder, env=env)
            check(result.returncode == 0, f"weston-screenshooter failed: {result.stderr.strip()}")
            names = [n for n in os.listdir(folder) if n.endswith(".png")]
            check(len(names) == 1, "weston-screenshooter wrote no picture")
            return read_picture(os.path.join(folder, names[0]))
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def __exit__(self, *exc):
        self.x.close()
        stop_process(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)
