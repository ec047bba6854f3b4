#!/usr/bin/env bash
# What the game costs while the player is away: the game's CPU (all its threads) at the title and
# in a level, in front and minimised, side by side in one run of one game. The game runs windowed
# under openbox on an Xvfb of its own (Mesa's llvmpipe, OpenAL's null output), reached and
# minimised with real pointer and key events (xdotool), as a player does: the scripted input seam
# would ignore the desktop's focus. Each place is measured in front, minimised, and in front again,
# ROUNDS times (3 by default), SECONDS each (8 by default); the figures printed are the medians,
# and the ratio minimised / in front. The target: minimised at most 0.25x in front.
# Usage: bench/away_cost.sh [path/to/bin/sleetwhistle]
# Needs openbox, xdotool and Xvfb (scripts/setup.sh --suite installs them), and bench_fixture_profile
# beside the game (PROFILE_TOOL names another).
set -euo pipefail

GAME=${1:-$(dirname "$0")/../build/bin/sleetwhistle}
GAME=$(realpath "$GAME")
[ -x "$GAME" ] || { echo "away_cost.sh: no game at $GAME" >&2; exit 1; }
for program in openbox xdotool; do
    command -v "$program" > /dev/null || { echo "away_cost.sh: $program is missing" >&2; exit 1; }
done
export ROUNDS=${ROUNDS:-3} SPAN=${SECONDS_EACH:-8}

. "$(dirname "$0")/common.sh"
bench_work
PROFILE_TOOL=${PROFILE_TOOL:-$(dirname "$GAME")/bench_fixture_profile}
[ -x "$PROFILE_TOOL" ] || { echo "away_cost.sh: build bench_fixture_profile first" >&2; exit 1; }
# Anna, a returning player at level 3, windowed, without the intro.
bench_home "$WORK/data" "$(dirname "$GAME")/../share/sleetwhistle/Data/Default.ini" "FULL SCREEN=0" "INTRO=0" \
    "PROFILE NAME=Anna"
mkdir -p "$WORK/data/Brindlecove/Sleetwhistle/profiles"
"$PROFILE_TOOL" "$WORK/data/Brindlecove/Sleetwhistle/profiles/Anna.dat" 3

cat > "$WORK/run.sh" <<'EOF'
set -euo pipefail
openbox --config-file /dev/null > "$WORK/openbox.log" 2>&1 &
sleep 1
TRACE=$WORK/trace.txt
SLEETWHISTLE_TRACE=$TRACE "$GAME" > "$WORK/game.log" 2>&1 &
PID=$!
trap 'kill -TERM $PID 2> /dev/null || true' EXIT
has() { grep -Eq "^[0-9]+ $1( |\$)" "$TRACE" 2> /dev/null; }
wait_for() { # milestone seconds
    local i
    for ((i = 0; i < $2 * 10; i++)); do has "$1" && return 0; sleep 0.1; done
    echo "away_cost.sh: no \"$1\" in $2 s" >&2
    return 1
}
# Clicks a point of the 800x600 picture until the milestone comes, a click every `every` seconds
# (the map's opening zoom takes a few: a click meanwhile would be the map's).
click_until() { # x y milestone every
    local i
    for ((i = 0; i < 60 / $4; i++)); do
        has "$3" && return 0
        xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
        sleep "$4"
    done
    has "$3"
}
ticks() { # utime + stime of every thread of the game
    local t sum=0 stat
    for t in /proc/$PID/task/*; do
        stat=$(cat "$t/stat" 2> /dev/null) || continue
        stat=${stat##*) }
        set -- $stat
        sum=$((sum + ${12} + ${13}))
    done
    echo $sum
}
measure() { # CPU-s/s over SPAN seconds
    local t0 c0 t1 c1
    t0=$(date +%s%N) c0=$(ticks)
    sleep "$SPAN"
    t1=$(date +%s%N) c1=$(ticks)
    awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v ns=$((t1 - t0)) 'BEGIN { printf "%.4f", c / hz / (ns / 1e9) }'
}
front() {
    xdotool windowactivate --sync "$WINDOW" 2> /dev/null || xdotool windowmap --sync "$WINDOW"
    sleep 2 # back in play, the first frames drawn
}
away() {
    xdotool windowminimize --sync "$WINDOW"
    sleep 2 # out of play
}
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
place() { # name
    local r inFront="" minimised=""
    for ((r = 0; r < ROUNDS; r++)); do
        front
        inFront+="$(measure) "
        away
        minimised+="$(measure) "
    done
    front
    local f m
    f=$(echo $inFront | median) m=$(echo $minimised | median)
    printf '%-8s in front %.4f CPU-s/s, minimised %.4f CPU-s/s: %.3fx  (in front: %s; minimised: %s)\n' \
        "$1" "$f" "$m" "$(awk -v m="$m" -v f="$f" 'BEGIN { print m / f }')" "$inFront" "$minimised"
}

wait_for "graphics open" 60
for ((i = 0; i < 100; i++)); do
    WINDOW=$(xdotool search --pid "$PID" --onlyvisible 2> /dev/null | head -1) && [ -n "$WINDOW" ] && break
    sleep 0.1
done
wait_for "loading-finished" 90
click_until 400 530 title-started 1 || { echo "away_cost.sh: the title never came" >&2; exit 1; }
sleep 3
place title
click_until 400 538 map-browsing 4 || { echo "away_cost.sh: the map never opened" >&2; exit 1; }
sleep 1
xdotool key Return
wait_for level-started 30
sleep 5 # the level's intro
place level
has "game suspended" || { echo "away_cost.sh: the game was never out of play" >&2; exit 1; }
EOF

export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} XDG_DATA_HOME="$WORK/data" GAME WORK
SCREEN=${SCREEN:-1280x1024} bench_xvfb bash "$WORK/run.sh"
