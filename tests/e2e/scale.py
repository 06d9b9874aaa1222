#!/usr/bin/python3
"""The game on a dense screen: with KELYORVIN_SCALE=2 on a screen of 2048 x 1536, the idle game looks
exactly like the game at 1x enlarged 2x, pixel for pixel, outline included (the root shows outside
it); a click on Help at the doubled place opens the About window at the doubled size, and that looks
like the 1x About window enlarged too."""

import os
import sys

from kye2e.checks import check, settled
from kye2e.desktops import BACKGROUND
from kye2e.game import Game
from kye2e.inputs import click, move
from kye2e.layout import IDLE_PICTURE
from kye2e.player import Player, button_centre
from kye2e.runner import run_test
from kye2e.xserver import window_geometry

DENSE_SCREEN = (2048, 1536)
AWAY = (DENSE_SCREEN[0] - 10, 10)  # off both windows' outlines: no control, no hint


def window_shot(x, window, mask=None):
    """The screen under a window's rectangle once it is still, with the idle animation's picture
    (window coordinates) painted over, so that its frame does not matter."""
    left, top, width, height = window_geometry(window)

    def grab():
        shot = x.grab(left, top, width, height)
        return shot.masked(mask) if mask else shot
    return settled(grab, f"window {window}")


def look(x, scale):
    """The main window's and the About window's pictures, and the About window's size, at a scale."""
    with Game(env={"KELYORVIN_SCALE": str(scale)}) as game:
        player = Player(game, x)
        move(*AWAY)
        mask = tuple(v * scale for v in IDLE_PICTURE)
        main = window_shot(x, player.main, mask)

        known = set(game.windows())
        left, top = player.origin()
        cx, cy = button_centre("help")
        move(left + cx * scale, top + cy * scale)
        click()
        move(*AWAY)
        about = player.new_window(known, "the About window")
        return main, window_shot(x, about), window_geometry(about)[2:]


def body(screen):
    main1, about1, about_size1 = look(screen.x, 1)
    main2, about2, about_size2 = look(screen.x, 2)
    if os.environ.get("KY_SCALE_SHOTS"):
        main1.save_png(os.path.join(os.environ["KY_SCALE_SHOTS"], "scale-main-1x.png"))
        main2.save_png(os.path.join(os.environ["KY_SCALE_SHOTS"], "scale-main-2x.png"))
        about2.save_png(os.path.join(os.environ["KY_SCALE_SHOTS"], "scale-about-2x.png"))

    # The main window is maximized: at 1x it fills the whole screen, at 2x the quarter of it that the
    # game sees. What it shows is the same within that quarter.
    check((main1.width, main1.height) == DENSE_SCREEN and (main2.width, main2.height) == DENSE_SCREEN,
          f"the main window is {main1.width} x {main1.height} at 1x and {main2.width} x {main2.height} at 2x, "
          "not maximized")
    main1 = main1.crop(0, 0, main1.width // 2, main1.height // 2)
    outside = main1.count(BACKGROUND)
    check(outside > 0, "the root does not show around the main window's outline at 1x")
    check(main2.count(BACKGROUND) == 4 * outside,
          f"{main2.count(BACKGROUND)} root pixels show around the outline at 2x, not 4 x {outside}")
    count, box = main2.differences(main1.enlarged(2))
    check(count == 0, f"the main window at 2x differs from the 1x one enlarged in {count} pixels within {box}")

    check(about_size2 == (2 * about_size1[0], 2 * about_size1[1]),
          f"the About window is {about_size2} at 2x and {about_size1} at 1x")
    count, box = about2.differences(about1.enlarged(2))
    check(count == 0, f"the About window at 2x differs from the 1x one enlarged in {count} pixels within {box}")


if __name__ == "__main__":
    sys.exit(run_test(body, DENSE_SCREEN))
