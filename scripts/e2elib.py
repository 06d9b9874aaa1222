"""Drives the real game on a real X server: a private virtual X server, the game's process, real input
through xdotool, and screenshots read straight from the X server.

Screenshots come from the X protocol's GetImage request on the root window, spoken over the
server's local socket, so a test can poll the screen every few milliseconds without starting a
program per look. Pictures are kept as plain RGB bytes; PNG files are written for people to look at.

Every wait polls with a time limit; every process started here (the X server, the game, helper
programs) is stopped on every way out, also when the test itself is killed (the children are told
to die with their parent).
"""

import ctypes
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN_SIZE = (1024, 768)


class Failure(Exception):
    """A check of the real program did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=10.0, interval=0.02):
    """Calls probe until it gives something true and returns that; raises Failure after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"waited {timeout:g} s for {what}")
        time.sleep(interval)


# ---- children that die with us ----------------------------------------------------------------

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def spawn(argv, **kwargs):
    return subprocess.Popen(argv, preexec_fn=_die_with_parent, **kwargs)


def stop_process(process, grace=3.0):
    """Ends a child: SIGTERM, then SIGKILL after the grace time. Returns its exit status."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode


def exit_on_signals():
    """Turns SIGTERM and SIGHUP into SystemExit so that every cleanup runs."""
    def handler(number, frame):
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, handler)


# ---- pictures -----------------------------------------------------------------------------------

class Picture:
    """width x height pixels, three bytes (red, green, blue) each, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)
        assert len(self.rgb) == width * height * 3

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        row = self.width * 3
        out = bytearray()
        for yy in range(y, y + height):
            start = yy * row + x * 3
            out += self.rgb[start:start + width * 3]
        return Picture(width, height, out)

    def row(self, y):
        return [self.pixel(x, y) for x in range(self.width)]

    def enlarged(self, factor):
        """Each pixel as a factor x factor block, as a dense screen shows it."""
        out = bytearray()
        row = self.width * 3
        for y in range(self.height):
            line = self.rgb[y * row:(y + 1) * row]
            wide = b"".join(line[i:i + 3] * factor for i in range(0, row, 3))
            out += wide * factor
        return Picture(self.width * factor, self.height * factor, out)

    def masked(self, box, colour=(0, 0, 0)):
        """A copy with the rectangle (left, top, width, height) painted in one colour."""
        out = bytearray(self.rgb)
        left, top, width, height = box
        for y in range(max(top, 0), min(top + height, self.height)):
            start = (y * self.width + max(left, 0)) * 3
            end = (y * self.width + min(left + width, self.width)) * 3
            out[start:end] = bytes(colour) * ((end - start) // 3)
        return Picture(self.width, self.height, out)

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def differences(self, other):
        """The number of pixels that differ and their bounding box (left, top, right, bottom), right
        and bottom exclusive; (0, None) when the pictures are equal."""
        assert (self.width, self.height) == (other.width, other.height)
        if self.rgb == other.rgb:
            return 0, None
        count, left, top, right, bottom = 0, self.width, self.height, -1, -1
        row = self.width * 3
        for y in range(self.height):
            a, b = self.rgb[y * row:(y + 1) * row], other.rgb[y * row:(y + 1) * row]
            if a == b:
                continue
            for x in range(self.width):
                if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]:
                    count += 1
                    left, right = min(left, x), max(right, x)
                    top, bottom = min(top, y), max(bottom, y)
        return count, (left, top, right + 1, bottom + 1)

    def count(self, colour):
        """How many pixels have exactly this colour."""
        c = bytes(colour)
        return sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] == c)

    def save_png(self, path):
        raw = bytearray()
        row = self.width * 3
        for y in range(self.height):
            raw.append(0)
            raw += self.rgb[y * row:(y + 1) * row]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 6))
                    + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA PNG file without interlacing as a Picture (what weston-screenshooter
    writes)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG file")
    i, idat, header = 8, bytearray(), None
    while i < len(data):
        length, kind = struct.unpack_from(">I4s", data, i)
        body = data[i + 8:i + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        i += 12 + length
    width, height, bits, colour, _, _, interlace = header
    check(bits == 8 and colour in (2, 6) and interlace == 0, f"{path}: only 8-bit RGB(A) PNG files are read here")
    step = 3 if colour == 2 else 4
    raw, row = zlib.decompress(bytes(idat)), width * step
    rgb, previous = bytearray(), bytearray(row)
    for y in range(height):
        kind, line = raw[y * (row + 1)], bytearray(raw[y * (row + 1) + 1:(y + 1) * (row + 1)])
        for x in range(row):
            left = line[x - step] if x >= step else 0
            up, corner = previous[x], previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if step == 3:
            rgb += line
        else:
            rgb += bytes(b for k, b in enumerate(line) if k % 4 != 3)
    return Picture(width, height, rgb)


def read_bmp(path):
    """A 24-bit uncompressed BMP file as a Picture (enough for the button skin bitmap)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:2] == b"BM", f"{path}: not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    check(bits == 24 and compression == 0, f"{path}: only 24-bit uncompressed pictures are read here")
    stride = (width * 3 + 3) & ~3
    rgb = bytearray()
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        start = offset + source * stride
        line = data[start:start + width * 3]
        swapped = bytearray(len(line))
        swapped[0::3], swapped[1::3], swapped[2::3] = line[2::3], line[1::3], line[0::3]
        rgb += swapped
    return Picture(width, abs(height), rgb)


# ---- the X server -------------------------------------------------------------------------------

def _pad(n):
    return (4 - n % 4) % 4


def _display_number(display):
    return int(display.split(":", 1)[1].split(".")[0])


def _cookie(number):
    path = os.environ.get("XAUTHORITY") or os.path.expanduser("~/.Xauthority")
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return b"", b""
    i = 0
    while i + 2 <= len(data):
        fields = []
        i += 2  # family
        for _ in range(4):
            size, = struct.unpack_from(">H", data, i)
            fields.append(data[i + 2:i + 2 + size])
            i += 2 + size
        _, display, name, cookie = fields
        if display in (str(number).encode(), b"") and name == b"MIT-MAGIC-COOKIE-1":
            return name, cookie
    return b"", b""


class XConnection:
    """A minimal X protocol client: connection set-up and GetImage on the root window."""

    def __init__(self, display=None):
        display = display or os.environ["DISPLAY"]
        number = _display_number(display)
        last = None
        for name, cookie in ((b"", b""), _cookie(number)):
            self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                self.sock.connect(f"/tmp/.X11-unix/X{number}")
                self._set_up(name, cookie)
                return
            except (OSError, ConnectionError) as error:
                last = error
                self.sock.close()
        raise ConnectionError(f"cannot talk to the X server {display}: {last}")

    def _read(self, n):
        out = bytearray()
        while len(out) < n:
            part = self.sock.recv(n - len(out))
            if not part:
                raise ConnectionError("the X server closed the connection")
            out += part
        return bytes(out)

    def _set_up(self, name, cookie):
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, len(name), len(cookie))
                          + name + b"\0" * _pad(len(name)) + cookie + b"\0" * _pad(len(cookie)))
        status, _, _, _, extra = struct.unpack("<BBHHH", self._read(8))
        body = self._read(extra * 4)
        if status != 1:
            raise ConnectionError(body.decode("latin-1").strip("\0") or "refused")
        vendor_length, = struct.unpack_from("<H", body, 16)
        formats = body[21]
        screen = 32 + vendor_length + _pad(vendor_length) + 8 * formats
        self.bits_per_pixel = {}
        for k in range(formats):
            depth, bpp = body[32 + vendor_length + _pad(vendor_length) + 8 * k:][:2]
            self.bits_per_pixel[depth] = bpp
        self.root, = struct.unpack_from("<I", body, screen)
        self.width, self.height = struct.unpack_from("<HH", body, screen + 20)
        self.depth = body[screen + 38]
        if self.depth != 24 or self.bits_per_pixel.get(24) != 32:
            raise ConnectionError("the screen must have 24-bit colour in 32-bit pixels")

    def grab(self, x=0, y=0, width=None, height=None):
        """The screen's pixels in the rectangle (the whole screen by default)."""
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        self.sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, x, y, width, height, 0xFFFFFFFF))
        header = self._read(32)
        while header[0] > 1:  # an event every client gets (a keyboard mapping change): skipped
            header = self._read(32)
        if header[0] == 0:
            raise ConnectionError(f"GetImage failed with X error {header[1]}")
        length, = struct.unpack_from("<I", header, 4)
        data = self._read(length * 4)
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return Picture(width, height, rgb)

    def close(self):
        self.sock.close()


class VirtualScreen:
    """A private Xvfb of 1024 x 768 x 24 (or the size asked for) on the first free display number,
    stopped on exit."""

    def __init__(self, size=SCREEN_SIZE):
        self.size = tuple(size)

    def __enter__(self):
        self.process = None
        for n in range(150, 250):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.display = f":{n}"
            self.process = spawn(["Xvfb", self.display, "-screen", "0", "%dx%dx24" % self.size,
                                  "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.x = wait_for("the virtual X server", self._connect, timeout=10, interval=0.05)
                break
            except Failure:
                stop_process(self.process)
                self.process = None
        check(self.process is not None, "no virtual X server could be started")
        os.environ["DISPLAY"] = self.display
        return self

    def shot(self):
        """The whole screen."""
        return self.x.grab()

    def _connect(self):
        if self.process.poll() is not None:
            raise Failure("the virtual X server ended at once")
        try:
            return XConnection(self.display)
        except (OSError, ConnectionError):
            return None

    def __exit__(self, *exc):
        self.x.close()
        stop_process(self.process)


# ---- desktops ------------------------------------------------------------------------------------

# The desktops a real-window test can run under: a bare X server, or one with a window manager.
WINDOW_MANAGERS = {"none": None, "openbox": ["openbox"], "metacity": ["metacity", "--replace"]}


def desktop_name():
    """The desktop the test runs under: KY_DESKTOP, "none" by default."""
    name = os.environ.get("KY_DESKTOP", "none")
    check(name in WINDOW_MANAGERS or name == "weston", f"unknown desktop {name!r}")
    return name


def root_property(name):
    """A property of the root window as xprop prints it, or "" when it is not set."""
    result = subprocess.run(["xprop", "-root", name], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            timeout=10, preexec_fn=_die_with_parent)
    out = result.stdout.strip()
    return "" if "not found" in out or "no such atom" in out or not out else out


def window_property(window, name):
    """A property of a window as xprop prints it, or "" when it is not set."""
    result = subprocess.run(["xprop", "-id", str(window), name], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, timeout=10, preexec_fn=_die_with_parent)
    out = result.stdout.strip()
    return "" if "not found" in out or "no such atom" in out else out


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
        return "window id" in root_property("_NET_SUPPORTING_WM_CHECK")

    def __exit__(self, *exc):
        if self.process:
            stop_process(self.process)
            self.log.close()


class _Xlib:
    """The few Xlib calls the tests need to make windows of their own (a panel, a desktop)."""

    def __init__(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 \
            + [ctypes.c_ulong] * 2
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x

    def open(self):
        display = self.x.XOpenDisplay(None)
        check(display, "no connection to the X server")
        return display

    def window(self, display, box, colour, kind, cardinals=None):
        """A mapped window of the given _NET_WM_WINDOW_TYPE, filled with the colour; cardinals are
        more properties {name: [values]}."""
        x = self.x
        left, top, width, height = box
        pixel = (colour[0] << 16) | (colour[1] << 8) | colour[2]
        window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), left, top, width, height, 0, 0, pixel)
        atom = lambda name: x.XInternAtom(display, name.encode(), 0)  # noqa: E731
        value = (ctypes.c_ulong * 1)(atom(kind))
        x.XChangeProperty(display, window, atom("_NET_WM_WINDOW_TYPE"), 4, 32, 0, value, 1)  # XA_ATOM
        for name, values in (cardinals or {}).items():
            data = (ctypes.c_ulong * len(values))(*values)
            x.XChangeProperty(display, window, atom(name), 6, 32, 0, data, len(values))  # XA_CARDINAL
        x.XMapWindow(display, window)
        x.XSync(display, 0)
        return window


class Panel:
    """A dock window along the top of the screen that reserves its height (_NET_WM_STRUT), as a
    desktop's panel does: the work area starts below it."""

    def __init__(self, height):
        self.height = height

    def __enter__(self):
        self.xlib = _Xlib()
        self.display = self.xlib.open()
        width = SCREEN_SIZE[0]
        strut = [0, 0, self.height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0]
        self.xlib.window(self.display, (0, 0, width, self.height), (48, 48, 48), "_NET_WM_WINDOW_TYPE_DOCK",
                         {"_NET_WM_STRUT_PARTIAL": strut, "_NET_WM_STRUT": strut[:4]})
        if root_property("_NET_SUPPORTING_WM_CHECK"):
            wait_for("the window manager to take the panel into the work area",
                     lambda: f"0, {self.height}," in root_property("_NET_WORKAREA"), timeout=10)
        return self

    def __exit__(self, *exc):
        self.xlib.x.XCloseDisplay(self.display)


class DesktopBackground:
    """A desktop window of one colour under every other window: the plain screen behind the game
    where a compositing window manager paints the root window its own way."""

    def __init__(self, wanted=True):
        self.wanted, self.display = wanted, None

    def __enter__(self):
        if self.wanted:
            self.xlib = _Xlib()
            self.display = self.xlib.open()
            self.xlib.window(self.display, (0, 0, *SCREEN_SIZE), BACKGROUND, "_NET_WM_WINDOW_TYPE_DESKTOP")
        return self

    def __exit__(self, *exc):
        if self.display:
            self.xlib.x.XCloseDisplay(self.display)


class WestonScreen:
    """weston on its headless back end with XWayland: an X display whose windows a Wayland
    compositor shows. The X root window shows nothing there, so screenshots come from
    weston-screenshooter (weston runs with --debug for it)."""

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="ky-weston-")
        os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
        self.socket = "ky-weston"
        self.desktop = "weston"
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
        wait_for("weston's window manager", lambda: "window id" in root_property("_NET_SUPPORTING_WM_CHECK"),
                 timeout=20, interval=0.1)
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
            return XConnection(self.display)
        except (OSError, ConnectionError):
            return None

    def shot(self):
        """The whole screen as weston composes it."""
        folder = tempfile.mkdtemp(dir=self.runtime)
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        subprocess.run(["weston-screenshooter"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=20, preexec_fn=_die_with_parent, check=True)
        names = [n for n in os.listdir(folder) if n.endswith(".png")]
        check(len(names) == 1, "weston-screenshooter wrote no picture")
        picture = read_png(os.path.join(folder, names[0]))
        import shutil
        shutil.rmtree(folder)
        return picture

    def __exit__(self, *exc):
        self.x.close()
        stop_process(self.process)
        import shutil
        shutil.rmtree(self.runtime, ignore_errors=True)


def screen():
    """The X connection of the display in DISPLAY."""
    return XConnection()


def plain_background(colour, x):
    """Paints the whole root window in one colour and waits until it shows. Keep the connection x
    open afterwards: an X server without clients resets, and the root takes its old look again."""
    with tempfile.TemporaryDirectory() as folder:
        picture = Picture(x.width, x.height, bytes(colour) * (x.width * x.height))
        path = os.path.join(folder, "background.png")
        picture.save_png(path)
        process = spawn(["display", "-window", "root", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            process.wait(20)
        finally:
            stop_process(process)
    wait_for("the plain background", lambda: x.grab(0, 0, 1, 1).pixel(0, 0) == tuple(colour), timeout=5)


def settled(grab, what, quiet=0.3, timeout=15):
    """What grab() gives once it has stayed the same for quiet seconds."""
    last, since = grab(), time.monotonic()
    deadline = since + timeout
    while time.monotonic() < deadline:
        time.sleep(0.03)
        now = grab()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return now
    raise Failure(f"{what} kept changing for {timeout} s")


# ---- input --------------------------------------------------------------------------------------

def xdotool(*args, check_status=True):
    result = subprocess.run(["xdotool", *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=20, preexec_fn=_die_with_parent)
    if check_status and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout


def move(x, y):
    xdotool("mousemove", x, y)


BUTTONS = {"left": 1, "middle": 2, "right": 3}


def press(button="left"):
    xdotool("mousedown", BUTTONS[button])


def release(button="left"):
    xdotool("mouseup", BUTTONS[button])


def key(*names):
    xdotool("key", "--clearmodifiers", *names)


def type_text(text):
    xdotool("type", "--delay", 20, text)


def windows_of(pid, visible=True):
    """X windows of the process, as numbers; only mapped ones unless visible is False."""
    args = ["search", "--pid", pid] + (["--onlyvisible"] if visible else [])
    out = xdotool(*args, check_status=False)
    return [int(w) for w in out.split()]


def window_geometry(window):
    """(left, top, width, height) of a window on the screen. xwininfo, not xdotool: under a window
    manager that puts the window in a frame, xdotool counts the frame's offset twice."""
    result = subprocess.run(["xwininfo", "-id", str(window)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=20, preexec_fn=_die_with_parent)
    if result.returncode != 0:
        raise Failure(f"xwininfo -id {window} failed: {result.stderr.strip()}")
    values = {}
    for line in result.stdout.splitlines():
        name, _, value = line.strip().partition(":")
        values[name] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


def window_name(window):
    return xdotool("getwindowname", window, check_status=False).strip()


# ---- the game -----------------------------------------------------------------------------------

def game_dir():
    """The game folder: KY_GAME_DIR, else the release build's."""
    return os.path.abspath(os.environ.get("KY_GAME_DIR") or os.path.join(REPO, "build", "game"))


class Game:
    """The real executable on the current display. Use as a context manager: it is always stopped."""

    def __init__(self, folder=None, wrapper=(), env=None, executable=None, cwd=None):
        """executable: how the game is started (a link, say), by default the game folder's program;
        cwd: the working folder, by default the game folder."""
        self.folder = os.path.abspath(folder or game_dir())
        self.executable = executable or os.path.join(self.folder, "kelyorvin")
        self.cwd = cwd or self.folder
        check(os.access(self.executable, os.X_OK), f"no game at {self.executable}")
        self.wrapper, self.extra_env = list(wrapper), env or {}
        self.process = None
        self.log = tempfile.TemporaryFile()

    def __enter__(self):
        env = dict(os.environ)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.update(self.extra_env)
        self.started = time.monotonic()
        self.process = spawn(self.wrapper + [self.executable], cwd=self.cwd, env=env,
                             stdout=self.log, stderr=subprocess.STDOUT)
        return self

    def __exit__(self, *exc):
        if exc[0] is not None:
            save_failure_shot()
        if self.process and self.process.poll() is None:
            stop_process(self.process)
        if exc[0] is not None:
            sys.stdout.write(self.output())
        self.log.close()

    @property
    def pid(self):
        return self.process.pid

    def output(self):
        self.log.seek(0)
        text = self.log.read().decode("utf-8", "replace")
        return f"---- the game's output ----\n{text}" if text else ""

    def running(self):
        return self.process.poll() is None

    def windows(self, visible=True):
        return windows_of(self.game_pid(), visible)

    def game_pid(self):
        """The game's own process id (the wrapper's child when wrapped)."""
        if not self.wrapper:
            return self.pid
        if not hasattr(self, "_inner"):
            # The wrapper's first child need not be the game (it may fork before it runs it): the
            # game is the descendant that runs the game's executable.
            game = os.path.realpath(self.executable)

            def descendants(pid):
                try:
                    with open(f"/proc/{pid}/task/{pid}/children") as f:
                        kids = [int(k) for k in f.read().split()]
                except OSError:
                    return []
                return kids + [d for k in kids for d in descendants(k)]

            def runs_game(pid):
                try:
                    return os.path.realpath(f"/proc/{pid}/exe") == game
                except OSError:
                    return False
            self._inner = wait_for("the game's process",
                                   lambda: next((p for p in descendants(self.pid) if runs_game(p)), None), timeout=10)
        return self._inner

    def main_window(self, timeout=20):
        """Waits for the mapped window named "Kel Yorvin" and returns it."""
        def find():
            check(self.running(), "the game ended before it showed its window\n" + self.output())
            for w in self.windows():
                if window_name(w) == "Kel Yorvin":
                    return w
            return None
        return wait_for("the main window", find, timeout=timeout)

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end within {timeout} s")


# ---- the main window's layout, in window coordinates ----------------------------------------------

BUTTON_ROW_TOP = 60          # client top 56 + the border of 4
BUTTON_WIDTH, BUTTON_HEIGHT = 66, 25
BUTTONS_LEFT = {"open": 4, "start": 68, "show": 132, "skin": 196, "help": 260}
BUTTON_NAMES = list(BUTTONS_LEFT)
NORMAL, HOT, PRESSED, DISABLED = range(4)
PICTURE_ORIGIN = (4, 96)     # client (0, 92) + the border
CLOSE_BUTTON = (276 + 4 + 20, 4 + 4 + 20)  # the middle of the 40 x 40 close button at client (276, 4)
IDLE_PICTURE = (84, 96, 160, 160)
AWAY = (1010, 10)            # a screen point off the main window's outline: no control, no hint


def button_centre(name):
    return BUTTONS_LEFT[name] + BUTTON_WIDTH // 2, BUTTON_ROW_TOP + BUTTON_HEIGHT // 2


def button_bands(folder=None):
    """The four bands (normal, hot, pressed, disabled) of the game's Images/Button.bmp."""
    skin = read_bmp(os.path.join(folder or game_dir(), "Images", "Button.bmp"))
    band = skin.height // 4
    return [skin.crop(0, b * band, skin.width, band) for b in range(4)]


def band_of(face, bands):
    """Which band a button face shows: the band that most of its pixels match, leaving out the
    caption in the middle and the columns shared with the neighbours. None when no band matches
    more than half of them."""
    columns = list(range(3, 14)) + list(range(BUTTON_WIDTH - 14, BUTTON_WIDTH - 3))
    scores = [sum(1 for y in range(BUTTON_HEIGHT) for x in columns if face.pixel(x, y) == band.pixel(x, y))
              for band in bands]
    best = max(range(len(bands)), key=lambda b: scores[b])
    return best if scores[best] * 2 > BUTTON_HEIGHT * len(columns) else None


def kytool_json(kytool, *args):
    out = subprocess.run([kytool, *args], stdout=subprocess.PIPE, text=True, check=True, timeout=60).stdout
    return json.loads(out)


def circle_cells(kytool, puzzle, folder=None):
    """Window rectangles (left, top, size) of the puzzle's circle cells with the first installed
    skin of its base: the lattice layout, shifted so that the smallest position is 0, placed at the
    picture's origin."""
    folder = folder or game_dir()
    info = kytool_json(kytool, "info", puzzle)
    listing = subprocess.run([kytool, "skins", str(info["base"]["number"]), "--game", folder],
                             stdout=subprocess.PIPE, text=True, check=True, timeout=60).stdout
    skin = kytool_json(kytool, "skin", listing.split("\n")[0].strip(), "--slots", str(info["base"]["slotCount"]))
    size = skin["cellSize"]
    spots = [(skin["uStepX"] * c["u"] + skin["vStepX"] * c["v"], skin["uStepY"] * c["u"] + skin["vStepY"] * c["v"])
             for c in info["circles"]]
    min_x, min_y = min(x for x, _ in spots), min(y for _, y in spots)
    return [(PICTURE_ORIGIN[0] + x - min_x, PICTURE_ORIGIN[1] + y - min_y, size) for x, y in spots]


def kytool_path():
    path = os.environ.get("KYTOOL") or os.path.join(REPO, "build", "release", "tools", "kytool")
    check(os.access(path, os.X_OK), f"no kytool at {path}")
    return path


def inside(box, cell):
    """Whether a box (left, top, right, bottom) lies within a cell (left, top, width, height)."""
    left, top, right, bottom = box
    return cell[0] <= left and cell[1] <= top and right <= cell[0] + cell[2] and bottom <= cell[1] + cell[3]


def overlap(a, b):
    """Where two cells (left, top, width, height) overlap, as a cell."""
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return left, top, max(right - left, 0), max(bottom - top, 0)


# ---- playing ------------------------------------------------------------------------------------

class Player:
    """Plays the game through its main window the way a person does: pointer, buttons, keyboard.
    Places are window coordinates of the main window; the screen position is added here."""

    def __init__(self, game, x, timeout=20):
        self.game, self.x = game, x
        self.main = game.main_window(timeout)
        self.bands = button_bands(game.folder)
        self.cells = []

    # where things are
    def origin(self):
        return window_geometry(self.main)[:2]

    def at(self, x, y):
        left, top = self.origin()
        return left + x, top + y

    def grab(self, box):
        """The screen under a window rectangle (left, top, width, height), as far as it is on the
        screen."""
        left, top = self.at(box[0], box[1])
        right, bottom = min(left + box[2], self.x.width), min(top + box[3], self.x.height)
        left, top = max(left, 0), max(top, 0)
        return self.x.grab(left, top, max(right - left, 1), max(bottom - top, 1))

    def shot(self):
        return self.x.grab()

    # buttons
    def band(self, name):
        return band_of(self.grab((BUTTONS_LEFT[name], BUTTON_ROW_TOP, BUTTON_WIDTH, BUTTON_HEIGHT)), self.bands)

    def wait_band(self, name, band, timeout=10):
        wait_for(f"the {name} button to show band {band} (it shows {self.band(name)})",
                 lambda: self.band(name) == band, timeout=timeout)

    def point_at(self, name):
        move(*self.at(*button_centre(name)))

    def move_away(self):
        move(*AWAY)

    def click_button(self, name):
        self.point_at(name)
        xdotool("click", 1)
        self.move_away()

    # windows
    def new_window(self, known, what, timeout=10):
        """Waits for a mapped window of the game that is not in known."""
        def appeared():
            fresh = [w for w in self.game.windows() if w not in known]
            return fresh[0] if fresh else None
        return wait_for(what, appeared, timeout=timeout)

    def wait_gone(self, window, what, timeout=10):
        wait_for(what, lambda: window not in self.game.windows(), timeout=timeout)

    def settled(self, box, quiet=0.3, timeout=15):
        """The screen under box once it has stayed the same for quiet seconds."""
        return settled(lambda: self.grab(box), f"the picture at {box}", quiet, timeout)

    # the game's commands
    def focus(self):
        """Gives the main window the keyboard, as a click on it would under a window manager."""
        def focused():
            xdotool("windowfocus", self.main, check_status=False)
            return xdotool("getwindowfocus", check_status=False).strip() == str(self.main)
        wait_for("the keyboard focus on the main window", focused, timeout=5, interval=0.2)

    def open_puzzle(self, file_name, cells=None, shots=None, by_keys=False):
        """Opens a puzzle through the open dialog (from the Open button, or from Ctrl+O) by typing its
        name; waits for its picture."""
        known = set(self.game.windows())
        if by_keys:
            self.focus()
            key("ctrl+o")
        else:
            self.click_button("open")
        dialog = self.new_window(known, "the open dialog")
        if shots:
            shots("open-dialog")
        dx, dy, dw, dh = window_geometry(dialog)
        move(dx + dw // 2, dy + dh // 2)
        xdotool("windowfocus", dialog, check_status=False)
        type_text(file_name)
        key("Return")
        self.move_away()
        self.wait_gone(dialog, "the open dialog to close")
        self.cells = cells or self.cells
        if by_keys:
            self.focus()
        return self.settled(self.picture_box())

    def picture_box(self):
        left = min(c[0] for c in self.cells)
        top = min(c[1] for c in self.cells)
        right = max(c[0] + c[2] for c in self.cells)
        bottom = max(c[1] + c[2] for c in self.cells)
        return left, top, right - left, bottom - top

    def cell_box(self, circle):
        left, top, size = self.cells[circle - 1]
        return left, top, size, size

    def start(self):
        """Start, then the end of the scramble: Start disabled and Show enabled."""
        self.click_button("start")
        self.wait_band("start", DISABLED, timeout=30)
        self.wait_band("show", NORMAL, timeout=5)
        return self.settled(self.picture_box())

    def select(self, circle):
        """Moves the pointer onto a circle's centre; once the ring around a newly selected circle has
        been drawn, the picture is settled, so that what follows compares pictures that hold it."""
        left, top, size = self.cells[circle - 1]
        box = self.picture_box()
        before = self.grab(box)
        move(*self.at(left + size // 2, top + size // 2))
        try:
            wait_for("the ring of the selected circle", lambda: self.grab(box) != before, timeout=2)
        except Failure:
            pass  # selected already, or before Start: nothing to draw
        self.settled(box)

    def turn(self, button):
        """A press of the button on the selected circle; the picture once the turn has ended."""
        box = self.picture_box()
        before = self.grab(box)
        xdotool("click", BUTTONS[button])
        wait_for(f"a {button} turn to change the picture", lambda: self.grab(box) != before, timeout=10)
        return before, self.settled(box)

    def close(self):
        move(*self.at(*CLOSE_BUTTON))
        xdotool("click", 1)


# ---- running a test -----------------------------------------------------------------------------

BACKGROUND = (40, 90, 160)   # the plain screen behind the game: no colour of the game's own


_failure_shot_saved = False
FAILURE_FOLDER = None  # where the screenshot of a failure goes; None: the working folder


def save_failure_shot():
    """Saves the screen as <test>-failure.png in the working folder, once, for the person who
    reads the failure."""
    global _failure_shot_saved
    if _failure_shot_saved or "DISPLAY" not in os.environ:
        return
    _failure_shot_saved = True
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    path = os.path.join(FAILURE_FOLDER or os.getcwd(), f"{name}-failure.png")
    try:
        x = XConnection()
        x.grab().save_png(path)
        x.close()
        print(f"the screen at the failure: {path}")
    except (OSError, ConnectionError) as error:
        print(f"no screenshot of the failure: {error}")


def run_checks(checks):
    """Runs checks() and prints "passed", or the reason of the check that failed; returns the exit
    status that tells CTest."""
    try:
        checks()
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


def run_test(body, screen_size=SCREEN_SIZE, desktops=("none",)):
    """Runs body(screen) on a private virtual X server of screen_size with a plain background, under the desktop
    that KY_DESKTOP names (see WINDOW_MANAGERS; "weston" runs weston with XWayland instead of an X
    server of our own). A failed check prints its reason and leaves a screenshot in the working
    folder; the exit status tells CTest."""
    exit_on_signals()
    return run_checks(lambda: _run_on_desktop(body, screen_size, desktops))


def _run_on_desktop(body, screen_size, desktops):
    desktop = desktop_name()
    check(desktop in desktops, f"this test does not run under {desktop}")
    print(f"desktop: {desktop}")
    if desktop == "weston":
        with WestonScreen() as ws:
            ws.desktop = desktop
            try:
                body(ws)
            except Failure:
                ws.shot().save_png(os.path.join(FAILURE_FOLDER or os.getcwd(), "weston-failure.png"))
                raise
        return
    with VirtualScreen(screen_size) as vs, WindowManager(desktop), DesktopBackground(desktop != "none"):
        vs.desktop = desktop
        plain_background(BACKGROUND, vs.x)
        try:
            body(vs)
        except Failure:
            save_failure_shot()
            raise


# ---- a game folder of our own -------------------------------------------------------------------

def solved_puzzle(source, target, colour=3):
    """Writes a copy of a puzzle file whose positions all hold one colour: every state of it is the
    solved one, so the first turn after Start wins. The turn tables are stored again under the mask
    of the new colour table."""
    data = bytearray(open(source, "rb").read())
    positions, circles = data[6], data[7]
    colours = 8 + 771 * circles
    old_mask = sum(data[colours:colours + 256]) % 256
    for k in range(1, positions + 1):
        data[colours + k] = colour
    new_mask = sum(data[colours:colours + 256]) % 256
    for c in range(circles):
        for table in (259, 515):
            start = 8 + 771 * c + table
            for k in range(1, positions + 1):
                data[start + k] ^= old_mask ^ new_mask
    with open(target, "wb") as f:
        f.write(data)


def game_copy(folder, puzzles):
    """Lays out a game folder in folder: the executable, the shared Skins, Sound and Images, and a
    Puzzles folder holding just the given {name: path} files."""
    source = game_dir()
    executable = os.path.join(folder, "kelyorvin")
    try:
        os.link(os.path.join(source, "kelyorvin"), executable)
    except OSError:
        import shutil
        shutil.copy2(os.path.join(source, "kelyorvin"), executable)
    for part in ("Skins", "Sound", "Images"):
        os.symlink(os.path.join(source, part), os.path.join(folder, part))
    os.mkdir(os.path.join(folder, "Puzzles"))
    for name, path in puzzles.items():
        target = os.path.join(folder, "Puzzles", name)
        if callable(path):
            path(target)
        else:
            with open(path, "rb") as src, open(target, "wb") as dst:
                dst.write(src.read())
    return folder
