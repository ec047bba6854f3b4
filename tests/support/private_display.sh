#!/bin/sh
# Runs a command on an X display of its own, with no session bus (x_servers.sh). The tests that
# read the window's pixels or the pointer, and the scripted game runs, which move the pointer, run
# through it: nothing another test does on a display can change what they read.
# Usage: private_display.sh [--kept | --size WxH] [--without EXTENSION]... command [arguments...]
#
# Without --kept, the command gets a server of its own, started for it and stopped when it ends: it
# meets the display as new. With --kept, where SW_DISPLAY_POOL names a folder of displays kept for
# the whole suite (display_pool.sh), it takes a free one instead, and meets it as the test before
# left it: each file there is named by its display's number and holds its server's pid, and a
# display is taken by locking its file. The lock is held by the command and every process it
# starts, so a display is not handed on while anything of a test killed at its timeout still runs
# on it. Where there is no pool, or no free display in it (a run with more tests at once than
# displays), the command gets a server of its own. --size gives a server of its own a screen of
# that size instead of 1024x768, and --without starts it without the extension named (always a
# server of its own).
set -u
# CTest lists a program's tests through this script before every run, in a few seconds' time: a
# listing needs no display, and a server started for it on a busy machine made it run out of time.
kept=""
size=1024x768
without=""
while :; do
    case "${1:-}" in
    --kept)
        kept=1
        shift
        ;;
    --size)
        size=$2
        shift 2
        ;;
    --without)
        without="$without -extension $2"
        shift 2
        ;;
    *) break ;;
    esac
done
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
X_SERVERS=$(dirname "$0")/x_servers.sh
. "$X_SERVERS"
# The command meets no session bus (x_servers.sh).
export DBUS_SESSION_BUS_ADDRESS="$NO_SESSION_BUS"
if [ -n "$kept" ] && [ -z "$without" ] && [ -n "${SW_DISPLAY_POOL:-}" ]; then
    for file in "$SW_DISPLAY_POOL"/*; do
        [ -f "$file" ] && kill -0 "$(cat "$file")" 2>/dev/null || continue
        exec 9<"$file"
        flock -n 9 && DISPLAY=":${file##*/}" exec "$@"
        exec 9<&-
    done
fi

run=$(mktemp -d)
trap 'end_x_run "$run"' EXIT
trap 'exit 143' TERM INT
# shellcheck disable=SC2086 # the extensions' arguments are words
start_x_run "$run" $$ --size "$size" $without || exit 1
DISPLAY=":$display" "$@"
