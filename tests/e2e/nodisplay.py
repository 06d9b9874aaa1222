#!/usr/bin/python3
"""Without a usable X display the game says so in one line and ends with status 1 at once: with
DISPLAY unset, and with a display number that no X server serves. No window, no other output."""

import os
import subprocess
import sys
import time

from kye2e.checks import Failure, check
from kye2e.game import game_dir
from kye2e.runner import run_checks

NEEDS_X = "the game needs an X server, which Wayland sessions provide through XWayland"


def unserved_display():
    for n in range(300, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise Failure("no unused display number")


def run_without_display(display):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    if display is not None:
        env["DISPLAY"] = display
    started = time.monotonic()
    try:
        result = subprocess.run([os.path.join(game_dir(), "kelyorvin")], env=env, cwd=game_dir(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure(f"with DISPLAY={display!r} the game still ran after 10 s")
    took = time.monotonic() - started
    lines = result.stderr.splitlines()
    check(result.returncode == 1, f"with DISPLAY={display!r} the exit status is {result.returncode}")
    check(len(lines) == 1 and NEEDS_X in lines[0], f"with DISPLAY={display!r} stderr says {result.stderr!r}")
    named = f'"{display}"' if display else "DISPLAY is empty"
    check(named in lines[0], f"the line does not name the display tried: {lines[0]!r}")
    check(result.stdout == "", f"the game wrote to stdout: {result.stdout!r}")
    check(took < 3, f"the game took {took:.1f} s to give up")
    print(f"DISPLAY={display!r}: {lines[0]} ({took:.2f} s)")


def main():
    def checks():
        run_without_display(None)
        run_without_display(unserved_display())
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
