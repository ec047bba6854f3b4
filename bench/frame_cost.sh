#!/usr/bin/env bash
# What each screen of the game costs beside the floor under it, in one run: for each desktop, the
# floor (bench_floor_window: the game's kind of window, cleared black and presented at 60 flips a
# second, nothing drawn), the title at rest, the level map at rest (no pointer move), two boards at
# rest with no input: "rest8", the game's own level 3 (its 8 x 8 board, as a player meets it), and
# "rest", level 3 as the full 13 x 12 board of the fixture levels (tests/game/data/levels/3.txt);
# and "play", that 13 x 12 board in play (the level bot, SLEETWHISTLE_AUTOPLAY, making a move 200 ms
# after each rest, so the board cascades all along). Each program runs on the real clock under a
# fresh Xvfb of the desktop's size (Mesa's llvmpipe, OpenAL's null output). From 2 s after its
# screen came (the first flip for the floor, then "title-started", "map-browsing" and
# "level-started"; and after the last scripted click) for MEASURE seconds the script reads the
# process's CPU-seconds per second of all its threads (utime + stime of /proc/<pid>/stat) and its
# flips per second from the trace's "flip N" lines (every 60th flip, written as the game flips,
# however it presents).
# Desktops: "window" (the game's 800x600 window, FULL SCREEN=0, on a 1024x768 desktop) and full
# screen on 1024x768, 1920x1080 and 3840x2160 desktops. RUNS runs each, the runs of one desktop
# taking turns (floor, title, map, rest8, rest, play, floor, ...) so that a drift in the machine's
# load hits all alike; medians with the min-max spread, the load average at the start and the end,
# and a Markdown table at the end with each screen's ratio to the floor of its desktop and each
# screen's flips per second.
# Targets, each a ratio to the floor of the same desktop (PASS or MISS in the table):
#   - rest8 at most 2x in the window;
#   - rest at most 3x in the window and at most 2.5x full screen on 1920x1080;
#   - play at most 5x in the window;
#   - the title at most 2x and the map at most 3x, at every desktop;
#   - at least 59 flips/s for every game screen (all but the floor) at 3840x2160.
# A board at rest on a desktop without a target of its own (rest8 full screen, rest full screen on
# 1024x768 and 3840x2160) is held against the former 3x as a guide only: "within" or "over", never
# PASS or MISS. Play full screen has no target.
# Usage: bench/frame_cost.sh [game tree or bin/sleetwhistle]   (default: build/e2e-game)
# rest8 plays the tree as it is, unless its level 3 is the fixture board (as in build/e2e-game):
# then a copy with this checkout's data/levels/3.txt in its place; a level 3 for rest8 that is not
# 8 x 8 stops the script before any run. The other game screens play the tree as it is if its
# level 3 is the fixture board, else a copy with the fixture in its place. A copy's data files are
# links to the tree's. PROFILE_TOOL (bench_fixture_profile) and FLOOR_TOOL (bench_floor_window) are
# looked for beside the game and in build/bin.
# RUNS (3), MEASURE (seconds, 8), DESKTOPS ("window 1024x768 1920x1080 3840x2160") and SCREENS
# ("floor title map rest8 rest play") choose a subset; SHOTS=DIR keeps a picture of the desktop at
# the end of each measured span (needs xwd and ImageMagick's convert). Every desktop gets an Xvfb of
# its own, whatever DISPLAY says.
set -euo pipefail

SELF=$(realpath "$0")
ROOT=$(cd "$(dirname "$SELF")/.." && pwd)
. "$ROOT/bench/common.sh"

SETTLE_MS=2000
PLAY_WAIT_MS=200 # the bot's pause after each rest of the board
ALL_SCREENS="floor title map rest8 rest play"

fail() {
    echo "frame_cost.sh: $*" >&2
    exit 2
}
now_us() { date +%s%6N; }
sleep_until_us() { # one sleep, so that the script's own polling costs the machine nothing meanwhile
    local left=$(($1 - $(now_us)))
    [ "$left" -le 0 ] || sleep "$((left / 1000000)).$(printf '%06d' $((left % 1000000)))"
}
clock_ticks() { # utime + stime of a process, all its threads, in clock ticks
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}
milestone() { awk -v m="$2" '$2 == m { print $1; exit }' "$1"; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
spread() { printf '%s\n' "$@" | sort -g | sed -n '1p;$p' | paste -sd- -; }

# Flips per second over [FROM, TO] (microseconds) from a trace's "flip N" lines: between the first
# and the last line inside the span, or, at under two lines there (under 15 flips/s), between the
# last line before it and the first after it.
flip_rate() { # trace from to
    awk -v a="$2" -v b="$3" '
        $2 != "flip" { next }
        $1 <= a { bt = $1; bn = $3 }
        $1 >= a && $1 <= b { if (!ft) { ft = $1; fn = $3 }; lt = $1; ln = $3; n++ }
        $1 > b && !at { at = $1; an = $3 }
        END {
            if (n >= 2) { t0 = ft; n0 = fn; t1 = lt; n1 = ln }
            else if (bt && at) { t0 = bt; n0 = bn; t1 = at; n1 = an }
            if (t1 > t0) printf "%.1f", (n1 - n0) / ((t1 - t0) / 1e6); else printf "0.0"
        }' "$1"
}

# ---- one desktop, run under its own Xvfb by the outer part ----------------------------------------

died() { # what log
    echo "frame_cost.sh: $1; its output:" >&2
    cat "$2" >&2
    exit 1
}

# One run of one screen: adds "desktop screen run cpu rate moves" to the results and says so.
run_screen() { # desktop screen run
    local desktop=$1 screen=$2 run=$3 tag=$1-$2-$3 full=1 mode=full
    [ "$desktop" = window ] && full=0 mode=window
    local trace=$WORK/trace-$tag.txt log=$WORK/log-$tag.txt home=$WORK/home-$tag
    local input mark after="" input_end_ms=0
    : > "$trace"
    case $screen in
        title) input=title mark=title-started after=map-browsing input_end_ms=5020 ;;
        map) input=map mark=map-browsing after=level-started input_end_ms=7540 ;;
        rest8 | rest | play) input=level mark=level-started after=level-won input_end_ms=12540 ;;
    esac
    local game=$GAME
    [ "$screen" = rest8 ] && game=$GAME_OWN
    local launched
    launched=$(now_us)
    if [ "$screen" = floor ]; then
        "$FLOOR_TOOL" "$mode" 3600 "$trace" > "$log" 2>&1 &
        RUNNING=$!
    else
        bench_home "$home" "$TREE/share/sleetwhistle/Data/Default.ini" INTRO=0 "PROFILE NAME=Anna" \
            "FULL SCREEN=$full"
        mkdir -p "$home/Brindlecove/Sleetwhistle/profiles"
        "$PROFILE_TOOL" "$home/Brindlecove/Sleetwhistle/profiles/Anna.dat" 3
        local autoplay=()
        [ "$screen" = play ] && autoplay=("SLEETWHISTLE_AUTOPLAY=$PLAY_WAIT_MS")
        env "${autoplay[@]}" ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SLEETWHISTLE_HEADLESS=1 \
            SLEETWHISTLE_TRACE="$trace" SLEETWHISTLE_INPUT="$WORK/$input.txt" XDG_DATA_HOME="$home" \
            "$game" > /dev/null 2> "$log" &
        RUNNING=$!
    fi
    local pid=$RUNNING came=""
    for _ in $(seq 600); do
        if [ "$screen" = floor ]; then
            came=$(awk '$2 == "flip" { print $1; exit }' "$trace")
        else
            came=$(milestone "$trace" "$mark")
        fi
        [ -n "$came" ] && break
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    [ -n "$came" ] || died "$desktop $screen run $run never reached its screen" "$log"
    local from=$((came + SETTLE_MS * 1000)) quiet=$((launched + (input_end_ms + 500) * 1000))
    [ "$quiet" -gt "$from" ] && from=$quiet
    sleep_until_us "$from"
    local t0 c0 m0 t1 c1 m1
    kill -0 "$pid" 2> /dev/null || died "$desktop $screen run $run ended before its span" "$log"
    t0=$(now_us) c0=$(clock_ticks "$pid") m0=$(grep -c '^AUTOPLAY [0-9]* action' "$log" || true)
    sleep_until_us $((t0 + MEASURE * 1000000))
    kill -0 "$pid" 2> /dev/null || died "$desktop $screen run $run ended within its span" "$log"
    t1=$(now_us) c1=$(clock_ticks "$pid") m1=$(grep -c '^AUTOPLAY [0-9]* action' "$log" || true)
    # Under 15 flips/s the span may hold fewer than two flip lines: wait for the next one.
    for _ in $(seq 100); do
        [ "$(awk -v a="$t0" '$2 == "flip" && $1 >= a { n++ } END { print n + 0 }' "$trace")" -ge 2 ] && break
        sleep 0.1
    done
    if [ -n "$SHOTS" ]; then
        xwd -root -silent | convert xwd:- "$SHOTS/$tag.png" ||
            echo "frame_cost.sh: no picture of $tag" >&2
    fi
    kill -TERM "$pid" 2> /dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    RUNNING=""

    local hz cpu rate moves=$((m1 - m0))
    hz=$(getconf CLK_TCK)
    cpu=$(awk -v t=$((c1 - c0)) -v hz="$hz" -v us=$((t1 - t0)) 'BEGIN { printf "%.3f", t / hz / (us / 1e6) }')
    rate=$(flip_rate "$trace" "$t0" "$t1")
    if [ -n "$after" ]; then
        local left
        left=$(milestone "$trace" "$after")
        [ -n "$left" ] && [ "$left" -le "$t1" ] &&
            echo "frame_cost.sh: $desktop $screen run $run: \"$after\" came before the span ended" >&2
    fi
    local what=""
    if [ "$screen" = play ]; then
        what=", $moves moves"
        [ "$m1" -gt 0 ] || echo "frame_cost.sh: $desktop play run $run: the bot made no move at all" >&2
        grep -q '^AUTOPLAY [0-9]* misclick' "$log" &&
            echo "frame_cost.sh: $desktop play run $run: the bot misclicked and stopped" >&2
    fi
    printf '%-10s run %d  %-5s  %s CPU-s/s  %5s flips/s%s\n' "$desktop" "$run" "$screen" "$cpu" "$rate" "$what"
    echo "$desktop $screen $run $cpu $rate $moves" >> "$WORK/results.txt"
}

measure_desktop() { # desktop
    local run screen
    RUNNING=""
    trap '[ -n "$RUNNING" ] && kill -KILL "$RUNNING" 2> /dev/null; true' EXIT
    for run in $(seq "$RUNS"); do
        for screen in $SCREENS; do
            run_screen "$1" "$screen" "$run"
        done
    done
}

if [ -n "${FRAME_COST_DESKTOP:-}" ]; then
    measure_desktop "$FRAME_COST_DESKTOP"
    exit
fi

# ---- the whole run ----------------------------------------------------------------------------

[ $# -le 1 ] || fail "usage: bench/frame_cost.sh [game tree or bin/sleetwhistle]"
ARG=${1:-$ROOT/build/e2e-game}
[ -e "$ARG" ] || fail "no game tree or binary at $ARG (run the e2e_game_tree test, or give a tree)"
if [ -d "$ARG" ]; then TREE=$(realpath "$ARG"); else TREE=$(realpath "$(dirname "$ARG")/.."); fi
GAME=$TREE/bin/sleetwhistle
[ -x "$GAME" ] || fail "no game at $GAME"
[ -f "$TREE/share/sleetwhistle/Data/Default.ini" ] || fail "no data folder beside $GAME"
tool() { # name: beside the game, else in build/bin
    if [ -x "$(dirname "$GAME")/$1" ]; then echo "$(dirname "$GAME")/$1"; else echo "$ROOT/build/bin/$1"; fi
}
PROFILE_TOOL=${PROFILE_TOOL:-$(tool bench_fixture_profile)}
FLOOR_TOOL=${FLOOR_TOOL:-$(tool bench_floor_window)}
[ -x "$PROFILE_TOOL" ] || fail "build bench_fixture_profile first (or set PROFILE_TOOL)"
[ -x "$FLOOR_TOOL" ] || fail "build bench_floor_window first (or set FLOOR_TOOL)"

RUNS=${RUNS:-3}
MEASURE=${MEASURE:-8}
DESKTOPS=${DESKTOPS-window 1024x768 1920x1080 3840x2160}
SCREENS=${SCREENS-$ALL_SCREENS}
SHOTS=${SHOTS:-}
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || fail "RUNS='$RUNS': expected a whole number of runs from 1 up"
[[ $MEASURE =~ ^[1-9][0-9]*$ ]] || fail "MEASURE='$MEASURE': expected a whole number of seconds from 1 up"
[[ $DESKTOPS =~ [^[:space:]] && $SCREENS =~ [^[:space:]] ]] || fail "DESKTOPS and SCREENS must name something"
for d in $DESKTOPS; do
    [[ $d == window || $d =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "DESKTOPS: '$d' is neither window nor WxH"
done
for s in $SCREENS; do
    [[ " $ALL_SCREENS " == *" $s "* ]] || fail "SCREENS: '$s' is not one of: $ALL_SCREENS"
done
if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS" && SHOTS=$(realpath "$SHOTS")
    command -v xwd > /dev/null && command -v convert > /dev/null || fail "SHOTS needs xwd and convert"
fi

bench_work

# Level 3 is the full 13 x 12 fixture board for title, map, rest and play, and the game's own
# 8 x 8 board for rest8. A tree whose level 3 is not the one needed is played through a copy whose
# data files are links to the tree's, that level in place of its own (the game is copied, not
# linked: it finds its data beside its own path).
FIXTURE=$ROOT/tests/game/data/levels/3.txt
OWN_LEVEL=$ROOT/data/levels/3.txt
TREE_LEVEL=$TREE/share/sleetwhistle/Data/levels/3.txt
copy_tree() { # copy level: the tree with level in place of its level 3
    mkdir -p "$1/bin"
    cp "$GAME" "$1/bin/"
    cp -rs "$TREE/share" "$1/share"
    cp --remove-destination "$2" "$1/share/sleetwhistle/Data/levels/3.txt"
}
board_size() { awk -F, 'NR == 4 { sub(/\r$/, ""); print $1 "x" $2; exit }' "$1"; } # a level file's columns x rows
GAME_OWN=$GAME
if [[ " $SCREENS " == *" rest8 "* ]]; then
    level=$TREE_LEVEL
    if cmp -s "$FIXTURE" "$TREE_LEVEL"; then
        echo "level 3 of $TREE is the fixture board: rest8 plays a copy with $OWN_LEVEL in its place"
        copy_tree "$WORK/tree-own" "$OWN_LEVEL"
        GAME_OWN=$WORK/tree-own/bin/sleetwhistle level=$OWN_LEVEL
    elif ! cmp -s "$OWN_LEVEL" "$TREE_LEVEL"; then
        echo "level 3 of $TREE differs from $OWN_LEVEL: rest8 plays the tree's own"
    fi
    [ "$(board_size "$level")" = 8x8 ] || fail "rest8 needs level 3 of 8 x 8; $level is $(board_size "$level")"
fi
if ! cmp -s "$FIXTURE" "$TREE_LEVEL"; then
    echo "level 3 of $TREE is not the fixture board: title, map, rest and play play a copy with $FIXTURE in its place"
    copy_tree "$WORK/tree" "$FIXTURE"
    TREE=$WORK/tree GAME=$WORK/tree/bin/sleetwhistle
fi

# Input scripts on the game clock: clicks skip the maker's splash and the finished loading screen
# (the title then stands), "play" is pressed on the title (twice, in case loading ran late; the map
# then stands) and Enter on the map (twice) starts level 3, with the pointer put in the corner.
bench_clicks 0 5000 > "$WORK/title.txt"
{
    cat "$WORK/title.txt"
    for ms in 6000 7500; do echo "$ms mouse_move 400 538"; echo "$ms mouse_down 1"; echo "$((ms + 40)) mouse_up 1"; done
} > "$WORK/map.txt"
{
    cat "$WORK/map.txt"
    for ms in 10000 12500; do echo "$ms key_down 13"; echo "$((ms + 40)) key_up 13"; done
    echo "10100 mouse_move 790 590"
} > "$WORK/level.txt"

echo "game: $GAME"
[[ " $SCREENS " == *" rest8 "* ]] && echo "game for rest8: $GAME_OWN"
echo "floor: $FLOOR_TOOL"
echo "$RUNS runs of $MEASURE s each; desktops: $DESKTOPS; screens: $SCREENS"
echo "load at the start: $(uptime)"
: > "$WORK/results.txt"
export WORK TREE GAME GAME_OWN PROFILE_TOOL FLOOR_TOOL RUNS MEASURE SCREENS SHOTS
for d in $DESKTOPS; do
    size=$d
    [ "$d" = window ] && size=1024x768
    FRAME_COST_DESKTOP=$d SCREEN=$size bench_xvfb bash "$SELF" ||
        fail "the runs on the $d desktop failed"
done
echo "load at the end: $(uptime)"

# ---- the table -------------------------------------------------------------------------------

values() { awk -v d="$1" -v s="$2" -v f="$3" '$1 == d && $2 == s { print $f }' "$WORK/results.txt"; }
cell() { # desktop screen: median CPU-s/s (min-max)
    local v
    mapfile -t v < <(values "$1" "$2" 4)
    [ ${#v[@]} -gt 0 ] || { echo "-"; return; }
    echo "$(median "${v[@]}") ($(spread "${v[@]}"))"
}
med() { # desktop screen field
    local v
    mapfile -t v < <(values "$1" "$2" "$3")
    [ ${#v[@]} -gt 0 ] && median "${v[@]}"
    true
}
# The targets, ratios to the floor of the same desktop; where a board at rest has none, the former
# 3x stands as a guide.
limit_of() { # desktop screen: "target N", "guide N" or nothing
    case $2:$1 in
        title:*) echo target 2 ;;
        map:*) echo target 3 ;;
        rest8:window) echo target 2 ;;
        rest:window) echo target 3 ;;
        rest:1920x1080) echo target 2.5 ;;
        rest8:* | rest:*) echo guide 3 ;;
        play:window) echo target 5 ;;
    esac
}
ratio() { # desktop screen: the screen's median over the floor's; PASS or MISS its target, within or over its guide
    local s f kind limit
    s=$(med "$1" "$2" 4) f=$(med "$1" floor 4)
    [ -n "$s" ] && [ -n "$f" ] || { echo "-"; return; }
    read -r kind limit <<< "$(limit_of "$1" "$2")" || true
    awk -v s="$s" -v f="$f" -v kind="$kind" -v limit="$limit" 'BEGIN {
        if (f <= 0) { printf "n/a (floor 0)"; exit }
        r = s / f
        printf "%.2fx", r
        if (kind == "target") printf " <=%sx %s", limit, (r <= limit + 0 ? "PASS" : "MISS")
        if (kind == "guide") printf " (guide <=%sx: %s)", limit, (r <= limit + 0 ? "within" : "over")
    }'
}
flips() { # desktop: each screen's median flips/s; at 3840x2160 PASS, or MISS naming the game screens under 59
    local s r out="" slow="" measured=0
    for s in $ALL_SCREENS; do
        r=$(med "$1" "$s" 5)
        out+="${out:+ / }$s ${r:--}"
        if [ -n "$r" ] && [ "$s" != floor ]; then
            measured=1
            awk -v r="$r" 'BEGIN { exit !(r >= 59) }' || slow+="${slow:+, }$s"
        fi
    done
    if [ "$1" = 3840x2160 ] && [ $measured = 1 ]; then
        if [ -z "$slow" ]; then out+=" PASS"; else out+=" MISS ($slow)"; fi
    fi
    echo "$out"
}

echo
echo "CPU-s/s of all the process's threads, median (min-max) of $RUNS runs over $MEASURE s; flips/s medians."
echo "rest8: the game's own level 3, 8 x 8, at rest; rest and play: the 13 x 12 fixture board at rest and in play."
echo "Targets, ratios to the floor of the same desktop: rest8 at most 2x in the window; rest at most 3x in the"
echo "window and 2.5x at 1920x1080; play at most 5x in the window; title at most 2x and map at most 3x at every"
echo "desktop; at least 59 flips/s for every game screen at 3840x2160. A board at rest elsewhere is held against"
echo "the former 3x as a guide only; play full screen has no target."
echo
echo "| desktop | floor | title | map | rest8 (8x8) | rest (13x12) | play (13x12) | title/floor | map/floor | rest8/floor | rest/floor | play/floor | flips/s |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for d in $DESKTOPS; do
    name=$d
    [ "$d" = window ] && name="800x600 window on 1024x768"
    echo "| $name | $(cell "$d" floor) | $(cell "$d" title) | $(cell "$d" map) | $(cell "$d" rest8) | $(cell "$d" rest) |" \
        "$(cell "$d" play) | $(ratio "$d" title) | $(ratio "$d" map) | $(ratio "$d" rest8) | $(ratio "$d" rest) |" \
        "$(ratio "$d" play) | $(flips "$d") |"
done
