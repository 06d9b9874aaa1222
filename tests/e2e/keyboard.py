#!/usr/bin/python3
"""A game played by the keyboard alone: Ctrl+O opens a puzzle through the open dialog, Ctrl+N
starts it, a number key selects a circle and shows a ring around it, the arrow keys turn it,
Backspace takes the turn back and Ctrl+Y plays it again, Ctrl+R restarts from the scramble, and the
counter beside the button row changes with the turns. The colours are read back from the screen each
time. A second game, on a puzzle that every turn solves, is won from the keyboard."""

import os
import sys
import tempfile

from kye2e.checks import check
from kye2e.game import Game, circle_cells, game_copy, game_dir, solved_puzzle
from kye2e.inputs import key
from kye2e.layout import COUNTER_PANEL
from kye2e.player import DISABLED, NORMAL, Player, inside, overlap
from kye2e.runner import run_test

PUZZLE = "08-Twins-Rainbow.KYP"
WON = "01-Twins-Easy.KYP"
WHITE = (255, 255, 255)
# The counter panel beside the button row, in window coordinates (client 322, 56, 150 x 25), and its
# left part, where the turns show (the time shows on the right).
TURNS = (326, 60, 90, 25)


def keyboard_game(screen):
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", PUZZLE))
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        initial = player.open_puzzle(PUZZLE, cells, by_keys=True)
        panel_empty = player.grab(COUNTER_PANEL)
        tangled = player.start_by_keys()
        check(tangled != initial, "Ctrl+N left the picture in its initial order")
        check(player.grab(COUNTER_PANEL) != panel_empty, "the counter did not appear beside the button row at Start")
        turns_start = player.grab(TURNS)

        local1 = player.picture_cell_box(1)
        local2 = player.picture_cell_box(2)

        # "1" selects circle 1: a ring appears around it and nowhere else.
        selected = player.press_and_settle("1", tangled, "a ring around circle 1")
        count, box = tangled.differences(selected)
        check(inside(box, local1), f"the ring of circle 1 changed {box}, outside its cell {local1}")
        check(selected.count(WHITE) > tangled.count(WHITE), "the ring of circle 1 has no light pixels")

        # Right turns it clockwise; Backspace takes the turn back; Ctrl+Y plays it again.
        turned = player.press_and_settle("Right", selected, "a turn by the right arrow")
        count, box = selected.differences(turned)
        check(inside(box, local1), f"the right arrow changed {box}, outside the cell of circle 1 {local1}")
        check(player.grab(TURNS) != turns_start, "the counter did not change with the turn")
        undone = player.press_and_settle("BackSpace", turned, "the undo of the turn")
        count, box = selected.differences(undone)
        check(count == 0 or inside(box, overlap(local1, local2)),
              f"Backspace did not bring back the colours before the turn: {count} pixels differ in {box}")
        check(player.grab(TURNS) == turns_start, "the counter did not go back to 0 turns with the undo")
        redone = player.press_and_settle("ctrl+y", undone, "the redo of the turn")
        count, box = turned.differences(redone)
        check(count == 0 or inside(box, overlap(local1, local2)),
              f"Ctrl+Y did not play the turn again: {count} pixels differ in {box}")

        # "." turns it again; Ctrl+R puts back the colours the scramble left, ring and all.
        again = player.press_and_settle("period", redone, "a turn by the full stop")
        player.press_and_settle("ctrl+r", again, "the restart")
        check(player.settled(player.picture_box()) == selected,
              "Ctrl+R did not put back the picture the scramble left")
        # Escape takes the ring away.
        player.press_and_settle("Escape", selected, "the ring to go")
        check(player.settled(player.picture_box()) == tangled, "Escape left something of the ring")


def won_by_keys(screen):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(game_dir(), "Puzzles", WON)
        game_copy(folder, {"Solved.KYP": lambda target: solved_puzzle(source, target)})
        cells = circle_cells(source)
        with Game(folder) as game:
            player = Player(game, screen.x)
            player.move_away()
            player.open_puzzle("Solved.KYP", cells, by_keys=True)
            player.start_by_keys()
            known = set(game.windows())
            key("Tab")
            key("period")
            message = player.new_window(known, "the congratulation window after a turn by the keyboard")
            player.wait_gone(message, "the end of the success animation", timeout=30)
            player.wait_band("start", NORMAL)
            player.wait_band("show", DISABLED)


def body(screen):
    keyboard_game(screen)
    won_by_keys(screen)


if __name__ == "__main__":
    sys.exit(run_test(body))
