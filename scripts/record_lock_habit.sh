#!/usr/bin/env bash
# Records what a screen locker or a window manager does around the game's window, and writes it as
# a row of the lock rule's table (tests/platform/lock_rule_test.cpp). Run it on the desktop where
# the game runs, beside the game's window (it finds the window by its class), then carry out the
# habit within the seconds given: take the locker, drag the title bar, hold Alt+Tab. Every 250 ms,
# as the game looks, the recorder (tools/lockrecorder) notes the focus events the game's window got,
# the windows above it, its focus, whether the player touched anything and X's saver; the row it
# writes to standard output has a step wherever one of them changed, with the rule's answers there:
# in front, away or locked. Check those answers against what was seen before the row goes into the
# table: where the rule answers wrongly, the row is the failing case of the mend.
# Usage: scripts/record_lock_habit.sh WHAT SECONDS [--window ID] [--no-manager]
#   WHAT          the row's words: the manager or locker and the habit ("xfwm4: Alt+Tab held 4 s")
#   SECONDS       how long to record
#   --window ID   the game's X window, where the class would find another
#   --no-manager  no window manager runs (the shown window is the one in front)
# BUILD_DIR (build) is where the recorder was built, as the game is (scripts/setup.sh).
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
what=$1 seconds=$2
shift 2
window="" flags=()
while (($#)); do
    case $1 in
    --window) window=$2; shift 2 ;;
    --no-manager) flags+=(--no-manager); shift ;;
    *) echo "record_lock_habit.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
recorder=${BUILD_DIR:-$(dirname "$0")/../build}/bin/lock_recorder
[ -x "$recorder" ] || { echo "record_lock_habit.sh: no recorder at $recorder: build the game first" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "record_lock_habit.sh: no DISPLAY: run it on the game's desktop" >&2; exit 1; }
if [ -z "$window" ]; then
    command -v xdotool > /dev/null || { echo "record_lock_habit.sh: xdotool is missing (Debian package xdotool), or give --window" >&2; exit 1; }
    window=$(xdotool search --class com.brindlecove.Sleetwhistle 2> /dev/null | head -n 1 || true)
    [ -n "$window" ] || { echo "record_lock_habit.sh: no game window on $DISPLAY" >&2; exit 1; }
fi
exec "$recorder" --window "$window" --seconds "$seconds" --what "$what" "${flags[@]}"
