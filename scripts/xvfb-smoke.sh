#!/usr/bin/env bash
# Runs a program that opens a real SDL window under a virtual X server.
# Exit 77 (skipped) when xvfb-run is not installed.
set -u
prog=${1:?usage: xvfb-smoke.sh PROGRAM [ARGS...]}
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipped"
  exit 77
fi
# Our own X server, not whatever display or driver the caller had.
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The X and GL client libraries keep a few allocations until exit; our own
# leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$prog" "$@"
