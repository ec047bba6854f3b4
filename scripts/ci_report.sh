#!/usr/bin/env bash
# Where a CI run's time went, as Markdown for docs/ci.md, read from what .ci/run printed: its stage
# table, each test pass's tests, their summed time, its wall time and what a minute more of tests
# adds to it, and the ten slowest tests of the whole run with the pass each ran in. Nothing is typed
# by hand: the figures are the log's.
# Usage: scripts/ci_report.sh <.ci/run's output>
set -euo pipefail
log=${1:?usage: scripts/ci_report.sh <log of .ci/run>}
[ -r "$log" ] || { echo "cannot read $log" >&2; exit 2; }

# The stage table .ci/run prints at its end, after its heading: its rows, "<seconds> s  <stage>".
stages=$(awk '/^== CI.s stages, wall time on / { on = 1; next } on && /^ *[0-9]+ s  / { print }' "$log")
heading=$(grep -m1 '^== CI.s stages, wall time on ' "$log" | sed 's/^== //') ||
    { echo "$log holds no stage table: not the whole output of .ci/run" >&2; exit 1; }
echo "$heading:"
echo
echo "| stage | seconds |"
echo "|---|---|"
sed -E 's/^ *([0-9]+) s  (.*)$/| \2 | \1 |/' <<< "$stages"
echo

# Each pass: the tests CTest ran under a "== " heading, their summed time, and the wall time
# CTest gave. A line of a test is "<i>/<n> Test #<k>: <name> .... <status> <seconds> sec".
tests=$(mktemp)
trap 'rm -f "$tests"' EXIT
awk -v tests="$tests" '
    /^== / { pass = substr($0, 4); next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
        line = $0
        sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", line)
        seconds = $(NF - 1)
        name = line
        sub(/ \.+.*$/, "", name)
        sub(/  # GetParam.*$/, "", name)
        count[pass]++; summed[pass] += seconds
        if (!(pass in seen)) { seen[pass] = 1; order[++passes] = pass }
        printf "%.1f\t%s\t%s\n", seconds, pass, name > tests
    }
    /^Total Test time \(real\) = / { wall[pass] = $(NF - 1) }
    END {
        # A second of a test costs the wall time of its pass over the time summed of all its tests:
        # a minute-long run added to a pass adds about sixty of those.
        print "| pass | tests | their times summed, s | wall, s | a minute-long run adds, s |"
        print "|---|---|---|---|---|"
        for (i = 1; i <= passes; i++) {
            p = order[i]
            printf "| %s | %d | %.0f | %.0f | %.0f |\n", p, count[p], summed[p], wall[p],
                (summed[p] > 0 ? 60 * wall[p] / summed[p] : 0)
        }
    }' "$log"
echo
echo "The ten slowest tests:"
echo
echo "| test | pass | seconds |"
echo "|---|---|---|"
# Read whole by every step: head would end the sort early, and pipefail take that for a failure.
sort -t$'\t' -k1,1 -rn "$tests" | awk -F'\t' 'NR <= 10 { printf "| `%s` | %s | %s |\n", $3, $2, $1 }'
