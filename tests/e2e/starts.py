#!/usr/bin/python3
"""The game starts every time: a hundred starts in a row, each right after the one before ended, by
its close button, by SIGTERM or by SIGKILL, and each shows its main window. A start that fails says
why in one line."""

import os
import signal
import sys

from kye2e.checks import Failure, check
from kye2e.game import Game
from kye2e.player import Player
from kye2e.runner import run_test

STARTS = int(os.environ.get("KY_STARTS", "100"))


def body(screen):
    ends = ("close", "SIGTERM", "SIGKILL")
    for start in range(1, STARTS + 1):
        how = ends[start % len(ends)]
        with Game() as game:
            try:
                game.main_window(timeout=20)
            except Failure as failure:
                raise Failure(f"start {start}, right after a {ends[(start - 1) % len(ends)]}: {failure}")
            try:
                if how == "close":
                    player = Player(game, screen.x)
                    player.close()
                    status = game.wait_exit(timeout=20)
                    check(status == 0, f"the close ended the game with status {status}")
                else:
                    os.kill(game.pid, getattr(signal, how))
                    game.wait_exit(timeout=20)
            except Failure as failure:
                raise Failure(f"start {start}, ended by {how}: {failure}\n{game.output()}")
    print(f"{STARTS} starts, each showed its window")


if __name__ == "__main__":
    sys.exit(run_test(body))
