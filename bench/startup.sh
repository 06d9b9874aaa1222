#!/usr/bin/env bash
# Start-up time of the game: from starting the program to the first painted frame of its main window,
# against the platform layer's smallest window program, both on a private virtual X server in the
# same run. Prints both medians and their ratio. It drives the game with the end-to-end tests'
# package (tests/e2e/kye2e) on Debian's python3, for which python3-xlib and python3-pil are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
PYTHONPATH="$PWD/tests/e2e${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1 \
  exec /usr/bin/python3 bench/startup/startup.py "$@"
