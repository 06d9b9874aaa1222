#!/usr/bin/env bash
# Start-up time of the game: from starting the program to the first painted frame of its main window,
# against the platform layer's smallest window program, both on a private virtual X server in the
# same run. Prints both medians and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 bench/startup/startup.py "$@"
