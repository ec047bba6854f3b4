# Sourced by the display launchers: an Xvfb that goes when the process it serves goes.
#
# start_watched_xvfb <folder> <pid> [Xvfb arguments...] starts an Xvfb on a free display number
# that Xvfb picks itself (so parallel starts never race for one). A watchdog outside the caller's
# processes stops it with SIGTERM once <pid> has gone, whatever ended it: CTest ends a test that
# runs past its timeout with SIGKILL, which no trap sees, and a server killed so leaves its socket
# and lock file behind (or, killed not at all, runs on); on SIGTERM the server removes both itself.
# The folder, the caller's own and empty, holds the server's log and is removed with the server.
# Sets `display` to the display's number and `server` to the server's pid; where the server did
# not start, writes its log to the standard error and returns 1.
start_watched_xvfb() {
    folder=$1
    watched=$2
    shift 2
    mkfifo "$folder/display"
    (
        setsid sh -c '
            folder=$1 watched=$2
            shift 2
            Xvfb -displayfd 3 "$@" 3>"$folder/display" 2>"$folder/server.log" &
            server=$!
            echo "$server" > "$folder/server.pid"
            # tail asks the kernel five times a second, in one process: a loop of sleeps forked
            # five processes a second, which cost a busy machine several per cent of a core.
            tail --pid="$watched" -s 0.2 -f /dev/null
            kill "$server" 2>/dev/null
            wait "$server" 2>/dev/null
            rm -rf "$folder"
        ' - "$folder" "$watched" "$@" </dev/null >/dev/null 2>&1 &
    )
    display=""
    read -r display < "$folder/display" || true
    server=$(cat "$folder/server.pid" 2>/dev/null)
    [ -n "$display" ] && return 0
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    return 1
}

# stop_watched_xvfb <pid...> stops the servers and waits, for up to five seconds, until they have
# gone: they are not the caller's children, so it asks.
stop_watched_xvfb() {
    [ $# -gt 0 ] || return 0
    kill "$@" 2>/dev/null
    i=0
    while [ $i -lt 100 ] && any_alive "$@"; do
        sleep 0.05
        i=$((i + 1))
    done
}

# Whether any of the pids is still a process (kill -0 with several pids answers differently from
# one shell to another).
any_alive() {
    for pid in "$@"; do
        kill -0 "$pid" 2>/dev/null && return 0
    done
    return 1
}
