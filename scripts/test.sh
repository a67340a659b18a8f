#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in dev asan; do
  echo "=== $preset build"
  cmake --preset "$preset" -DPARKGAME_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests"
  ctest --preset "$preset" -j "$jobs" --timeout 300
done
