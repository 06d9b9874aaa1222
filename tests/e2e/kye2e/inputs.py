"""Real input through xdotool, as a person gives it: the pointer, its buttons and the keyboard.

xdotool, one program per action, also paces the input as a hand does; the X server receives it
through XTEST, as it does a keyboard's and a mouse's."""

from kye2e.checks import Failure
from kye2e.processes import run

BUTTONS = {"left": 1, "middle": 2, "right": 3}


def xdotool(*args, check_status=True):
    result = run(["xdotool", *map(str, args)])
    if check_status and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout


def move(x, y):
    xdotool("mousemove", x, y)


def press(button="left"):
    xdotool("mousedown", BUTTONS[button])


def release(button="left"):
    xdotool("mouseup", BUTTONS[button])


def click(button="left"):
    xdotool("click", BUTTONS[button])


def key(*names):
    xdotool("key", "--clearmodifiers", *names)


def type_text(text):
    xdotool("type", "--delay", 20, text)


def focused_window():
    """The window that has the keyboard, 0 for none."""
    out = xdotool("getwindowfocus", check_status=False).strip()
    return int(out) if out.isdigit() else 0


def wmctrl(*args):
    """Asks the window manager to act on a window, as its own controls would."""
    result = run(["wmctrl", *map(str, args)])
    if result.returncode != 0:
        raise Failure(f"wmctrl {' '.join(map(str, args))} failed: {(result.stdout + result.stderr).strip()}")
