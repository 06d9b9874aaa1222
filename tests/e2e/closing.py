#!/usr/bin/python3
"""A close is never lost (KY_DESKTOP: none, openbox or metacity). Asked for during any animation (the
scramble, a turn, the celebration, the game's own play after Shift+H, a plan still being worked out),
by the drawn close button or by the window manager's close, it ends the game with status 0 after at
most the turn that runs; asked for at rest, at once."""

import os
import sys
import tempfile
import time

from kye2e.checks import check, wait_for
from kye2e.game import Game, circle_cells, game_copy, game_dir, solved_puzzle
from kye2e.inputs import key, wmctrl
from kye2e.player import NORMAL, Player
from kye2e.runner import run_test

PUZZLE = "08-Twins-Rainbow.KYP"  # plans of some thirty turns: the game's own play lasts
EASY = "01-Twins-Easy.KYP"
# A turn lasts 2000 / n ms; the longest any bundled puzzle has is well under this.
AFTER_THE_TURN = 5
AT_REST = 1  # a close at rest takes some hundredths of a second; the fault seen took over one


def ends_cleanly(game, within, what):
    started = time.monotonic()
    status = game.wait_exit(timeout=within + 10)
    took = time.monotonic() - started
    check(status == 0, f"{what}: exit status {status}\n{game.output()}")
    check(took <= within, f"{what}: the game took {took:.1f} s to end (at most {within} s)")
    print(f"{what}: ended in {took:.2f} s")


def close_by(screen, player, game, how):
    if how == "button":
        player.close()
    else:
        # The window manager's close (WM_DELETE_WINDOW), as its title bar, Alt+F4 or a task bar send it.
        wmctrl("-i", "-c", player.main)


def closers(screen):
    return ("button",) if screen.desktop == "none" else ("button", "manager")


def ready(game, screen, puzzle=PUZZLE, folder=None):
    player = Player(game, screen.x)
    player.move_away()
    player.open_puzzle(puzzle, circle_cells(os.path.join(folder or game_dir(), "Puzzles", puzzle)))
    return player


def picture_moves(player, what, timeout=10):
    box = player.picture_box()
    before = player.grab(box)
    wait_for(what, lambda: player.grab(box) != before, timeout=timeout, interval=0.01)


def at_rest(screen):
    for how in closers(screen):
        with Game() as game:
            player = Player(game, screen.x)
            player.move_away()
            player.wait_band("open", NORMAL)
            close_by(screen, player, game, how)
            ends_cleanly(game, AT_REST, f"a close at rest ({how})")


def during_scramble(screen):
    for how in closers(screen):
        with Game() as game:
            player = ready(game, screen)
            player.click_button("start")
            picture_moves(player, "the scramble to begin")
            close_by(screen, player, game, how)
            ends_cleanly(game, AFTER_THE_TURN, f"a close during the scramble ({how})")


def during_own_play(screen):
    """Shift+H: the game plays its plan; the close comes while it plays, and while the plan is still on
    its way."""
    for how in closers(screen):
        for moment in ("plays", "asked"):
            with Game() as game:
                player = ready(game, screen)
                player.start()
                player.focus()
                key("shift+h")
                if moment == "plays":
                    # The plan is worked out first, on a busy machine for some seconds.
                    picture_moves(player, "the game's play to begin", timeout=60)
                close_by(screen, player, game, how)
                ends_cleanly(game, AFTER_THE_TURN, f"a close while the game's play {moment} ({how})")


def during_turn_and_success(screen):
    """A turn that solves the puzzle: the close comes during the turn, or during the celebration."""
    with tempfile.TemporaryDirectory() as folder:
        game_copy(folder, {"Solved.KYP": lambda target: solved_puzzle(os.path.join(game_dir(), "Puzzles", EASY),
                                                                       target)})
        for moment in ("turn", "celebration"):
            with Game(folder) as game:
                player = ready(game, screen, "Solved.KYP", folder)
                player.start()
                player.focus()
                known = set(game.windows())
                key("Tab")
                key("period")
                if moment == "turn":
                    picture_moves(player, "the turn to begin")
                else:
                    player.new_window(known, "the congratulation window")
                close_by(screen, player, game, "button")
                ends_cleanly(game, AFTER_THE_TURN, f"a close during the {moment}")


def body(screen):
    at_rest(screen)
    during_scramble(screen)
    during_own_play(screen)
    during_turn_and_success(screen)


if __name__ == "__main__":
    sys.exit(run_test(body, desktops=("none", "openbox", "metacity")))
