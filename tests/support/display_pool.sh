#!/bin/sh
# Runs a command, a test run, with the suite's Xvfb displays: one shared by the tests that need no
# display of their own (DISPLAY), and a number kept for it, from which every test run through
# `private_display.sh --kept` takes one of its own, for the whole of its run, instead of starting a
# server: a server's start costs a test about a third of a second. One kept display for each test
# CTest runs at once, and no test waits for one.
# Usage: display_pool.sh <displays> command [arguments...]
#
# The servers and the pool's folder go when this script goes, whatever ended it (x_servers.sh): the
# shared server's watchdog removes the folder where this script could not (killed with SIGKILL).
set -u
X_SERVERS=$(dirname "$0")/x_servers.sh
. "$X_SERVERS"
count=$1
shift
pool=$(mktemp -d)
trap 'for run in "$pool"/.server*; do end_x_run "$run"; done; rm -rf "$pool"' EXIT
trap 'exit 143' TERM INT
# run_folder <name>: a folder of a server's run, linked from the pool's as <name>. It lies outside
# the pool's folder: the shared server's watchdog removes that while another watchdog may still be
# ending its server from its own folder.
run_folder() {
    run=$(mktemp -d) && ln -s "$run" "$pool/$1"
}
run_folder .server-shared && start_x_run "$run" $$ --remove "$pool" || exit 1
shared=$display
i=0
while [ "$i" -lt "$count" ]; do
    run_folder ".server$i" && start_x_run "$run" $$ || exit 1
    echo "$server" > "$pool/$display"
    i=$((i + 1))
done
# No test meets a session bus (x_servers.sh).
DISPLAY=":$shared" SW_DISPLAY_POOL=$pool DBUS_SESSION_BUS_ADDRESS=$NO_SESSION_BUS "$@"
