#!/bin/sh
# The suite's kept displays (display_pool.sh) as the private display's launcher takes them: each
# kept run at once has a display of its own, a run past the pool's size gets a server of its own,
# a display comes back for a later run, a run that asks for a new server gets one whatever the pool
# holds, and no server or lock file of the pool's outlives it.
# Usage: display_pool_test.sh path/to/tests/support
set -eu
support=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "$*"
    exit 1
}

# Three kept runs at once on a pool of two. Each holds its display until all three have one.
cat > "$out/runs.sh" <<'RUNS'
set -eu
for kept in "$SW_DISPLAY_POOL"/*; do echo "${kept##*/} $(cat "$kept")"; done > "$1/servers"
ls "$SW_DISPLAY_POOL" > "$1/pool"
for n in 1 2 3; do
    sh "$2/private_display.sh" --kept sh -c 'echo "${DISPLAY#:}" > "$1.display"; touch "$1.ready"
        while [ "$(ls "${1%/*}" | grep -c ready)" -lt 3 ]; do sleep 0.05; done' - "$1/run$n" &
done
wait
sh "$2/private_display.sh" --kept sh -c 'echo "${DISPLAY#:}"' > "$1/later"
sh "$2/private_display.sh" sh -c 'echo "${DISPLAY#:}"' > "$1/new"
RUNS
sh "$support/display_pool.sh" 2 sh "$out/runs.sh" "$out" "$support"

pool=$(cat "$out/pool")
[ "$(echo "$pool" | wc -l)" -eq 2 ] || fail "the pool does not hold two displays: $pool"
taken=$(cat "$out"/run*.display | sort)
in_pool=$(echo "$taken" | grep -cxF "$pool" || true)
[ "$(echo "$taken" | sort -u | wc -l)" -eq 3 ] || fail "two runs at once shared a display: $taken"
[ "$in_pool" -eq 2 ] || fail "not two of the three runs took the pool's displays: $taken of $pool"
echo "$pool" | grep -qxF "$(cat "$out/later")" || fail "a later run did not take a kept display: $(cat "$out/later")"
! echo "$pool" | grep -qxF "$(cat "$out/new")" || fail "a run asking for a new server took a kept display"
# The display's number may already serve another run's server: what must be gone is this server,
# and a lock file naming it.
while read -r d pid; do
    ! kill -0 "$pid" 2>/dev/null || fail "display :$d's server outlived the pool"
    ! grep -qw "$pid" "/tmp/.X$d-lock" 2>/dev/null || fail "display :$d's lock file outlived the pool"
done < "$out/servers"
echo "pool $(echo $pool), runs $(echo $taken), later $(cat "$out/later"), new $(cat "$out/new")"
