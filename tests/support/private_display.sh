#!/bin/sh
# Runs a command on an X display of its own: a fresh Xvfb on a free display number that Xvfb
# picks itself (so parallel runs never race for one), stopped when the command ends. The tests that
# read the window's pixels or the pointer, and the scripted game runs, which move the pointer, run
# through it: nothing another test does on a display can change what they read.
# Usage: private_display.sh command [arguments...]
#
# The server is started by a watchdog outside this script's processes. CTest ends a test that runs
# past its timeout with SIGKILL, which no trap sees, and a server killed so leaves its socket and
# lock file behind (or, killed not at all, runs on). The watchdog sees this script go, whatever
# ended it, and stops the server with SIGTERM, on which the server removes both itself.
set -u
# CTest lists a program's tests through this script before every run, in a few seconds' time: a
# listing needs no display, and a server started for it on a busy machine made it run out of time.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
dir=$(mktemp -d)
mkfifo "$dir/display"
(
    setsid sh -c '
        Xvfb -displayfd 3 -screen 0 1024x768x24 +extension GLX -noreset -nolisten tcp 3>"$1/display" \
            2>"$1/server.log" &
        server=$!
        echo "$server" > "$1/server.pid"
        while kill -0 "$2" 2>/dev/null && kill -0 "$server" 2>/dev/null; do sleep 0.2; done
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        rm -rf "$1"
    ' - "$dir" "$$" </dev/null >/dev/null 2>&1 &
)
server=""
stop_server() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    # Not this script's child: it is waited for by asking, for up to five seconds.
    i=0
    while [ -n "$server" ] && kill -0 "$server" 2>/dev/null && [ $i -lt 100 ]; do
        sleep 0.05
        i=$((i + 1))
    done
}
trap 'stop_server' EXIT
trap 'exit 143' TERM INT
read -r display < "$dir/display" || true
server=$(cat "$dir/server.pid" 2>/dev/null)
if [ -z "$display" ]; then
    echo "private_display.sh: Xvfb did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
