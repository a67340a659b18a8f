#!/usr/bin/env bash
# A first run of the game in a real window under a virtual X server, driven
# by real X input (xdotool): through the logos and the preloading screen,
# a player's name typed into the first-run dialog, the main menu, then out
# through the exit confirmation and the closing picture.  Checks the exit
# status, the player in the profile and the last frame.
#
#   xvfb_input.sh PARKGAME GAME_FOLDER [FRAME_CHECK]
#
# FRAME_CHECK, when given, compares the last frame with the closing picture
# (FRAME_CHECK SHOT.png PICTURE.jpg).  Exit 77 (skipped) when xvfb-run or
# xdotool is not installed.
set -u

# ------------------------------------------------------------------ inside
# Runs under xvfb-run with DISPLAY set; everything it needs comes through
# the environment set below.
if [ "${1:-}" = "--inside" ]; then
    work=$XI_WORK
    user=$PARKGAME_USER_DATA
    name=$XI_PLAYER
    start=$(date +%s%N)
    now_ms() { echo $((($(date +%s%N) - start) / 1000000)); }
    step() { echo "[$(now_ms) ms] $*"; }
    fail() {
        echo "FAILED after $(now_ms) ms: $*"
        if alive; then
            # A TERM closes the window as its close box would, so the game
            # still writes the frame it shows.
            kill "$game_pid"
            for _ in $(seq 100); do
                alive || break
                sleep 0.05
            done
        else
            echo "the game had already ended"
        fi
        if ! alive; then
            wait "$game_pid"
            echo "the game ended with status $?"
            rm -f "$work/pid"
        fi
        exit 1
    }
    alive() { kill -0 "$game_pid" 2>/dev/null; }
    # No X call may hang the run.
    xdo() { timeout 10 xdotool "$@"; }
    # The whole run, whatever each step allows itself.
    deadline_ms=55000
    # until_ms LIMIT_MS COMMAND...: polls COMMAND every 50 ms; 1 on time-out
    # or when the game has gone.
    until_ms() {
        local limit=$(($(now_ms) + $1))
        [ "$limit" -le "$deadline_ms" ] || limit=$deadline_ms
        shift
        while ! "$@"; do
            alive || return 1
            [ "$(now_ms)" -lt "$limit" ] || return 1
            sleep 0.05
        done
    }
    user_file() { find "$user" -name "$1" -type f 2>/dev/null | head -n 1; }
    has_file() { [ -n "$(user_file "$1")" ]; }
    file_has() {
        local f
        f=$(user_file "$1")
        [ -n "$f" ] && tr -d "\r" <"$f" | grep -qxF -- "$2"
    }
    # A point well inside a widget: its layout section's box.
    centre() {
        tr -d "\r" <"$1" | awk -v want="[$2]" '
            /^\[/ { inside = ($0 == want); next }
            inside && /^x=/ { x = substr($0, 3) }
            inside && /^y=/ { y = substr($0, 3) }
            inside && /^xs=/ { xs = substr($0, 4) }
            inside && /^ys=/ { ys = substr($0, 4) }
            END { if (x == "" || y == "") exit 1; print x + int(xs / 2), y + int(ys / 2) }
        '
    }

    "$XI_EXE" --dir "$work/game" --screenshot "$work/last.png" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    echo "$game_pid" >"$work/pid"

    # The caption is [main] name of game.ini; xdotool matches a pattern.
    caption=$(tr -d '\r' <"$work/game/game.ini" | awk -F= '/^\[/ { m = ($0 == "[main]") } m && $1 == "name" { print substr($0, 6); exit }')
    [ -n "$caption" ] || fail "game.ini has no [main] name"
    pattern="^$(printf '%s' "$caption" | sed 's/[][\.^$*+?(){}|]/\\&/g')\$"
    # The search waits for the window; meanwhile watch the game.
    timeout 20 xdotool search --sync --onlyvisible --name "$pattern" >"$work/windows" 2>&1 &
    search_pid=$!
    until_ms 21000 test -s "$work/windows"
    alive || kill "$search_pid" 2>/dev/null
    wait "$search_pid" 2>/dev/null
    wid=$(grep -m 1 -xE "[0-9]+" "$work/windows")
    [ -n "$wid" ] || fail "no window named \"$caption\""
    step "window $wid \"$caption\""
    # No window manager: give the window the keyboard ourselves.
    xdo windowfocus --sync "$wid" || fail "cannot focus the window"
    xdo mousemove --window "$wid" 400 300 || fail "cannot move the pointer"

    # The logos take no input; a click during them must not hurt.
    xdo click 1
    # The preloading screen writes the default score table, then fills its
    # bar in the same step.
    until_ms 25000 has_file scores.ini || fail "the preloading screen never wrote scores.ini"
    step "preloading"
    key_at=$(now_ms)
    xdo key space
    # The first-run name dialog clears the current player as it opens.  By
    # itself the preloading screen would wait 7 s more.
    until_ms 15000 file_has game.ini "cur_player=" || fail "no player dialog after the key"
    waited=$(($(now_ms) - key_at))
    step "name dialog, ${waited} ms after the key"
    [ "$waited" -lt 5000 ] || fail "the preloading screen ignored the key (left after ${waited} ms)"

    xdo type --delay 40 "$name"
    # Return creates the player; one pressed while the dialog still fades
    # in is lost, so press again until the profile holds the name.
    tries=0
    until file_has profile.ini "[$name]"; do
        alive || fail "the game ended in the name dialog"
        tries=$((tries + 1))
        [ "$tries" -le 20 ] || fail "Return never created the player"
        [ "$(now_ms)" -lt "$deadline_ms" ] || fail "out of time in the name dialog"
        xdo key Return
        until_ms 1000 file_has profile.ini "[$name]"
    done
    # The profile is written first; more saves follow before game.ini
    # names the player, so wait for that line itself.
    until_ms 10000 file_has game.ini "cur_player=$name" || fail "the new player is not the current one"
    step "player \"$name\" created (Return pressed $tries times)"

    # The main menu slides in; its exit button only answers once it stands.
    # Then the confirmation fades in and only takes its answer when shown.
    # A click on the exit button while the confirmation is up falls beside
    # it, and one on Yes while it is absent falls on the park, so both are
    # repeated until the closing picture, which any click ends, lets the
    # game quit.
    read -r exit_x exit_y < <(centre "$work/game/data/menu/main.ini" mm_exit) || fail "main.ini has no mm_exit"
    read -r yes_x yes_y < <(centre "$work/game/data/menu/exitconfirm.ini" mec_ok) || fail "exitconfirm.ini has no mec_ok"
    rounds=0
    while alive; do
        rounds=$((rounds + 1))
        [ "$rounds" -le 20 ] || fail "the game did not quit through the exit confirmation"
        [ "$(now_ms)" -lt "$deadline_ms" ] || fail "out of time: the game did not quit through the exit confirmation"
        xdo mousemove --window "$wid" "$exit_x" "$exit_y" click 1
        sleep 0.6
        alive || break
        xdo mousemove --window "$wid" "$yes_x" "$yes_y" click 1
        until_ms 1500 false
    done
    wait "$game_pid"
    rc=$?
    rm -f "$work/pid"
    step "game ended with $rc after $rounds rounds of exit, yes"
    echo "$rc" >"$work/rc"
    exit 0
fi

# ------------------------------------------------------------------ outside
exe=${1:?usage: xvfb_input.sh PARKGAME GAME_FOLDER [FRAME_CHECK]}
sample=${2:?usage: xvfb_input.sh PARKGAME GAME_FOLDER [FRAME_CHECK]}
check=${3:-}
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not installed: skipped"
        exit 77
    fi
done
if [ ! -f "$sample/game.ini" ] || [ ! -d "$sample/data" ]; then
    echo "no sample game at $sample" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/parkgame-xinput.XXXXXX") || exit 1
keep=0
cleanup() {
    if [ -s "$work/pid" ]; then
        kill "$(cat "$work/pid")" 2>/dev/null
    fi
    [ "$keep" -eq 1 ] || rm -rf "$work"
}
trap cleanup EXIT
# Our own game folder: the game writes its log next to game.ini, and other
# tests run on the same sample at the same time.
mkdir -p "$work/game"
ln -s "$(cd "$sample" && pwd)/data" "$work/game/data"
cp "$sample/game.ini" "$work/game/game.ini"

export XI_EXE=$exe XI_WORK=$work XI_PLAYER="Robin"
export PARKGAME_USER_DATA="$work/userdata"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The X client libraries keep a few allocations until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
timeout 75 xvfb-run -a -e "$work/xvfb.err" -s "-screen 0 1024x768x24 -nolisten tcp" "$script" --inside
inside=$?

report() {
    echo "FAILED: $*" >&2
    for f in stdout stderr; do
        if [ -s "$work/$f" ]; then
            echo "--- parkgame $f" >&2
            cat "$work/$f" >&2
        fi
    done
    if [ -s "$work/game/gerr.log" ]; then
        echo "--- gerr.log" >&2
        cat "$work/game/gerr.log" >&2
    fi
    if [ -s "$work/xvfb.err" ]; then
        echo "--- X server" >&2
        tail -n 20 "$work/xvfb.err" >&2
    fi
    # The last frame (last.png), the logs and the per-user files.
    keep=1
    echo "--- kept for a look: $work" >&2
    exit 1
}

[ "$inside" -eq 0 ] || report "the input run failed ($inside)"
rc=$(cat "$work/rc" 2>/dev/null)
[ "$rc" = "0" ] || report "parkgame exited with ${rc:-nothing}"
[ -s "$work/stderr" ] && report "parkgame wrote to stderr"

folder=$(find "$PARKGAME_USER_DATA" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -n "$folder" ] || report "no per-user folder"
# holds FILE LINE: the file has that line (ini files end lines with CR LF).
holds() { [ -f "$1" ] && tr -d "\r" <"$1" | grep -qxF -- "$2"; }
holds "$folder/profile.ini" "[$XI_PLAYER]" || report "profile.ini does not hold $XI_PLAYER"
# A new player starts with the volumes of game.ini, 1 in the sample.
for v in SoundVolume MusicVolume; do
    tr -d "\r" <"$folder/profile.ini" | grep -qE "^${XI_PLAYER}_$v=1(\.0*)?\$" || report "the new player's $v is not 1"
done
holds "$folder/game.ini" "cur_player=$XI_PLAYER" || report "game.ini does not name $XI_PLAYER"

# PNG signature, then the IHDR width and height (800 x 600).
head=$(od -An -tx1 -N24 "$work/last.png" 2>/dev/null | tr -d ' \n')
[ "${head:0:16}" = "89504e470d0a1a0a" ] || report "no PNG frame written"
[ "${head:32:16}" = "0000032000000258" ] || report "the frame is not 800 x 600: ${head:32:16}"
if [ -n "$check" ]; then
    closing=$(tr -d '\r' <"$work/game/data/logo/splash.ini" | awk -F= '/^\[/ { e = ($0 == "[endgame]") } e && $1 == "spr" { print $2; exit }')
    [ -n "$closing" ] || report "splash.ini names no closing picture"
    "$check" "$work/last.png" "$work/game/$closing" >&2 || report "the last frame is not the closing picture"
fi
echo "real window with real input: ok"
exit 0
