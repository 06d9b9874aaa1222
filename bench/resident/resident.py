"""Resident size of the real game with each bundled puzzle open, against the platform layer's smallest
window program, both on a private virtual X server.

The game is started once and the puzzles are opened one after another through the open dialog, as a
player would; after each, once the game rests (the solver's tables built: the process spends less than
a hundredth of its time computing), its resident size is read from /proc. Also the CPU time the game
spent in all (opening every puzzle, building every table) and its peak resident size.
"""

import argparse
import os
import sys
import time

from kye2e.checks import Failure, check
from kye2e.desktops import BACKGROUND
from kye2e.game import Game, REPO, circle_cells, game_dir
from kye2e.player import Player
from kye2e.processes import exit_on_signals, spawn, stop_process
from kye2e.xserver import VirtualScreen, plain_background

LIMIT_MIB = 64


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for process {pid}")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_rest(pid, timeout=120):
    """Waits until the process has spent less than a hundredth of three quiet spells of 0.3 s."""
    deadline, calm = time.monotonic() + timeout, 0
    while calm < 3:
        check(time.monotonic() < deadline, f"process {pid} did not rest within {timeout} s")
        before = cpu_seconds(pid)
        time.sleep(0.3)
        calm = calm + 1 if cpu_seconds(pid) - before < 0.003 else 0


def bare_window_kib(program):
    process = spawn([program], cwd=os.path.dirname(program), env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    try:
        time.sleep(0.5)
        wait_rest(process.pid)
        return status_kib(process.pid, "VmRSS")
    finally:
        stop_process(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bare", default=os.environ.get("KY_BARE_WINDOW")
                        or os.path.join(REPO, "build", "release", "bench", "startup", "kybarewindow"))
    args = parser.parse_args()
    game_program = os.path.join(game_dir(), "kelyorvin")
    for program in (game_program, args.bare):
        if not os.access(program, os.X_OK):
            print(f"resident: {program} is not built; skipped")
            return 0
    exit_on_signals()
    puzzles = sorted(f for f in os.listdir(os.path.join(game_dir(), "Puzzles")) if f.endswith(".KYP"))
    with VirtualScreen() as screen:
        plain_background(BACKGROUND, screen.x)
        bare = bare_window_kib(os.path.abspath(args.bare))
        with Game() as game:
            player = Player(game, screen.x)
            player.move_away()
            pid = game.game_pid()
            wait_rest(pid)
            start = status_kib(pid, "VmRSS")
            print(f"resident/bare_window_MiB           {bare / 1024:8.1f}")
            print(f"resident/game_without_puzzle_MiB   {start / 1024:8.1f}   ({start / bare:.2f} of the bare window)")
            cpu_before = cpu_seconds(pid)
            largest = (0, "")
            for puzzle in puzzles:
                cells = circle_cells(os.path.join(game_dir(), "Puzzles", puzzle))
                try:
                    player.open_puzzle(puzzle, cells, by_keys=True)
                except Failure:  # a key lost on a busy machine: once more
                    player.open_puzzle(puzzle, cells, by_keys=True)
                wait_rest(pid)
                rss = status_kib(pid, "VmRSS")
                largest = max(largest, (rss, puzzle))
                name = os.path.splitext(puzzle)[0]
                print(f"resident/{name + '_MiB':<28}{rss / 1024:8.1f}   ({rss / bare:.2f} of the bare window, peak so far "
                      f"{status_kib(pid, 'VmHWM') / 1024:.1f}; target under {LIMIT_MIB})")
                sys.stdout.flush()
            cpu = cpu_seconds(pid) - cpu_before
            peak = status_kib(pid, "VmHWM")
    print(f"resident/largest_MiB               {largest[0] / 1024:8.1f}   ({os.path.splitext(largest[1])[0]}; "
          f"target under {LIMIT_MIB})")
    print(f"resident/peak_MiB                  {peak / 1024:8.1f}   (while any table was built; target under {LIMIT_MIB})")
    print(f"resident/opening_all_cpu_s         {cpu:8.1f}   ({len(puzzles)} puzzles, tables included; target at most 10)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
