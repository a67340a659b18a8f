#!/usr/bin/env bash
# Runs a program that opens a real SDL window under a virtual X server.
#
#   xvfb-smoke.sh [--wm] PROGRAM [ARGS...]
#
# --wm: under a window manager (openbox), which frames and places windows
# and carries out full-screen requests as a desktop does.  Exit 77
# (skipped) when xvfb-run, or with --wm openbox, is not installed.
set -u

# Inside openbox: its start-up command runs the program, keeps what it
# printed and its status for the outside, and ends the window manager.
if [ "${1:-}" = "--inside-wm" ]; then
  out=$2 err=$3 rcfile=$4
  shift 4
  "$@" >"$out" 2>"$err"
  echo $? >"$rcfile"
  openbox --exit
  exit 0
fi

wm=0
if [ "${1:-}" = "--wm" ]; then
  wm=1
  shift
fi
prog=${1:?usage: xvfb-smoke.sh [--wm] PROGRAM [ARGS...]}
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipped"
  exit 77
fi
if [ "$wm" = 1 ] && ! command -v openbox >/dev/null 2>&1; then
  echo "openbox not installed: skipped"
  exit 77
fi
# Our own X server, not whatever display or driver the caller had.
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The X and GL client libraries keep a few allocations until exit; our own
# leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
server=(-a -s "-screen 0 1024x768x24 -nolisten tcp")
if [ "$wm" = 0 ]; then
  exec xvfb-run "${server[@]}" "$prog" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-wm.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
# The program starts once the window manager runs (its start-up command),
# so the window is managed from its first moment.
cmd=$(printf '%q ' "$0" --inside-wm "$work/out" "$work/err" "$work/rc" "$prog" "$@")
xvfb-run "${server[@]}" openbox --startup "$cmd" >/dev/null 2>&1
cat "$work/out" 2>/dev/null
cat "$work/err" >&2 2>/dev/null
rc=$(cat "$work/rc" 2>/dev/null)
exit "${rc:-1}"
