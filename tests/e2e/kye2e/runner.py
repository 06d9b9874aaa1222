"""Runs a test and reports it the same way every time: "passed", or "FAILED: reason" with a
screenshot of the failure in the working folder; the exit status tells CTest."""

import os
import sys

from kye2e.checks import Failure
from kye2e.desktops import BACKGROUND, DesktopBackground, WestonScreen, WindowManager, desktop_name
from kye2e.processes import exit_on_signals
from kye2e.xserver import SCREEN_SIZE, VirtualScreen, XScreen, plain_background

FAILURE_FOLDER = None  # where the screenshot of a failure goes; None: the working folder
_failure_shot_saved = False


def _failure_path(name):
    return os.path.join(FAILURE_FOLDER or os.getcwd(), f"{name}-failure.png")


def save_failure_shot():
    """Saves the screen as <test>-failure.png, once, for the person who reads the failure."""
    global _failure_shot_saved
    if _failure_shot_saved or "DISPLAY" not in os.environ:
        return
    _failure_shot_saved = True
    path = _failure_path(os.path.splitext(os.path.basename(sys.argv[0]))[0])
    try:
        x = XScreen()
        try:
            x.grab().save_png(path)
        finally:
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
    """Runs body(screen) on a private virtual X server of screen_size with a plain background, under the
    desktop that KY_DESKTOP names (see desktops.WINDOW_MANAGERS; "weston" runs weston with XWayland
    instead of an X server of our own)."""
    exit_on_signals()
    return run_checks(lambda: _run_on_desktop(body, screen_size, desktops))


def _run_on_desktop(body, screen_size, desktops):
    desktop = desktop_name()
    if desktop not in desktops:
        raise Failure(f"this test does not run under {desktop}")
    print(f"desktop: {desktop}")
    if desktop == "weston":
        with WestonScreen() as ws:
            try:
                body(ws)
            except Failure:
                ws.shot().save_png(_failure_path("weston"))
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
