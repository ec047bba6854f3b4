#!/usr/bin/env bash
# Prints the ten slowest tests of the last CTest run in a build folder, with their times, so that a
# change sees what it adds to the suite. Prints nothing where that run left no log, or left it
# before the moment given (a file's time: a log older than that is some earlier run's).
# Usage: scripts/slowest_tests.sh <build folder> [file made before the run]
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
[ -z "${2:-}" ] || [ "$log" -nt "$2" ] || exit 0
echo "The ten slowest tests of the run, in seconds on $(nproc) cores:"
# Read whole by every step: head would end the sort early, and pipefail take that for a failure.
awk '/^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name) }
     /^Test time = / { printf "%8.1f  %s\n", $4, name }' "$log" | sort -rn | awk 'NR <= 10'
