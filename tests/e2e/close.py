#!/usr/bin/python3
"""The program writes no file anywhere while it is played, and closes cleanly through its close
button with exit status 0. Every file-system call of the game and of any process it starts is
traced (strace), and the game runs with a fresh, empty home folder, as for a new user."""

import os
import re
import sys
import tempfile

from kye2e.checks import check
from kye2e.game import Game, circle_cells, game_dir
from kye2e.player import NORMAL, Player
from kye2e.runner import run_test

PUZZLE = "05-Triangle-Primaries.KYP"
TRACED = "open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir," \
         "link,linkat,symlink,symlinkat,truncate"
WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
CALL = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+)')
NOT_FILES = ("/dev/", "/proc/", "/sys/")


def writes(trace_folder):
    """The calls in the traces that changed the file system (or opened a file to write it)."""
    found = []
    for name in sorted(os.listdir(trace_folder)):
        with open(os.path.join(trace_folder, name), errors="replace") as f:
            for line in f:
                m = CALL.match(line)
                if not m or int(m.group(3)) < 0:
                    continue
                call, args = m.group(1), m.group(2)
                paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
                if paths and all(p.startswith(NOT_FILES) for p in paths):
                    continue
                if call.startswith("open") and not WRITE_FLAGS.search(args):
                    continue
                found.append(line.strip())
    return found


def body(screen):
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", PUZZLE))
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as traces:
        env = {"HOME": home, "XDG_CONFIG_HOME": "", "XDG_CACHE_HOME": "", "XDG_DATA_HOME": "",
               "XDG_STATE_HOME": ""}
        strace = ["strace", "-f", "-ff", "-qq", "-o", os.path.join(traces, "trace"), "-e", f"trace={TRACED}"]
        with Game(wrapper=strace, env=env) as game:
            player = Player(game, screen.x, timeout=60)
            player.move_away()
            player.open_puzzle(PUZZLE, cells)
            player.wait_band("skin", NORMAL)
            player.start()
            player.select(3)
            player.turn("right")
            player.click_button("skin")
            player.settled(player.picture_box())
            player.close_about(player.open_about())
            player.close()
            status = game.wait_exit(timeout=20)
            check(status == 0, f"the game ended with exit status {status}")
            check(not game.windows(visible=False), "the game's windows outlived it")
        found = writes(traces)
        check(not found, "the game wrote to the file system:\n  " + "\n  ".join(found[:20]))
        check(not os.listdir(home), f"the game left files in its home folder: {os.listdir(home)}")


if __name__ == "__main__":
    sys.exit(run_test(body))
