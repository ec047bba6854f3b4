# The suite's X servers, all started and ended here: the display launchers (private_display.sh,
# display_pool.sh) source it, and the desktop runs run it as a program. Sourced, set X_SERVERS to
# its path first: its watchdog runs it again.
#
# A run is a folder of its own, empty at its start, that holds what the run started:
#   server.pid       the Xvfb's pid
#   displays         a line "<number> <pid> <inode>" for each display the run started: its Xvfb,
#                    and those its compositors said they made (an XWayland, note_display), with the
#                    process their lock file named and the lock file's inode then
#   mark             where given, the environment word ("VAR=value") that every process of the run
#                    carries, and no other: a desktop run's runtime folder
#   remove           where given, more folders to remove when the run ends (a desktop run's own)
# The Xvfb runs outside the caller's processes, so that CTest's kill of a test's whole tree at its
# timeout (SIGKILL, which no trap sees) leaves it to a watchdog that ends it with SIGTERM: a server
# so ended removes its own lock file and socket. When the watched process has gone, the watchdog
# kills what still runs of the run, ends its Xvfb, and removes the lock file and socket of each
# display written down whose lock still names the process written down, now gone. Nothing else in
# the temporary folder is touched, and nothing is killed that the run did not start.

# The arguments of every server of the suite's, beside its screen (1024x768 unless asked): GLX for
# the game, no reset when the last client goes (a test's programs come and go, and a reset drops a
# client still connecting), no TCP, and no key repeat within a minute: a key that xdotool holds for
# 0.2 s, held past the usual 660 ms on a starved machine, would be pressed again by the server, and
# a window manager's toggle key (metacity's, xfwm4's Alt+F11) would toggle back. No screen saver
# (-s 0): the game leaves the desktop's idle time to the player and goes out of play under X's
# saver, which would come ten minutes into a kept display nobody touches and hold every test after
# it; a run that checks the saver sets its own timeout (xset s).
XVFB_ARGUMENTS="+extension GLX -noreset -nolisten tcp -ardelay 60000 -s 0"
XTMP=/tmp # where X servers keep their lock files and sockets, whatever TMPDIR says
# The display numbers the suite's servers take: far above those of desktops and their XWayland,
# which count from 0. A number with a lock file or a socket is never tried, though its abstract
# socket may be free: a container with a network of its own that shares the host's X socket
# folder sees the host's :0 so, and a server started there would replace the host's socket.
X_FIRST=500
X_COUNT=500
# The session bus of everything run on the suite's displays: none. With no bus in the environment
# (ssh, a CI container, a console), SDL's D-Bus use autolaunches one where dbus-launch is installed:
# it writes .dbus/ into the run's HOME and its dbus-daemon lives as long as the display. With the
# machine's bus named there, a run would talk to the user's own desktop. An address no socket can
# have (nothing lies below /dev/null) makes every run meet no bus, as it does where dbus-launch is
# not installed.
NO_SESSION_BUS=unix:path=/dev/null/no-session-bus

# start_x_run <folder> <pid> [--size WxH] [--mark VAR=value] [--remove folder] [Xvfb arguments...]
# starts an Xvfb on a free display number of the suite's own, watched as above. Sets `display` to
# the display's number and `server` to the server's pid; where the server did not start, writes its
# log to the standard error and returns 1.
start_x_run() {
    local folder=$1 watched=$2 size=1024x768 i=0
    shift 2
    while [ $# -gt 0 ]; do
        case $1 in
        --size) size=$2 ;;
        --mark) printf '%s\n' "$2" > "$folder/mark" ;;
        --remove) printf '%s\n' "$2" >> "$folder/remove" ;;
        *) break ;;
        esac
        shift 2
    done
    mkfifo "$folder/display"
    (
        setsid sh "$X_SERVERS" watch_x_run "$folder" "$watched" "$size" "$@" </dev/null >/dev/null 2>&1 &
    )
    display=""
    read -r display < "$folder/display" || true
    # The pid is written as the server starts: a server quick to say its number may come first.
    while [ ! -f "$folder/server.pid" ] && [ $i -lt 100 ]; do
        sleep 0.01
        i=$((i + 1))
    done
    server=$(cat "$folder/server.pid" 2>/dev/null)
    if [ -n "$display" ] && [ -n "$server" ]; then
        echo "$display $server $(lock_inode "$display")" >> "$folder/displays"
        return 0
    fi
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    return 1
}

# start_server <folder> <size> [Xvfb arguments...]: an Xvfb on the first number of the suite's
# range, from a place of this process's, that has neither a lock file nor a socket and that the
# server then takes: its lock file names it and its socket is there. Servers started at once may
# pick one number; the server that loses ends at once, and the next number is tried. Prints the
# number, or nothing where none was had.
start_server() {
    local folder=$1 size=$2 i=0 n pid
    shift 2
    while [ $i -lt $X_COUNT ]; do
        n=$((X_FIRST + ($$ + i) % X_COUNT))
        i=$((i + 1))
        [ -e "$XTMP/.X$n-lock" ] || [ -e "$XTMP/.X11-unix/X$n" ] && continue
        # shellcheck disable=SC2086 # the arguments are words
        Xvfb ":$n" -screen 0 "${size}x24" $XVFB_ARGUMENTS "$@" 2>"$folder/server.log" &
        pid=$!
        echo "$pid" > "$folder/server.new" && mv "$folder/server.new" "$folder/server.pid"
        while alive "$pid" && { [ "$(lock_pid "$n")" != "$pid" ] || [ ! -e "$XTMP/.X11-unix/X$n" ]; }; do
            sleep 0.02
        done
        if alive "$pid"; then
            echo "$n"
            return 0
        fi
        wait "$pid" 2>/dev/null
        rm -f "$folder/server.pid"
    done
}

# The watchdog, in a session of its own: the server, then the wait for the watched process.
watch_x_run() {
    local folder=$1 watched=$2 size=$3
    shift 3
    start_server "$folder" "$size" "$@" > "$folder/display"
    # One process that asks the kernel five times a second: no process forked a round, which a
    # busy machine would feel.
    tail --pid="$watched" -s 0.2 -f /dev/null
    end_x_run "$folder" kill
    wait
    sweep_run_displays "$folder"
    # A folder given to another user (a desktop run's, as nobody) may have been put back as a link:
    # only a folder itself is removed.
    [ ! -f "$folder/remove" ] || while read -r path; do
        path=${path%/}
        [ -L "$path" ] || rm -rf "$path"
    done < "$folder/remove"
    rm -rf "$folder"
}

# end_x_run <folder> [kill]: ends the run's Xvfb, waiting for it a while, and removes what its
# displays left. With kill, first kills what still runs of the run (a test killed before its end
# could not).
end_x_run() {
    local mark server
    mark=$(cat "$1/mark" 2>/dev/null)
    if [ -n "$mark" ] && [ "${2:-}" = kill ]; then
        # shellcheck disable=SC2046 # the pids are words
        kill -KILL $(run_pids "$mark") 2>/dev/null
        wait_gone 5 $(run_pids "$mark")
    fi
    # Never a SIGKILL for the server, which would leave its socket: on a busy machine it may take
    # a while to end, and the watchdog waits for it to the end.
    server=$(cat "$1/server.pid" 2>/dev/null)
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait_gone 10 "$server"
    fi
    sweep_run_displays "$1"
}

# note_display <folder> <number>: writes down a display a compositor of the run's said it made (its
# XWayland), with the process its lock file names now and the lock file's inode, where that process
# is one of the run's. Only displays a compositor names are taken: another display's lock file may
# name a pid of the run's by chance (a host's, its pid counted in the host's pid namespace).
note_display() {
    local mark owner
    case $2 in "" | *[!0-9]*) return 0 ;; esac
    mark=$(cat "$1/mark" 2>/dev/null)
    owner=$(lock_pid "$2")
    [ -n "$mark" ] && [ -n "$owner" ] && grep -qsxzF "$mark" "/proc/$owner/environ" || return 0
    grep -qs "^$2 $owner " "$1/displays" || echo "$2 $owner $(lock_inode "$2")" >> "$1/displays"
}

# sweep_run_displays <folder>: the lock file and socket of each display written down whose lock
# is still the file written down (its inode) and names the process written down, which has gone.
sweep_run_displays() {
    local n pid inode
    [ -f "$1/displays" ] || return 0
    while read -r n pid inode; do
        case "$n$pid$inode" in *[!0-9]* | "") continue ;; esac
        [ "$(lock_inode "$n")" = "$inode" ] && [ "$(lock_pid "$n")" = "$pid" ] && ! alive "$pid" || continue
        rm -f "$XTMP/.X$n-lock" "$XTMP/.X11-unix/X$n"
    done < "$1/displays"
}

# lock_pid <display number>: the pid its lock file names, or nothing.
lock_pid() {
    { tr -dc 0-9 < "$XTMP/.X$1-lock"; } 2>/dev/null
}

# lock_inode <display number>: its lock file's inode, or nothing.
lock_inode() {
    stat -c %i "$XTMP/.X$1-lock" 2>/dev/null
}

# alive <pid>: a process, and not one dead and waiting to be reaped.
alive() {
    [ -n "$1" ] && [ -d "/proc/$1" ] && ! grep -qs ') Z ' "/proc/$1/stat"
}

# wait_gone <seconds> <pid...>: waits until none of the processes is alive; false at the deadline.
wait_gone() {
    local i=$(($1 * 20)) still pid
    shift
    while [ $i -gt 0 ]; do
        still=""
        for pid in "$@"; do
            ! alive "$pid" || still=1
        done
        [ -n "$still" ] || return 0
        sleep 0.05
        i=$((i - 1))
    done
    return 1
}

# run_pids <VAR=value>: the processes whose environment holds the word, one a line.
run_pids() {
    local environ pid
    for environ in $(grep -lsxzF "$1" /proc/[0-9]*/environ); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        echo "$pid"
    done
}

# run_processes <VAR=value>: the same, as "pid command line".
run_processes() {
    local pid command
    for pid in $(run_pids "$1"); do
        command=$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null) && echo "$pid $command"
    done
}

# Run as a program: x_servers.sh <command> [arguments...]. start prints "<display> <pid>".
case "${0##*/}" in
x_servers.sh)
    set -u
    X_SERVERS=$0
    command=$1
    shift
    case $command in
    start) start_x_run "$@" && echo "$display $server" ;;
    watch_x_run | end_x_run | note_display | run_processes) "$command" "$@" ;;
    *)
        echo "x_servers.sh: unknown command $command" >&2
        exit 2
        ;;
    esac
    ;;
esac
