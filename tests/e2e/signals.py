#!/usr/bin/python3
"""SIGINT, SIGTERM and SIGHUP end the game at once with exit status 0, whatever it is doing: waiting
for the player, scrambling, turning a circle, celebrating a win. Each signal is sent at each of these
moments to a game of its own, and the game must be gone, windows and all, within a few seconds."""

import os
import signal
import sys
import tempfile

from kye2e.checks import check, wait_for
from kye2e.game import Game, circle_cells, game_copy, game_dir, solved_puzzle
from kye2e.inputs import click
from kye2e.player import Player
from kye2e.runner import run_test

SOURCE = "01-Twins-Easy.KYP"
SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def waiting(player):
    """The player has the puzzle open and does nothing."""
    player.open_puzzle("Plain.KYP")


def scrambling(player):
    """Start was pressed and the scramble has begun to change the picture."""
    player.open_puzzle("Plain.KYP")
    box = player.picture_box()
    before = player.grab(box)
    player.click_button("start")
    wait_for("the scramble to change the picture", lambda: player.grab(box) != before, timeout=10)


def turning(player):
    """A circle has begun to turn."""
    player.open_puzzle("Plain.KYP")
    player.start()
    player.select(1)
    box = player.picture_box()
    before = player.grab(box)
    click()
    wait_for("the turn to change the picture", lambda: player.grab(box) != before, timeout=10)


def celebrating(player):
    """The winning turn has been made and the congratulation window shows."""
    player.open_puzzle("Solved.KYP")
    player.start()
    known = set(player.game.windows())
    player.select(1)
    click("right")
    player.new_window(known, "the congratulation window")


def body(screen):
    source = os.path.join(game_dir(), "Puzzles", SOURCE)
    cells = circle_cells(source)
    with tempfile.TemporaryDirectory() as folder:
        game_copy(folder, {"Plain.KYP": source, "Solved.KYP": lambda target: solved_puzzle(source, target)})
        for moment in (waiting, scrambling, turning, celebrating):
            for number in SIGNALS:
                with Game(folder) as game:
                    player = Player(game, screen.x, timeout=30)
                    player.cells = cells
                    player.move_away()
                    moment(player)
                    check(game.running(), f"the game ended by itself while {moment.__name__}")
                    os.kill(game.pid, number)
                    status = game.wait_exit(timeout=5)
                    name = signal.Signals(number).name
                    check(status == 0, f"{name} while {moment.__name__}: exit status {status}\n" + game.output())
                    check(not game.windows(visible=False), f"{name} while {moment.__name__}: windows outlived the game")
                    print(f"{name} while {moment.__name__}: ended with status 0")


if __name__ == "__main__":
    sys.exit(run_test(body))
