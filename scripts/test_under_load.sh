#!/usr/bin/env bash
# Runs the whole test suite as scripts/test.sh runs it, on a busy machine: the suite and as many
# busy loops as cores are pinned to the same cores, so every test shares its core with a loop
# that never yields. Afterwards it lists the X servers' sockets and lock files the run left in the
# temporary folder (those of displays no server answers any more), and fails when there are any.
# Usage: scripts/test_under_load.sh [ctest arguments...]
#   LOAD_CORES  the cores to pin to, as taskset takes them (default: all but the first two, or all
#               on a machine of four cores or fewer)
#   LOAD_LOOPS  the busy loops (default: one a core of LOAD_CORES)
set -uo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc --all)
default_cores=$([ "$cores" -gt 4 ] && echo "2-$((cores - 1))" || echo "0-$((cores - 1))")
LOAD_CORES=${LOAD_CORES:-$default_cores}
LOAD_LOOPS=${LOAD_LOOPS:-$(taskset -c "$LOAD_CORES" nproc)}
tmp=/tmp # where X servers keep them, whatever TMPDIR says

x_leftovers() { # the X servers' sockets and lock files in the temporary folder, one a line
    ls -1d "$tmp"/.X*-lock "$tmp"/.X11-unix/X* 2>/dev/null | sort
}

before=$(x_leftovers)
loops=()
stop_loops() {
    [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null
    wait "${loops[@]}" 2>/dev/null
    loops=()
}
trap stop_loops EXIT
for _ in $(seq "$LOAD_LOOPS"); do
    taskset -c "$LOAD_CORES" sh -c 'while :; do :; done' &
    loops+=($!)
done
echo "== the suite on cores $LOAD_CORES beside $LOAD_LOOPS busy loops"
status=0
taskset -c "$LOAD_CORES" bash scripts/test.sh "$@" || status=$?
stop_loops

# A new socket that a process still listens on, or lock file that names a live process, belongs to
# a server that runs on: another program's beside the run, or one the run left running. The others
# are left behind.
X_SERVERS=tests/support/x_servers.sh
. "$X_SERVERS"
served() { # served <socket or lock file>
    local n=${1##*X}
    n=${n%-lock}
    grep -qE "[ @]$tmp/\.X11-unix/X$n " <<< "$listening" && return 0
    alive "$(lock_pid "$n")"
}
# The sockets listened on, read whole: grep -q in a pipe from ss ends ss with SIGPIPE where it
# matches early in a long list, which pipefail took for no match.
listening=$(ss -xlH 2>/dev/null)
new=$(comm -13 <(echo "$before") <(x_leftovers) | sed '/^$/d')
left="" running=""
for file in $new; do
    if served "$file"; then running+="$file"$'\n'; else left+="$file"$'\n'; fi
done
echo "== X sockets and lock files before the run:"
echo "${before:-(none)}"
[ -z "$running" ] || printf '== new, of displays still served (by this run or another program):\n%s' "$running"
if [ -n "$left" ]; then
    printf '== left by the run:\n%s' "$left"
    [ $status -ne 0 ] || status=1
else
    echo "== none left by the run"
fi
exit $status
