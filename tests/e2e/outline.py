#!/usr/bin/python3
"""The main window shows its outline on every desktop (KY_DESKTOP: none, openbox, metacity, or
weston with XWayland, whose compositor ignores X11 shapes): inside the outline the game, outside it
but inside the window's screen-sized rectangle the desktop as it was before the game started. Under
weston the game also runs with WAYLAND_DISPLAY set, and still takes X11."""

import os
import sys

from kye2e.checks import Failure, check, settled, wait_for
from kye2e.game import Game
from kye2e.layout import CAPTION_STRIP, IDLE_PICTURE, MINIMIZE_BUTTON
from kye2e.runner import run_test
from kye2e.xserver import window_geometry, window_name, window_property

# Outside the outline, and 40 pixels clear of the window's edges, where weston draws the shadow of
# its frame (a desktop's own drawing, not the game's).
OUTSIDE = [(340, 40, 300, 50),   # right of the caption and the button row
           (260, 120, 300, 200),  # right of the idle picture
           (40, 300, 600, 150)]   # below everything


def box_of(picture, origin, box):
    left, top = origin[0] + box[0], origin[1] + box[1]
    width = min(box[2], picture.width - left)
    height = min(box[3], picture.height - top)
    return picture.crop(left, top, width, height)


def body(screen):
    before = settled(screen.shot, "the desktop", quiet=0.5, timeout=20)
    env = {"WAYLAND_DISPLAY": screen.socket} if screen.desktop == "weston" else {}
    with Game(env=env) as game:
        def main_window():
            for w in game.windows():
                if window_name(w) == "Kel Yorvin":
                    return w
            return None
        main = wait_for("the main window", main_window, timeout=30)
        wait_for("the main window to be maximized", lambda: window_geometry(main)[2] >= 900, timeout=10)
        # weston maps the window where it asked to be, then moves it into its work area.
        origin = settled(lambda: window_geometry(main), "the main window's place")[:2]
        shot = wait_for("the caption to be painted",
                        lambda: (lambda s: s if box_of(s, origin, CAPTION_STRIP) != box_of(before, origin, CAPTION_STRIP)
                                 else None)(screen.shot()), timeout=20)
        print(window_property(main, "_NET_WM_STATE"))
        shot.save_png(os.path.join(os.getcwd(), f"outline-{screen.desktop}.png"))
        for box in OUTSIDE:
            now, then = box_of(shot, origin, box), box_of(before, origin, box)
            count, where = now.differences(then)
            check(count == 0, f"outside the outline at {box} (window coordinates) {count} pixels hide the desktop "
                              f"(within {where})")
        check(game.running(), "the game ended\n" + game.output())
        if screen.desktop == "weston":
            minimize_where_no_icons_are_made(screen, game, main, origin)


def minimize_where_no_icons_are_made(screen, game, main, origin):
    """weston makes no icon of an X window: the game's minimize button leaves it in view, at its normal
    size. The game then takes the state the desktop gives it: maximized again, and drawn (the idle
    picture turns on)."""
    size = window_geometry(main)[2:]
    def maximized():
        try:
            return window_geometry(main)[2:] == size and "MAXIMIZED" in window_property(main, "_NET_WM_STATE")
        except Failure:
            return False  # for a moment, while weston's window manager answers, the window cannot be asked

    screen.x.click(origin[0] + MINIMIZE_BUTTON[0], origin[1] + MINIMIZE_BUTTON[1])
    wait_for("weston to answer the minimize", lambda: not maximized(), timeout=10, interval=0.01)
    wait_for("the main window maximized again after its minimize", maximized, timeout=5)
    check(game.running(), "the game ended after its minimize\n" + game.output())
    origin = window_geometry(main)[:2]
    idle = (0, 0, IDLE_PICTURE[2], IDLE_PICTURE[3])
    corner = (origin[0] + IDLE_PICTURE[0], origin[1] + IDLE_PICTURE[1])
    first = box_of(screen.shot(), corner, idle)
    wait_for("the idle picture to turn after the minimize",
             lambda: box_of(screen.shot(), corner, idle) != first, timeout=10)


if __name__ == "__main__":
    sys.exit(run_test(body, desktops=("none", "openbox", "metacity", "weston")))
