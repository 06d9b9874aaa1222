#!/usr/bin/env bash
# CPU time per wall time of a window animating on a 30 ms timer, on the SDL backend under an X
# server (the one we have, or a private Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/bench/ui/ui_idle_cpu
[ -x "$program" ] || { echo "ui-idle-cpu: $program is not built"; exit 0; }
SDL_AUDIODRIVER=dummy scripts/with-xvfb "$program" --benchmark_counters_tabular=true
