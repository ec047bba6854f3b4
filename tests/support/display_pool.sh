#!/bin/sh
# Runs a command, a test run, with the suite's Xvfb displays: one shared by the tests that need no
# display of their own (DISPLAY), and a number kept for it, from which every test run through
# `private_display.sh --kept` takes one of its own, for the whole of its run, instead of starting a
# server: a server's start costs a test about a third of a second. One kept display for each test
# CTest runs at once, and no test waits for one.
# Usage: display_pool.sh <displays> command [arguments...]
#
# The servers go when this script goes, whatever ended it (x_servers.sh).
set -u
X_SERVERS=$(dirname "$0")/x_servers.sh
. "$X_SERVERS"
count=$1
shift
pool=$(mktemp -d)
trap 'for run in "$pool"/.server*; do end_x_run "$run"; done; rm -rf "$pool"' EXIT
trap 'exit 143' TERM INT
mkdir "$pool/.server-shared"
start_x_run "$pool/.server-shared" $$ || exit 1
shared=$display
i=0
while [ "$i" -lt "$count" ]; do
    mkdir "$pool/.server$i"
    start_x_run "$pool/.server$i" $$ || exit 1
    echo "$server" > "$pool/$display"
    i=$((i + 1))
done
DISPLAY=":$shared" SW_DISPLAY_POOL=$pool "$@"
