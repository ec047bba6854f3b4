#!/bin/sh
# Runs a command, a test run, with a number of Xvfb displays kept for it, from which every test
# run through `private_display.sh --kept` takes one of its own, for the whole of its run, instead
# of starting a server: a server's start costs a test about a third of a second. One display for
# each test CTest runs at once, and no test waits for one.
# Usage: display_pool.sh <displays> command [arguments...]
#
# The servers do not reset between tests (-noreset), as the suite's shared display does not: a
# server that resets when its last client goes drops a client still connecting, and a test's
# programs come and go. They go when this script goes, whatever ended it (watched_xvfb.sh).
set -u
here=$(dirname "$0")
. "$here/watched_xvfb.sh"
count=$1
shift
pool=$(mktemp -d)
servers=""
trap 'stop_watched_xvfb $servers; rm -rf "$pool"' EXIT
trap 'exit 143' TERM INT
i=0
while [ "$i" -lt "$count" ]; do
    mkdir "$pool/.server$i"
    start_watched_xvfb "$pool/.server$i" $$ -screen 0 1024x768x24 +extension GLX -noreset -nolisten tcp || exit 1
    echo "$server" > "$pool/$display"
    servers="$servers $server"
    i=$((i + 1))
done
SW_DISPLAY_POOL=$pool "$@"
