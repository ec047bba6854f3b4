#!/bin/sh
# The suite's X servers (x_servers.sh) touch only what a run started. A table of runs: a server of
# its own, a kept display, the pool of kept displays itself, a run with a mark whose process has
# left its tree, a desktop run, each ending normally and with its whole tree killed at once with
# SIGKILL, as CTest kills a test at its timeout. After each, no process, socket, lock file or folder
# of the run is left, a kept display is free for the next test, and what no run started is
# untouched: a stale lock file and socket of another display number, planted, a live server beside
# the runs, and a lock file that a run never named, naming one of its processes.
# Usage: x_servers_test.sh path/to/tests/support [path/to/test_desktop_gl]
set -u
support=$1
desktop=${2:-}
X_SERVERS=$support/x_servers.sh
. "$X_SERVERS"
out=$(mktemp -d)
row=""
failed=0
fail() {
    echo "FAIL [$row] $*"
    failed=1
}

# A display number that nothing uses from the given one up.
free_number() {
    local n=$1
    while [ -e "$XTMP/.X$n-lock" ] || [ -e "$XTMP/.X11-unix/X$n" ]; do n=$((n + 1)); done
    echo "$n"
}

# What no run started: a planted stale lock (naming no process: above the largest pid) and socket,
# and a live server of its own.
mkdir -p "$XTMP/.X11-unix"
planted=$(free_number 4242)
echo 99999999 > "$XTMP/.X$planted-lock"
touch "$XTMP/.X11-unix/X$planted"
beside_n=$(free_number $((planted + 1)))
Xvfb ":$beside_n" -nolisten tcp > "$out/beside.log" 2>&1 &
beside=$!
pool_runner=""
borrowed=""
trap 'kill $beside $pool_runner 2>/dev/null; wait; rm -f "$XTMP/.X$planted-lock" "$XTMP/.X11-unix/X$planted"
    [ -z "$borrowed" ] || rm -f "$XTMP/.X$borrowed-lock" "$XTMP/.X11-unix/X$borrowed"; rm -rf "$out"' EXIT
# CTest kills the test's whole tree at its timeout with SIGKILL, which no trap sees: a watchdog in a
# session of its own removes, once the test has gone, what it planted, the server beside (ended, or
# its lock file and socket where it was killed too) and the folder of its output. The server and a
# borrowed display are touched only while their lock still names the process written down.
(
    setsid sh -c '. "$1"
        tail --pid="$2" -s 0.2 -f /dev/null
        [ "$(lock_pid "$5")" = "$4" ] && kill "$4" 2>/dev/null && wait_gone 10 "$4"
        [ "$(lock_pid "$5")" = "$4" ] && ! alive "$4" && rm -f "$XTMP/.X$5-lock" "$XTMP/.X11-unix/X$5"
        rm -f "$XTMP/.X$3-lock" "$XTMP/.X11-unix/X$3"
        read -r n pid < "$6/borrowed" && [ "$(lock_pid "$n")" = "$pid" ] && rm -f "$XTMP/.X$n-lock" "$XTMP/.X11-unix/X$n"
        rm -rf "$6"' - "$X_SERVERS" $$ "$planted" "$beside" "$beside_n" "$out" </dev/null >/dev/null 2>&1 &
)
wait_until() { # wait_until <seconds> <command...>
    local i=$(($1 * 10))
    shift
    until "$@"; do
        i=$((i - 1))
        [ $i -gt 0 ] || return 1
        sleep 0.1
    done
}
has_files() { [ -e "$XTMP/.X$1-lock" ] || [ -e "$XTMP/.X11-unix/X$1" ]; }
# left_by <display number> [pid]: what the run's server of the display left: its lock file, still
# naming it, or a socket that nobody listens on. Other tests' servers take a number once it is free.
left_by() {
    [ -n "${2:-}" ] && [ "$(lock_pid "$1")" = "$2" ] && return 0
    [ -e "$XTMP/.X11-unix/X$1" ] && ! ss -xlH 2>/dev/null | grep -qF " $XTMP/.X11-unix/X$1 "
}
wait_until 10 has_files "$beside_n" || fail "the server beside did not start: $(cat "$out/beside.log")"

untouched() {
    [ -f "$XTMP/.X$planted-lock" ] && [ -e "$XTMP/.X11-unix/X$planted" ] ||
        fail "the planted stale lock file or socket of display :$planted is gone"
    alive "$beside" && [ "$(lock_pid "$beside_n")" = "$beside" ] && [ -e "$XTMP/.X11-unix/X$beside_n" ] ||
        fail "the server beside, display :$beside_n, or its lock file or socket is gone"
}

# gone <what> <pid...>: the processes end within a few seconds.
gone() {
    local what=$1
    shift
    wait_gone 15 "$@" || fail "$what still runs"
}
# no_files <display number> [its server's pid]: the run's lock file and socket of the display go
# within a few seconds.
no_files() {
    wait_until 15 eval "! left_by $1 ${2:-}" || fail "display :$1 left its lock file or socket"
}

# The whole tree of a process killed at once, as CTest kills a test past its timeout.
descendants() {
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}
kill_tree() {
    # shellcheck disable=SC2046 # the pids are words
    kill -KILL "$1" $(descendants "$1") 2>/dev/null
}

# listener <display number>: the pid of the process that listens on the display's socket.
listener() {
    ss -xlpH 2>/dev/null | grep -F " $XTMP/.X11-unix/X$1 " | sed -n 's/.*pid=\([0-9]*\).*/\1/p' | head -n 1
}

# Waits for a run's note (its display and server) and reads it into `note`.
read_note() {
    wait_until 60 test -s "$1" || {
        fail "the run never started"
        return 1
    }
    note=$(cat "$1")
}

# A run's command: notes its display and the server listening on it, and with "hold" stays until
# it is killed.
cat > "$out/note.sh" <<'NOTE'
n=${DISPLAY#:}
server=$(ss -xlpH | grep -F " /tmp/.X11-unix/X$n " | sed -n 's/.*pid=\([0-9]*\).*/\1/p' | head -n 1)
echo "$n $server" > "$1"
[ -z "${2:-}" ] || exec sleep 600
NOTE

# ---- a server of its own ----
own_run() { # own_run normal|killed
    row="own server, $1"
    local file="$out/own-$1" pid n server watchdog
    if [ "$1" = normal ]; then
        sh "$support/private_display.sh" sh "$out/note.sh" "$file"
    else
        sh "$support/private_display.sh" sh "$out/note.sh" "$file" hold &
        pid=$!
    fi
    read_note "$file" || return
    read -r n server <<NOTE
$note
NOTE
    [ -n "$server" ] || {
        fail "no server listened on display :$n"
        return
    }
    watchdog=$(ps -o ppid= -p "$server" | tr -d ' ')
    [ "$1" = normal ] || kill_tree "$pid"
    gone "its Xvfb" "$server"
    [ -z "$watchdog" ] || gone "its watchdog" "$watchdog"
    no_files "$n" "$server"
    untouched
}
own_run normal
own_run killed

# ---- a kept display, and the pool's end ----
# A pool of one kept display, whose command notes the pool's folder and its shared display, and
# stays until it is killed.
start_pool() {
    rm -f "$out/pool"
    sh "$support/display_pool.sh" 1 sh -c 'echo "$SW_DISPLAY_POOL ${DISPLAY#:}" > "$0"; exec sleep 600' \
        "$out/pool" &
    pool_runner=$!
    wait_until 30 test -s "$out/pool" || fail "the pool did not start"
    read -r pool shared < "$out/pool"
    kept=$(ls "$pool")
    kept_server=$(cat "$pool/$kept")
    shared_server=$(cat "$pool/.server-shared/server.pid")
    runs=$(readlink "$pool"/.server*)
}
start_pool
kept_run() { # kept_run normal|killed
    row="kept display, $1"
    local file="$out/kept-$1" pid n
    if [ "$1" = normal ]; then
        SW_DISPLAY_POOL=$pool sh "$support/private_display.sh" --kept sh "$out/note.sh" "$file"
    else
        SW_DISPLAY_POOL=$pool sh "$support/private_display.sh" --kept sh "$out/note.sh" "$file" hold &
        pid=$!
    fi
    read_note "$file" || return
    n=${note%% *}
    [ "$n" = "$kept" ] || fail "the run did not take the kept display :$kept but :$n"
    [ "$1" = normal ] || {
        kill_tree "$pid"
        gone "the run" "$pid"
    }
    alive "$kept_server" && [ "$(listener "$kept")" = "$kept_server" ] ||
        fail "the kept display's server is gone, or no longer listens"
    next=$(SW_DISPLAY_POOL=$pool sh "$support/private_display.sh" --kept sh -c 'echo "${DISPLAY#:}"')
    [ "$next" = "$kept" ] || fail "the next test did not get the kept display :$kept but :$next"
    untouched
}
kept_run normal
kept_run killed
# The pool ends when its command does, or is killed: its servers, the kept display's and the shared
# one's, go with their files, and so do its folder and its servers' runs' folders.
pool_end() { # pool_end normal|killed
    row="the pool's end, $1"
    local folder
    if [ "$1" = normal ]; then
        pkill -P "$pool_runner" sleep
    else
        kill_tree "$pool_runner"
    fi
    wait "$pool_runner" 2>/dev/null
    pool_runner=""
    gone "the kept display's server" "$kept_server"
    gone "the shared display's server" "$shared_server"
    no_files "$kept" "$kept_server"
    no_files "$shared" "$shared_server"
    # Ended normally, the pool removes its folder itself; killed, the shared server's watchdog does.
    [ "$1" = killed ] || [ ! -e "$pool" ] || fail "the pool's folder is left at its end"
    for folder in "$pool" $runs; do
        wait_until 15 test ! -e "$folder" || fail "the pool's folder $folder is left"
    done
    untouched
}
pool_end normal
start_pool
pool_end killed

# ---- a run with a mark, its process out of its tree ----
# A run whose processes carry a mark, as a desktop run's do: one of them leaves the run's tree for
# a session of its own, as a daemon does, where no kill of the tree reaches it. It notes its display,
# its server, that process, its mark and its folder, and with "hold" stays until it is killed.
cat > "$out/marked.sh" <<'MARKED'
X_SERVERS=$1
. "$X_SERVERS"
run=$(mktemp -d)
trap 'end_x_run "$run"' EXIT
start_x_run "$run" $$ --mark "SW_MARKED_RUN=$run" || exit 1
export SW_MARKED_RUN="$run"
(setsid sleep 600 < /dev/null > /dev/null 2>&1 & echo $! > "$run.out")
echo "$display $server $(cat "$run.out") SW_MARKED_RUN=$run $run" > "$2"
rm -f "$run.out"
[ -z "${3:-}" ] || exec sleep 600
MARKED
marked_run() { # marked_run normal|killed
    row="a run with a mark, its process out of its tree, $1"
    local file="$out/marked-$1" pid n server escaped mark folder
    if [ "$1" = normal ]; then
        sh "$out/marked.sh" "$X_SERVERS" "$file"
    else
        sh "$out/marked.sh" "$X_SERVERS" "$file" hold &
        pid=$!
    fi
    read_note "$file" || return
    read -r n server escaped mark folder <<NOTE
$note
NOTE
    if [ "$1" = killed ]; then
        alive "$escaped" && ! descendants "$pid" | grep -qx "$escaped" ||
            fail "no process of the run's runs outside its tree"
        # A display's lock file and socket the run never named, the lock naming that process, alive
        # until the run's end, as a host's lock file seen from a container may by chance.
        borrowed=$(free_number $((beside_n + 1)))
        printf '%10d\n' "$escaped" > "$XTMP/.X$borrowed-lock"
        echo "$borrowed $escaped" > "$out/borrowed"
        touch "$XTMP/.X11-unix/X$borrowed"
        kill_tree "$pid"
    fi
    gone "its Xvfb" "$server"
    gone "its process out of its tree" "$escaped"
    # shellcheck disable=SC2046 # the pids are words
    gone "a process of the run" $(run_pids "$mark")
    no_files "$n" "$server"
    wait_until 15 test ! -e "$folder" || fail "its folder $folder is left"
    untouched
    if [ -n "$borrowed" ]; then
        [ -f "$XTMP/.X$borrowed-lock" ] && [ -e "$XTMP/.X11-unix/X$borrowed" ] ||
            fail "display :$borrowed's lock file or socket, which the run never named, is gone"
        rm -f "$XTMP/.X$borrowed-lock" "$XTMP/.X11-unix/X$borrowed" "$out/borrowed"
        borrowed=""
    fi
}
marked_run normal
marked_run killed

# ---- a desktop run (weston and its XWayland) ----
desktop_run() { # desktop_run normal|killed
    row="desktop run, $1"
    local file="$out/desktop-$1" pid xvfb server xwayland owner mark folder
    if [ "$1" = normal ]; then
        SLEETWHISTLE_RUN_INFO=$file "$desktop" --gtest_filter='DesktopRunEnds.*' > "$out/desktop.log" 2>&1 ||
            fail "the desktop run failed: $(cat "$out/desktop.log")"
    else
        SLEETWHISTLE_RUN_INFO=$file SLEETWHISTLE_HOLD_RUN=1 "$desktop" --gtest_filter='DesktopRunEnds.*' \
            > "$out/desktop.log" 2>&1 &
        pid=$!
    fi
    read_note "$file" || return
    read -r xvfb server xwayland owner mark folder <<NOTE
$note
NOTE
    [ "$1" = normal ] || kill_tree "$pid"
    gone "its Xvfb" "$server"
    gone "its desktop (weston, whose lock file names it)" "$owner"
    # shellcheck disable=SC2046 # the pids are words
    gone "a process of the run" $(run_pids "$mark")
    no_files "$xvfb" "$server"
    no_files "$xwayland" "$owner"
    wait_until 15 test ! -e "$folder" || fail "its folder $folder is left"
    untouched
}
if [ -n "$desktop" ] && command -v weston > /dev/null && command -v Xwayland > /dev/null; then
    desktop_run normal
    desktop_run killed
else
    echo "no desktop run: no desktop test program, weston or Xwayland"
fi

[ $failed -eq 0 ] && echo "every run left nothing, and touched nothing it did not start"
exit $failed
