#!/usr/bin/python3
"""The main window shows its outline on every desktop (KY_DESKTOP: none, openbox, metacity, or
weston with XWayland, whose compositor ignores X11 shapes): inside the outline the game, outside it
but inside the window's screen-sized rectangle the desktop as it was before the game started. Under
weston the game also runs with WAYLAND_DISPLAY set, and still takes X11."""

import os
import sys

from kye2e.checks import check, settled, wait_for
from kye2e.game import Game
from kye2e.layout import CAPTION_STRIP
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
        origin = window_geometry(main)[:2]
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


if __name__ == "__main__":
    sys.exit(run_test(body, desktops=("none", "openbox", "metacity", "weston")))
