#!/usr/bin/env bash
# Builds the game, writes the sample game and starts it.  Extra arguments go
# to parkgame (e.g. --headless --frames 200 --screenshot shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release -DPARKGAME_TESTS=OFF >/dev/null
cmake --build --preset release
exec build/release/app/parkgame --dir build/release/sample-game "$@"
