#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build; builds the tree with
# clang; runs the sound tests under ThreadSanitizer.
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

# A second compiler sees other faults: the whole tree is built with clang
# and warnings as errors too (its tests are the ones above; not run again).
echo "=== clang build"
cmake --preset clang -DPARKGAME_WERROR=ON >/dev/null
cmake --build --preset clang -j "$jobs"

# The sound library and the mixer run a thread of their own: their tests
# also run under ThreadSanitizer.
echo "=== tsan build (sound and mixer tests)"
cmake --preset tsan -DPARKGAME_WERROR=ON >/dev/null
cmake --build --preset tsan -j "$jobs" --target sample_game test_snd test_snd_thread test_mixer
echo "=== tsan tests"
ctest --preset tsan -j "$jobs" --timeout 300 -R '^(Snd|Mixer)'
