#!/usr/bin/python3
"""Help when stuck, in the real window: after Start, H rings the circle of the next turn of the
solver's plan and Return turns that circle; Shift+H lets the game play its plan to the end, which
brings the congratulation window and, after it, the solved colours back on the screen."""

import os
import sys

from kye2e.checks import check
from kye2e.game import Game, circle_cells, game_dir
from kye2e.inputs import key
from kye2e.player import NORMAL, Player, inside
from kye2e.runner import run_test

PUZZLE = "01-Twins-Easy.KYP"


def body(screen):
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", PUZZLE))
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        initial = player.open_puzzle(PUZZLE, cells, by_keys=True)
        box = player.picture_box()
        tangled = player.start_by_keys()

        # H: a ring with its arrows around one circle, and nothing turns.
        hinted = player.press_and_settle("h", tangled, "the hint's ring", timeout=30)
        _, ring = tangled.differences(hinted)
        circle = next((c for c in (1, 2) if inside(ring, player.picture_cell_box(c))), None)
        check(circle is not None, f"the hint changed {ring}, which is no circle's cell")

        # Return turns the ringed circle, as the plan says, and nothing else.
        turned = player.press_and_settle("Return", hinted, "the hinted turn")
        _, changed = hinted.differences(turned)
        check(inside(changed, player.picture_cell_box(circle)), f"Return changed {changed}, outside the ringed circle {circle}")

        # Shift+H: the game plays home; the congratulation window comes and goes, and the solved
        # colours are on the screen again.
        known = set(game.windows())
        key("shift+h")
        message = player.new_window(known, "the congratulation window after Shift+H", timeout=60)
        player.wait_gone(message, "the end of the success animation", timeout=30)
        player.wait_band("start", NORMAL)
        count, where = initial.differences(player.settled(box))
        check(count == 0, f"the game's play did not bring back the solved colours: {count} pixels differ in {where}")


if __name__ == "__main__":
    sys.exit(run_test(body))
