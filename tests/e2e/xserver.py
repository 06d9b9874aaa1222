#!/usr/bin/python3
"""When the X server goes away under it, the game ends promptly with exit status 1 and one line on
standard error: no hang, no busy loop, no core dump (a process that dumps core has no exit status).
The server is killed once while the game waits for the player and once in the middle of the
scramble, each time a private server of its own."""

import os
import sys
import time

from kye2e.checks import check, wait_for
from kye2e.game import Game, circle_cells, game_dir
from kye2e.player import Player
from kye2e.processes import exit_on_signals
from kye2e.runner import run_checks
from kye2e.xserver import VirtualScreen

PUZZLE = "01-Twins-Easy.KYP"
LINE = "Kel Yorvin: the connection to the X server was lost"


def lose_server(scrambling):
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", PUZZLE))
    with VirtualScreen() as vs:
        with Game() as game:
            player = Player(game, vs.x, timeout=30)
            player.move_away()
            player.open_puzzle(PUZZLE, cells)
            if scrambling:
                box = player.picture_box()
                before = player.grab(box)
                player.click_button("start")
                wait_for("the scramble to change the picture", lambda: player.grab(box) != before, timeout=10)
            vs.process.kill()
            vs.process.wait()
            started = time.monotonic()
            status = game.wait_exit(timeout=5)
            took = time.monotonic() - started
            output = game.output()
            check(status == 1, f"the game ended with status {status} after the server went away\n{output}")
            lines = [line for line in output.splitlines()[1:] if line.strip()]
            check(lines == [LINE], f"the game's output was not the one line {LINE!r}:\n{output}")
            check(took < 5, f"the game took {took:.1f} s to end")
            print(f"server lost {'in the scramble' if scrambling else 'while waiting'}: status 1 after {took:.2f} s")


def main():
    exit_on_signals()

    def checks():
        for scrambling in (False, True):
            lose_server(scrambling)
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
