"""Start-up time: the game against the platform layer's smallest window program, and the game on a
dense screen (KELYORVIN_SCALE=2) against the game at 1x.

Each run starts a program on a plain screen and polls two lines of the screen, the row through the
game's button row and the middle column, until a pixel on them is no longer the background: that is
the first painted frame, since an unpainted new window still shows what lay under it. The programs take turns, so both see the same load on a noisy machine; the first run of
each warms the caches and is not counted.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

from kye2e.checks import check, wait_for
from kye2e.desktops import BACKGROUND
from kye2e.game import REPO, game_dir
from kye2e.processes import exit_on_signals, spawn, stop_process
from kye2e.xserver import SCREEN_SIZE, VirtualScreen, plain_background

LINES = ((0, 62, SCREEN_SIZE[0], 1), (SCREEN_SIZE[0] // 2, 0, 1, SCREEN_SIZE[1]))


def plain(x):
    return all(x.grab(*line).colours() == {BACKGROUND} for line in LINES)


def first_frame_ms(x, argv, cwd, env):
    process = spawn(argv, cwd=cwd, env=dict(os.environ, SDL_AUDIODRIVER="dummy", **env),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    started = time.monotonic()
    try:
        def painted():
            check(process.poll() is None, f"{argv[0]} ended before it painted")
            return not plain(x)
        wait_for(f"the first frame of {argv[0]}", painted, timeout=30, interval=0.001)
        return (time.monotonic() - started) * 1000
    finally:
        stop_process(process)
        wait_for("the screen to clear", lambda: plain(x), timeout=10)


def main():
    repo = REPO
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--game", default=os.path.join(game_dir(), "kelyorvin"))
    parser.add_argument("--bare", default=os.environ.get("KY_BARE_WINDOW")
                        or os.path.join(repo, "build", "release", "bench", "startup", "kybarewindow"))
    args = parser.parse_args()
    for program in (args.game, args.bare):
        if not os.access(program, os.X_OK):
            print(f"startup: {program} is not built; skipped")
            return 0
    exit_on_signals()
    game_argv = [os.path.abspath(args.game)]
    os.environ.pop("KELYORVIN_SCALE", None)  # the game at 1x chooses its scale as a player's would
    programs = {"game": (game_argv, {}), "bare window": ([os.path.abspath(args.bare)], {}),
                "game at 2x": (game_argv, {"KELYORVIN_SCALE": "2"})}
    times = {name: [] for name in programs}
    with VirtualScreen() as screen:
        plain_background(BACKGROUND, screen.x)
        for run in range(args.runs + 1):
            for name, (argv, env) in programs.items():
                ms = first_frame_ms(screen.x, argv, os.path.dirname(argv[0]), env)
                if run > 0:
                    times[name].append(ms)
    game, bare, scaled = (statistics.median(times[name]) for name in ("game", "bare window", "game at 2x"))
    print(f"startup/game_first_frame_ms        {game:8.1f}   (median of {args.runs})")
    print(f"startup/bare_window_first_frame_ms {bare:8.1f}   (median of {args.runs})")
    print(f"startup/ratio                      {game / bare:8.2f}   (game / bare window; target within 1.2)")
    print(f"startup/game_2x_first_frame_ms     {scaled:8.1f}   (median of {args.runs})")
    print(f"startup/scaled_ratio               {scaled / game:8.2f}   (game at 2x / game at 1x; target within 1.3)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
