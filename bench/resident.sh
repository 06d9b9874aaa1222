#!/usr/bin/env bash
# Resident size of the real game with each bundled puzzle open, against the platform layer's smallest
# window program, on a private virtual X server; the game is driven by the end-to-end tests' package
# (tests/e2e/kye2e) on Debian's python3, as the start-up benchmark does.
set -euo pipefail
cd "$(dirname "$0")/.."
PYTHONPATH="$PWD/tests/e2e${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1 \
  exec /usr/bin/python3 bench/resident/resident.py "$@"
