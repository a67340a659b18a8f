#!/usr/bin/env bash
# Runs the game in a real SDL window under a virtual X server for some
# frames and checks that it quit normally, wrote the frame and saved the
# window settings.  Exit 77 (skipped) when xvfb-run is not installed.
set -u
exe=${1:?usage: xvfb_run.sh PARKGAME GAME_FOLDER}
game=${2:?usage: xvfb_run.sh PARKGAME GAME_FOLDER}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipped"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/parkgame-xvfb.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
export PARKGAME_USER_DATA="$work/userdata"
# Our own X server, not whatever display or driver the caller had.
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The X client libraries keep a few allocations until exit; our own leaks
# are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  "$exe" --dir "$game" --frames 120 --screenshot "$work/frame.png" 2>"$work/stderr"
rc=$?
cat "$work/stderr" >&2
if [ "$rc" -ne 0 ]; then
  echo "parkgame exited with $rc" >&2
  exit 1
fi
if [ -s "$work/stderr" ]; then
  echo "parkgame wrote to stderr" >&2
  exit 1
fi
# PNG signature, then the IHDR width and height (800 x 600).
head=$(od -An -tx1 -N24 "$work/frame.png" 2>/dev/null | tr -d ' \n')
if [ "${head:0:16}" != "89504e470d0a1a0a" ]; then
  echo "no PNG frame written" >&2
  exit 1
fi
if [ "${head:32:16}" != "0000032000000258" ]; then
  echo "frame is not 800 x 600: ${head:32:16}" >&2
  exit 1
fi
# The window existed: shutdown wrote its position into the per-user game.ini.
ini=$(find "$PARKGAME_USER_DATA" -name game.ini | head -n 1)
if [ -z "$ini" ] || ! grep -qi '^x=' "$ini" || ! grep -qi '^xs=800' "$ini"; then
  echo "no window settings saved" >&2
  exit 1
fi
# Under a window manager, which frames the window: closed and opened again,
# it stands where it stood.
here=$(cd "$(dirname "$0")" && pwd)
if command -v openbox >/dev/null 2>&1; then
  corner() { tr -d '\r' <"$ini" | grep -i -E '^(x|y)=' | tr '\n' ' '; }
  first=""
  for run in 1 2 3; do
    if ! "$here/../../scripts/xvfb-smoke.sh" --wm "$exe" --dir "$game" --frames 40; then
      echo "run $run under a window manager failed" >&2
      exit 1
    fi
    now=$(corner)
    [ -n "$first" ] || first=$now
    if [ "$now" != "$first" ]; then
      echo "the window crept: $first then $now" >&2
      exit 1
    fi
  done
  echo "under a window manager the window stays at $first"
fi
echo "real window run: ok"
exit 0
