#!/usr/bin/python3
"""The open dialog by the mouse alone: over its list, the wheel (the X server's buttons 4 and 5)
scrolls the bundled puzzles until the last one shows, and a double click on it opens it: the same
puzzle, in the same picture, as the one opened by typing its name. A click right after counts, even
though the double click's button was let go off the game's windows."""

import os
import sys

from kye2e.checks import Failure, check, settled, wait_for
from kye2e.game import Game, circle_cells, game_dir
from kye2e.inputs import move, xdotool
from kye2e.player import Player
from kye2e.runner import run_test
from kye2e.xserver import window_geometry

# The list in the dialog's client area: 8 pixels in from the sides, from 38 pixels below the top to
# 74 above the bottom, with its scroll bar on the right; the point to press is left of the bar.
LIST_LEFT, LIST_TOP, LIST_BELOW = 8, 38, 74
PRESS_X = 40
STEP = 3  # pixels between tries, upwards from the bottom of the list


def puzzles():
    folder = os.path.join(game_dir(), "Puzzles")
    return sorted(name for name in os.listdir(folder) if name.upper().endswith(".KYP"))


def list_box(dialog):
    dx, dy, dw, dh = window_geometry(dialog)
    return dx + LIST_LEFT, dy + LIST_TOP, dw - 2 * LIST_LEFT, dh - LIST_TOP - LIST_BELOW


def open_dialog(player):
    known = set(player.game.windows())
    player.click_button("open")
    return player.new_window(known, "the open dialog")


def lowest_entry(x, box):
    """Presses on the list from its bottom upwards until a press selects an entry (the list's
    picture changes); the lowest entry shown is the one selected then. Returns where it pressed."""
    left, top, width, height = box
    for y in range(top + height - 4, top, -STEP):
        before = x.grab(*box)
        move(left + PRESS_X, y)
        xdotool("click", 1)
        if settled(lambda: x.grab(*box), "the list after a press") != before:
            return y
    raise Failure("no press on the list selected an entry")


def body(screen):
    last = puzzles()[-1]
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", last))
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        typed = player.open_puzzle(last, cells)

        dialog = open_dialog(player)
        box = list_box(dialog)
        shown = settled(lambda: screen.x.grab(*box), "the list of puzzles")
        # The wheel turned towards the user, more notches than the list needs, over the list.
        move(box[0] + PRESS_X, box[1] + box[3] // 2)
        xdotool("click", "--repeat", 40, "--delay", 15, 5)
        scrolled = settled(lambda: screen.x.grab(*box), "the list after the wheel")
        check(scrolled != shown, "the wheel did not move the list")
        y = lowest_entry(screen.x, box)
        move(box[0] + PRESS_X, y)
        # The double click's second press closes the dialog, and the button is let go off every window
        # of the game, where the game hears no release: the next click (on Open, below) still counts.
        xdotool("click", 1)
        xdotool("mousedown", 1)
        player.wait_gone(dialog, "the open dialog to close on the double click")
        player.move_away()
        xdotool("mouseup", 1)
        wheeled = player.settled(player.picture_box())
        check(wheeled == typed, f"the last entry reached by the wheel is not {last}")

        # Turned away from the user, the wheel brings the top of the list back.
        dialog = open_dialog(player)
        box = list_box(dialog)
        top = settled(lambda: screen.x.grab(*box), "the list of puzzles")
        move(box[0] + PRESS_X, box[1] + box[3] // 2)
        xdotool("click", "--repeat", 40, "--delay", 15, 5)
        wait_for("the wheel to scroll the list", lambda: screen.x.grab(*box) != top)
        xdotool("click", "--repeat", 40, "--delay", 15, 4)
        check(settled(lambda: screen.x.grab(*box), "the list after the wheel back") == top,
              "the wheel turned back did not bring the top of the list back")
        xdotool("key", "Escape")
        player.wait_gone(dialog, "the open dialog to close on Escape")


if __name__ == "__main__":
    sys.exit(run_test(body))
