#!/usr/bin/python3
"""A game played for real: a puzzle opened through the open dialog appears in a window cut to its
circles; Start scrambles it; a turn with each mouse button changes the picture around the selected
circle only, and the two directions undo each other; holding Show brings back the initial picture
and letting go brings back the game. Where two circles overlap, the one drawn last shows on top, so
after a turn the overlaps may look different: the comparisons of whole pictures leave them out."""

import os
import sys

from kye2e.checks import check, wait_for
from kye2e.desktops import BACKGROUND
from kye2e.game import Game, circle_cells, game_dir
from kye2e.inputs import press, release
from kye2e.player import NORMAL, Player, inside, overlap
from kye2e.runner import run_test
from kye2e.xserver import SCREEN_SIZE, window_geometry

PUZZLE = "08-Twins-Rainbow.KYP"


def body(screen):
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", PUZZLE))
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        check(window_geometry(player.main) == (0, 0) + SCREEN_SIZE,
              f"the main window is at {window_geometry(player.main)}, not maximized on the screen")

        # Open: the circles appear and the window's outline follows them.
        player.cells = cells
        before = player.grab(player.picture_box())
        initial = player.open_puzzle(PUZZLE, cells)
        check(initial != before, "the picture did not change when the puzzle was opened")
        px, py, pw, ph = player.picture_box()
        for spot in ((px + pw + 20, py + 20), (SCREEN_SIZE[0] - 5, SCREEN_SIZE[1] - 5)):
            check(screen.x.grab(*spot, 1, 1).pixel(0, 0) == BACKGROUND,
                  f"the maximized window is not cut away at {spot}")
        player.wait_band("start", NORMAL)

        # Start: the scramble ends with Start disabled, Show enabled and another picture.
        tangled = player.start()
        check(tangled != initial, "Start left the picture in its initial order")

        # Turns: right then left on circle 1 (the second undoes the first), left on circle 2.
        cell_of = {}
        for c in (1, 2):
            x, y, w, h = player.cell_box(c)
            cell_of[c] = (x - px, y - py, w, h)
        player.select(1)
        start, after_right = player.turn("right")
        count, box = start.differences(after_right)
        check(inside(box, cell_of[1]), f"a right turn of circle 1 changed {box}, outside its cell {cell_of[1]}")
        _, after_left = player.turn("left")
        # Back in place, circle 1 is now drawn over circle 2 where the two overlap; everywhere else
        # the picture is the one before the right turn.
        count, box = start.differences(after_left)
        check(count == 0 or inside(box, overlap(cell_of[1], cell_of[2])),
              f"a left turn did not undo the right turn of circle 1: {count} pixels differ in {box}")
        player.select(2)
        start, after = player.turn("left")
        count, box = start.differences(after)
        check(inside(box, cell_of[2]), f"a left turn of circle 2 changed {box}, outside its cell {cell_of[2]}")

        # Show: the initial picture while the left button is held on it.
        player.point_at("show")
        press("left")
        try:
            wait_for("the initial picture while Show is held",
                     lambda: player.grab(player.picture_box()) == initial, timeout=5)
        finally:
            release("left")
        player.move_away()
        wait_for("the game's picture again after Show", lambda: player.grab(player.picture_box()) != initial, timeout=5)
        # Redrawn whole, the circles overlap in their own order again, which the turns had changed.
        count, box = after.differences(player.settled(player.picture_box()))
        check(count == 0 or inside(box, overlap(cell_of[1], cell_of[2])),
              f"letting go of Show did not bring back the game: {count} pixels differ in {box}")


if __name__ == "__main__":
    sys.exit(run_test(body))
