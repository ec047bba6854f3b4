#!/usr/bin/env bash
# A long run of the game on the real clock under openbox, with the desktop's interruptions a player
# meets: a fresh profile, the intro skipped and the name "Soak" typed by xdotool, then the
# level bot (SLEETWHISTLE_AUTOPLAY) plays level after level. Every PERIOD seconds (180) the desktop
# in turn locks the screen (i3lock -n, held 10 s), presses Alt+Enter (held 0.2 s) and changes the
# monitors (xrandr --setmonitor splits the screen in halves, then --delmonitor joins it again), a
# third of PERIOD apart. Every 20 s a CSV row goes to OUT/samples.csv: the time, the level being
# played (the bot's log) and the levels the trace saw start, resident memory (VmRSS, its peak
# VmHWM, and its anonymous, file and shared parts), open descriptors and threads, then whether play
# goes on: the seconds in play since the bot's last log line and since the level's last step in the
# trace (its clock's whole seconds, a level started or won, the panel, the map), and the seconds the
# game has now been held out of play ("game suspended" to "game resumed" in the trace; those
# seconds are not in play). A row is marked "stood still" when either in-play figure reaches STILL
# seconds (60), and "held" when the game has been held that long (the lock holds only 10 s). The
# desktop's steps go to OUT/events.csv; the game's log and trace are kept in OUT. The game is closed
# by its Super+Q after MINUTES, and ended by SIGTERM if it still runs two minutes later.
# The status is non-zero, with a message, when the bot started no level, when a row was marked,
# when the game ended before MINUTES, or when it ended with a status other than 0.
# With SAME_LEVEL=1 the bot plays the first level again and again (SLEETWHISTLE_AUTOPLAY_SAME_LEVEL:
# back on the map after the win it chooses that level's dot, as a player who plays it again), so
# that memory which grows over the run cannot be the larger levels' boards.
# At the end a table of each quarter hour of play (the rows from the first level's start to the
# close) goes to OUT/quarters.txt and is printed: its rows, the lowest anonymous memory (the floor
# between levels, where a leak shows and a larger board does not), the highest, and the fewest and
# most descriptors and threads. The process's mappings (/proc/PID/smaps) are kept every quarter
# hour as OUT/smaps-MINUTESmin.txt, for bench/smaps_summary.sh.
# Runs on a 1280x720 Xvfb of its own (SCREEN to change it; Mesa's llvmpipe, OpenAL's null output).
# Usage: [SAME_LEVEL=1] bench/desktop_soak.sh OUT [MINUTES (90)] [path/to/bin/sleetwhistle]
set -euo pipefail

OUT=$(mkdir -p "$1" && realpath "$1")
MINUTES=${2:-90}
GAME=$(realpath "${3:-$(dirname "$0")/../build/bin/sleetwhistle}")
[ -x "$GAME" ] || { echo "desktop_soak.sh: no game at $GAME" >&2; exit 1; }
for program in openbox i3lock xdotool xrandr; do
    command -v "$program" >/dev/null || { echo "desktop_soak.sh: $program is missing" >&2; exit 1; }
done

. "$(dirname "$0")/common.sh"
bench_work

# A fresh player whose settings skip the intro; the game's own data folder's defaults.
bench_home "$WORK/data" "$(dirname "$GAME")/../share/sleetwhistle/Data/Default.ini" INTRO=0

cat > "$WORK/run.sh" <<'EOF'
set -euo pipefail
PERIOD=${PERIOD:-180}
XDG_CONFIG_HOME=$WORK/config openbox --sm-disable > "$OUT/openbox.log" 2>&1 &
OPENBOX=$!
sleep 2
SLEETWHISTLE_AUTOPLAY=600 SLEETWHISTLE_AUTOPLAY_LEVELS=100000 SLEETWHISTLE_AUTOPLAY_SAME_LEVEL=$SAME_LEVEL \
    SLEETWHISTLE_HEADLESS=1 SLEETWHISTLE_TRACE=$OUT/trace.txt "$GAME" 2> "$OUT/log.txt" &
PID=$!
T0=$(date +%s)
traced() { grep -q " $1" "$OUT/trace.txt" 2>/dev/null; }
# Real input (a scripted one would leave the desktop's keys and focus unheard): a click at the
# logical point X Y of the full-screen game, its 800x600 picture scaled to the screen's height.
screen_size() { xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }'; }
click() {
    local w h
    read -r w h < <(screen_size)
    xdotool mousemove $((w / 2 + ($1 - 400) * h / 600)) $(($2 * h / 600)) sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}
# Clicks X Y every 2 s until the trace names MILESTONE, for at most 90 s.
click_until() {
    local tries=45
    until traced "$3" || [ $tries = 0 ]; do
        click "$1" "$2"
        sleep 2
        tries=$((tries - 1))
    done
    traced "$3"
}
press() { xdotool keydown "$1" sleep 0.2 keyup "$1"; }
micros() { date +%s%6N; }
field() { awk -v k="$1:" '$1 == k { print $2 }' /proc/$PID/status 2>/dev/null || true; }
event() { echo "$(date -u +%FT%TZ),$(($(date +%s) - T0)),$1" >> "$OUT/events.csv"; }

lock() {
    event "lock begins"
    i3lock -n >> "$OUT/i3lock.log" 2>&1 &
    local locker=$!
    sleep 10
    if kill $locker 2>/dev/null; then event "lock held 10 s"; else event "lock refused"; fi
    wait $locker 2>/dev/null || true
}
alt_enter() {
    if press alt+Return; then event "alt+enter"; else event "alt+enter failed"; fi
}
STILL=${STILL:-60}
# BOT_SEEN: when the bot's log last grew, in microseconds of the clock the trace's lines use.
LOG_SIZE=0
BOT_LINES=0
BOT_SEEN=$(micros)
watch_bot() {
    local size lines
    size=$(stat -c %s "$OUT/log.txt" 2>/dev/null || echo 0)
    [ "$size" = "$LOG_SIZE" ] && return
    LOG_SIZE=$size
    lines=$(grep -c '^AUTOPLAY ' "$OUT/log.txt" || true)
    [ "$lines" = "$BOT_LINES" ] && return
    BOT_LINES=$lines
    BOT_SEEN=$(micros)
}
# The in-play seconds since the bot's last line and since the level's last step, and the seconds
# the game has now been held out of play, read from the trace.
play_goes_on() {
    awk -v bot="$BOT_SEEN" -v now="$(micros)" '
        function inplay(since, i, out, a) {
            for (i = 1; i <= n; i++) {
                a = from[i] > since ? from[i] : since
                if (to[i] > a) out += to[i] - a
            }
            return int((now - since - out) / 1e6)
        }
        $2 == "game" && $3 == "suspended" && !held { held = 1; from[++n] = $1 }
        $2 == "game" && $3 == "resumed" && held { held = 0; to[n] = $1 }
        ($2 == "level" && $3 == "clock") || $2 ~ /^(level-started|level-won|panel-shown|map-browsing)$/ { step = $1 }
        END {
            if (held) to[n] = now
            print inplay(bot), inplay(step > 0 ? step : bot), held ? int((now - from[n]) / 1e6) : 0
        }' "$OUT/trace.txt" 2>/dev/null || echo "0 0 0"
}
MARKED=0
FIRST_MARK=
# PLAY: the play's three figures and the row's mark; the first mark is told at once.
play_columns() {
    local quiet still held mark=
    read -r quiet still held < <(play_goes_on)
    if [ "$quiet" -ge "$STILL" ] || [ "$still" -ge "$STILL" ]; then
        mark="stood still"
    elif [ "$held" -ge "$STILL" ]; then
        mark=held
    fi
    if [ -n "$mark" ]; then
        MARKED=$((MARKED + 1))
        if [ -z "$FIRST_MARK" ]; then
            FIRST_MARK="at ${NOW}s: $mark (bot quiet ${quiet}s, level still ${still}s, held ${held}s)"
            echo "desktop_soak.sh: play $FIRST_MARK; the bot's last line: $(grep '^AUTOPLAY ' "$OUT/log.txt" | tail -1)" >&2
            event "play $mark"
        fi
    fi
    PLAY="$quiet,$still,$held,$mark"
}

SPLIT=0
# The screen split in its halves side by side (xrandr's W/mmWxH/mmH+X+Y, at 96 dots an inch), then
# joined again.
monitors() {
    local w h half
    read -r w h < <(screen_size)
    half="$((w / 2))/$((w / 2 * 254 / 960))x$h/$((h * 254 / 960))"
    if [ $SPLIT = 0 ]; then
        if xrandr --setmonitor left "$half+0+0" screen && xrandr --setmonitor right "$half+$((w / 2))+0" none; then
            event "monitors split"
        else
            event "monitors split failed"
        fi
        SPLIT=1
    else
        if xrandr --delmonitor right && xrandr --delmonitor left; then
            event "monitors joined"
        else
            event "monitors join failed"
        fi
        SPLIT=0
    fi
}

# Into the first level as a new player: the loading screen's button, the name, play, the map's Enter.
for _ in $(seq 120); do traced loading-finished && break; sleep 1; done
click_until 400 530 title-started || true
sleep 3
xdotool type --delay 100 Soak
press Return
click_until 400 538 map-browsing || true
# Enter on the map, then a click for the instructions, until the level starts.
for _ in $(seq 15); do
    traced level-started && break
    sleep 3
    press Return
    sleep 3
    traced level-started || click 400 538
done
xdotool mousemove 0 0

HEAD="utc,elapsed_s,level,levels_started_in_trace,rss_kib,hwm_kib,rss_anon_kib,rss_file_kib,rss_shmem_kib,fds,threads"
echo "$HEAD,bot_quiet_s,level_still_s,held_s,mark" > "$OUT/samples.csv"
echo "utc,elapsed_s,event" > "$OUT/events.csv"
event "game started, pid $PID"
NEXT_SAMPLE=0
NEXT_SMAPS=900
STEP=0
while kill -0 $PID 2>/dev/null; do
    NOW=$(($(date +%s) - T0))
    watch_bot
    if [ $NOW -ge $NEXT_SAMPLE ]; then
        NEXT_SAMPLE=$((NEXT_SAMPLE + 20))
        LEVEL=$(awk '$3 == "level" && $5 == "started" { l = $4 } END { print l + 0 }' "$OUT/log.txt")
        STARTED=$(grep -c ' level-started$' "$OUT/trace.txt" 2>/dev/null || true)
        ROW="$(date -u +%FT%TZ),$NOW,$LEVEL,${STARTED:-0},$(field VmRSS),$(field VmHWM),$(field RssAnon)"
        ROW="$ROW,$(field RssFile),$(field RssShmem),$(ls /proc/$PID/fd 2>/dev/null | wc -l),$(field Threads)"
        # Play is watched from the first level's start until the close.
        if [ -z "${CLOSED:-}" ] && grep -q ' level [0-9]* started' "$OUT/log.txt"; then
            play_columns
            ROW="$ROW,$PLAY"
        else
            ROW="$ROW,,,,"
        fi
        echo "$ROW" >> "$OUT/samples.csv"
    fi
    # The mappings every quarter hour, to tell by bench/smaps_summary.sh what grew between two.
    if [ $NOW -ge $NEXT_SMAPS ] && [ -z "${CLOSED:-}" ]; then
        cp /proc/$PID/smaps "$OUT/smaps-$((NOW / 60))min.txt" 2>/dev/null || true
        NEXT_SMAPS=$((NEXT_SMAPS + 900))
    fi
    # The desktop's steps begin once the first level plays (the bot has logged it).
    if [ $NOW -ge $(((STEP + 1) * PERIOD / 3 + 60)) ]; then
        if grep -q ' level 1 started' "$OUT/log.txt"; then
            case $((STEP % 3)) in
            0) lock & ;;
            1) alt_enter ;;
            2) monitors ;;
            esac
        fi
        STEP=$((STEP + 1))
    fi
    if [ $NOW -ge $((MINUTES * 60)) ] && [ -z "${CLOSED:-}" ]; then
        event "Super+Q"
        press super+q
        CLOSED=1
    fi
    if [ $NOW -ge $((MINUTES * 60 + 120)) ] && [ -z "${TERMED:-}" ]; then
        event "still running: SIGTERM"
        kill $PID
        TERMED=1
    fi
    sleep 1
done
ENDED=$(($(date +%s) - T0))
STATUS=0
wait $PID || STATUS=$?
event "game ended with status $STATUS"
kill $OPENBOX 2>/dev/null || true
# The last lock's locker and openbox.
wait || true
# Each quarter hour of the rows in play (those with the play's figures, before the close), in MiB
# for the memory.
awk -F, -v closing=$((MINUTES * 60)) 'NR > 1 && $12 != "" && $2 < closing {
        q = int($2 / 900)
        if (!(q in rows)) { low[q] = high[q] = $7; fmin[q] = fmax[q] = $10; tmin[q] = tmax[q] = $11 }
        rows[q]++
        if ($7 < low[q]) low[q] = $7
        if ($7 > high[q]) high[q] = $7
        if ($10 < fmin[q]) fmin[q] = $10
        if ($10 > fmax[q]) fmax[q] = $10
        if ($11 < tmin[q]) tmin[q] = $11
        if ($11 > tmax[q]) tmax[q] = $11
        if (q > last) last = q
    }
    END {
        printf "%-9s %5s %12s %13s %7s %9s\n", "minutes", "rows", "lowest anon", "highest anon", "fds", "threads"
        for (q = 0; q <= last; q++)
            if (q in rows)
                printf "%3d-%-5d %5d %8.1f MiB %9.1f MiB %3d-%-3d %4d-%-4d\n", q * 15, q * 15 + 15, rows[q],
                    low[q] / 1024, high[q] / 1024, fmin[q], fmax[q], tmin[q], tmax[q]
    }' "$OUT/samples.csv" > "$OUT/quarters.txt"
cat "$OUT/quarters.txt"
FAILED=0
if ! grep -q ' level [0-9]* started' "$OUT/log.txt"; then
    echo "desktop_soak.sh: the bot never started a level" >&2
    FAILED=1
fi
if [ $MARKED -gt 0 ]; then
    echo "desktop_soak.sh: $MARKED rows of $OUT/samples.csv marked, the first $FIRST_MARK" >&2
    FAILED=1
fi
if [ $ENDED -lt $((MINUTES * 60)) ]; then
    echo "desktop_soak.sh: the game ended after ${ENDED}s of ${MINUTES} minutes" >&2
    FAILED=1
fi
if [ $STATUS != 0 ]; then
    echo "desktop_soak.sh: the game ended with status $STATUS" >&2
    FAILED=1
fi
exit $FAILED
EOF

export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} XDG_DATA_HOME="$WORK/data" GAME WORK OUT MINUTES STILL
export SAME_LEVEL=${SAME_LEVEL:-0}
SCREEN=${SCREEN:-1280x720} bench_xvfb bash "$WORK/run.sh"
