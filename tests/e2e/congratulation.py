#!/usr/bin/python3
"""The congratulation window is really shaped. A puzzle whose positions all hold one colour is won by
the first turn after Start; while the success animation runs, the main window is taken off the
screen, so the congratulation window stands alone over a plain screen: its pixels inside the letters
are the window's colour, those between the letters the screen's. Afterwards Start is enabled again
and Show disabled."""

import os
import sys
import tempfile

from kye2e.checks import check, settled
from kye2e.desktops import BACKGROUND
from kye2e.game import Game, circle_cells, game_copy, game_dir, solved_puzzle
from kye2e.inputs import click, xdotool
from kye2e.player import DISABLED, NORMAL, Player
from kye2e.runner import run_test
from kye2e.xserver import window_geometry

SOURCE = "01-Twins-Easy.KYP"
BUTTON_FACE = (192, 192, 192)


def runs(row, colour):
    """How many separate stretches of the colour a row of pixels has."""
    count, inside = 0, False
    for pixel in row:
        if pixel == colour and not inside:
            count += 1
        inside = pixel == colour
    return count


def check_letters(shot, origin):
    """Every pixel is the window's colour or the screen's; the window's pixels form two lines of
    letters starting at the window's left edge, 120 and 200 pixels down."""
    ox, oy = origin
    others = shot.colours() - {BUTTON_FACE, BACKGROUND}
    check(not others, f"colours other than the window's and the screen's: {sorted(others)[:5]}")
    rows = [y for y in range(shot.height) if BUTTON_FACE in shot.row(y)]
    check(rows, "no pixel of the congratulation window on the screen")
    top, bottom = rows[0], rows[-1] + 1
    columns = [x for x in range(shot.width) if any(shot.pixel(x, y) == BUTTON_FACE for y in range(top, bottom, 2))]
    left, right = columns[0], columns[-1] + 1
    check(120 <= top - oy <= 135 and 0 <= left - ox <= 15,
          f"the letters start at ({left - ox}, {top - oy}) in the window, not at its left edge 120 pixels down")
    check(260 <= bottom - oy <= 320, f"the letters end {bottom - oy} pixels down, not two lines of large text")
    filled = shot.crop(left, top, right - left, bottom - top).count(BUTTON_FACE)
    share = filled / ((right - left) * (bottom - top))
    check(0.1 < share < 0.7, f"the window covers {share:.0%} of its letters' box: not shaped like text")
    for y in (oy + 160, oy + 245):
        n = runs(shot.row(y), BUTTON_FACE)
        check(n >= 10, f"row {y} crosses {n} stretches of the window, not a line of letters")


def body(screen):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(game_dir(), "Puzzles", SOURCE)
        game_copy(folder, {"Solved.KYP": lambda target: solved_puzzle(source, target)})
        cells = circle_cells(source)
        with Game(folder) as game:
            player = Player(game, screen.x)
            player.move_away()
            player.open_puzzle("Solved.KYP", cells)
            player.start()
            known = set(game.windows())
            player.select(1)
            click("right")
            message = player.new_window(known, "the congratulation window")
            check(window_geometry(message) == window_geometry(player.main),
                  f"the congratulation window is at {window_geometry(message)}, not over the main window")
            xdotool("windowunmap", player.main)
            try:
                shot = settled(screen.x.grab, "the screen", quiet=0.2, timeout=3)
                check_letters(shot, window_geometry(message)[:2])
            finally:
                xdotool("windowmap", player.main)
            player.wait_gone(message, "the end of the success animation", timeout=30)
            player.wait_band("start", NORMAL)
            player.wait_band("show", DISABLED)


if __name__ == "__main__":
    sys.exit(run_test(body))
