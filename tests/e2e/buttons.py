#!/usr/bin/python3
"""The button row reacts to the real pointer: each button shows the band of Images/Button.bmp that
its state asks for, compared pixel for pixel with the bitmap."""

import sys

from kye2e.checks import check
from kye2e.game import Game
from kye2e.inputs import press, release
from kye2e.player import DISABLED, HOT, NORMAL, PRESSED, Player
from kye2e.runner import run_test
from kye2e.xserver import window_geometry

ABOUT_SIZE = (580, 456)


def body(screen):
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        for name, band in (("open", NORMAL), ("start", DISABLED), ("show", DISABLED), ("skin", DISABLED),
                           ("help", NORMAL)):
            player.wait_band(name, band)

        # Hovering: the hot band, and back to normal when the pointer leaves.
        player.point_at("open")
        player.wait_band("open", HOT)
        # A disabled button under the pointer keeps its disabled band. The same move takes the
        # pointer off Open, so once Open is normal again the move has reached Start too.
        player.point_at("start")
        player.wait_band("open", NORMAL)
        check(player.band("start") == DISABLED, f"a disabled button under the pointer shows band {player.band('start')}")

        # Pressing: the pressed band while the pointer stays on the button, the normal band while a
        # held press has left it, pressed again when it comes back.
        player.point_at("open")
        player.wait_band("open", HOT)
        press("left")
        player.wait_band("open", PRESSED)
        player.move_away()
        player.wait_band("open", NORMAL)
        player.point_at("open")
        player.wait_band("open", PRESSED)
        player.move_away()
        release("left")
        player.wait_band("open", NORMAL)

        # A right press does not press a button: with the right button held, the button under the
        # pointer shows the hot band.
        player.point_at("help")
        player.wait_band("help", HOT)
        press("right")
        player.point_at("open")
        player.wait_band("open", HOT)
        player.point_at("help")
        player.wait_band("help", HOT)
        release("right")

        # The press released off Open was no click: the next click, on Help, opens the About window
        # rather than meeting an open dialog first.
        known = set(game.windows())
        player.click_button("help")
        window = player.new_window(known, "the About window")
        check(window_geometry(window)[2:] == ABOUT_SIZE,
              f"the window after Help is {window_geometry(window)[2:]}, not the About window")


if __name__ == "__main__":
    sys.exit(run_test(body, desktops=("none", "openbox", "metacity")))
