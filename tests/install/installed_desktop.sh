#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks how the installed game meets the desktop.
# Usage: installed_desktop.sh CASE BUILD_DIR APP_ID [LICENCE_FILE...]
#   files   the desktop entry and AppStream metadata pass their validators with nothing to say, the
#           six icons are RGBA PNGs of their sizes, Icon names an installed icon, Exec the installed
#           program (the prefix holds a blank, a $ and a %, which Exec must quote), the licence texts
#           are there and install_manifest.txt lists every file for removal;
#   window  the installed game's window has the entry's id as its class and carries the icon;
#   no-icon without its icon the game still opens its window, with one entry in the error log.
# The window cases need a display of their own (the game moves the pointer).
set -euo pipefail
case_name=$1 build=$2 id=$3
shift 3
work=$(mktemp -d)
game=""
cleanup() {
    if [ -n "$game" ]; then kill -KILL "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_into() {
    cmake --install "$build" --prefix "$1" >"$work/install.log" || {
        cat "$work/install.log" >&2
        fail "cmake --install into $1"
    }
}

# Width, height and colour type of a PNG's header; fails when the file is not a PNG.
png_header() {
    local sig
    sig=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
    [ "$sig" = 89504e470d0a1a0a ] || fail "$1 is not a PNG"
    od -An -tu1 -j16 -N10 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8, $10 }'
}

# The program a desktop entry's Exec names: the file's string escapes undone, then Exec's quoting.
exec_program() {
    local exec
    exec=$(sed -n 's/^Exec=//p' "$1")
    exec=${exec//\\\\/\\}
    if [[ $exec == \"*\" ]]; then
        exec=${exec:1:${#exec}-2}
        exec=$(printf '%s' "$exec" | sed 's/\\\(["`$\\]\)/\1/g')
    fi
    printf '%s' "${exec//%%/%}"
}

check_files() {
    local prefix="$work/in stall\$1%u" entry meta out size
    install_into "$prefix"
    entry="$prefix/share/applications/$id.desktop"
    meta="$prefix/share/metainfo/$id.metainfo.xml"
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    [ -f "$meta" ] || fail "no AppStream metadata at $meta"

    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate has something to say: $out"
    out=$(appstreamcli validate --no-net "$meta" 2>&1) || fail "appstreamcli validate: $out"
    if grep -Eq '^[EW]:' <<<"$out"; then fail "appstreamcli validate: $out"; fi

    for size in 16 32 48 64 128 256; do
        local icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ -f "$icon" ] || fail "no ${size}px icon at $icon"
        [ "$(png_header "$icon")" = "$size $size 6" ] ||
            fail "$icon is $(png_header "$icon") (width height colour type), not a ${size}x${size} RGBA PNG"
    done
    local icon_name
    icon_name=$(sed -n 's/^Icon=//p' "$entry")
    compgen -G "$prefix/share/icons/hicolor/*/apps/$icon_name.png" >/dev/null ||
        fail "Icon=$icon_name names no installed icon"
    [ "$(sed -n 's/^StartupWMClass=//p' "$entry")" = "$id" ] || fail "StartupWMClass is not $id"

    local program
    program=$(exec_program "$entry")
    [ "$program" = "$prefix/bin/sleetwhistle" ] || fail "Exec names '$program', not the installed program"
    [ -x "$program" ] || fail "Exec's program $program is not executable"

    for licence in "$@"; do
        [ -s "$prefix/share/doc/sleetwhistle/$licence" ] || fail "no licence text $licence"
    done

    # Every installed file is listed, so `xargs rm < install_manifest.txt` removes the game whole.
    while IFS= read -r -d '' file; do
        grep -Fxq "$file" "$build/install_manifest.txt" || fail "install_manifest.txt does not list $file"
    done < <(find "$prefix" -type f -print0)
}

# Starts the installed game on its own display's real clock, with its own homes.
start_game() {
    mkdir -p "$work/data" "$work/cache"
    echo "60000 close" >"$work/input.txt"
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" SLEETWHISTLE_HEADLESS=1 \
        SLEETWHISTLE_INPUT="$work/input.txt" "$1/bin/sleetwhistle" >"$work/game.log" 2>&1 &
    game=$!
}

# The game's top-level window, once it is there (empty after 30 seconds).
game_window() {
    local i id
    for i in $(seq 300); do
        id=$(xwininfo -root -children 2>/dev/null | awk '/"Sleetwhistle V/ { print $1; exit }')
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        kill -0 "$game" 2>/dev/null || return
        sleep 0.1
    done
}

# "W H" of the window icon's first picture, or nothing while it has none.
window_icon_size() {
    xprop -notype -id "$1" -f _NET_WM_ICON 32c '=$0 $1\n' _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON=//p'
}

check_window() {
    local prefix="$work/prefix" window size="" i
    install_into "$prefix"
    start_game "$prefix"
    window=$(game_window)
    [ -n "$window" ] || { cat "$work/game.log" >&2; fail "the installed game opened no window"; }
    for i in $(seq 100); do
        size=$(window_icon_size "$window")
        [ -z "$size" ] || break
        sleep 0.1
    done
    [ "$size" = "128 128" ] || fail "the window carries no 128x128 icon (_NET_WM_ICON: '$size')"
    local class
    class=$(xprop -notype -id "$window" WM_CLASS)
    [ "$class" = "WM_CLASS = \"$id\", \"$id\"" ] || fail "the window's class is not the entry's id: $class"
    # A task list that shows icon names labels the window by its title, not by its class.
    local title names
    title=$(xprop -notype -id "$window" _NET_WM_NAME)
    title=${title#*= }
    names=$(xprop -notype -id "$window" _NET_WM_ICON_NAME WM_ICON_NAME)
    [ "$names" = "_NET_WM_ICON_NAME = $title"$'\n'"WM_ICON_NAME = $title" ] ||
        fail "the window's icon is not named by its title ($title): $names"
}

check_without_icon() {
    local prefix="$work/prefix" window log i
    install_into "$prefix"
    rm "$prefix/share/icons/hicolor/128x128/apps/$id.png"
    start_game "$prefix"
    window=$(game_window)
    [ -n "$window" ] || { cat "$work/game.log" >&2; fail "without its icon, the game opened no window"; }
    log="$work/data/Brindlecove/Sleetwhistle/ErrorLog.txt"
    for i in $(seq 100); do
        [ ! -f "$log" ] || break
        sleep 0.1
    done
    [ -f "$log" ] || fail "a missing icon left no entry in the error log"
    sleep 1 # time for a second entry, were there one
    kill -0 "$game" 2>/dev/null || fail "the game ended without its icon"
    [ "$(grep -c '^Date: ' "$log")" = 1 ] || fail "the error log has more than one entry: $(cat "$log")"
    grep -Fq "Window icon not set: cannot read the window icon '$prefix/share/icons/hicolor/128x128/apps/$id.png'" \
        "$log" || fail "the error log does not name the missing icon: $(cat "$log")"
    [ -z "$(window_icon_size "$window")" ] || fail "the window has an icon though none could be read"
}

case "$case_name" in
files) check_files "$@" ;;
window) check_window ;;
no-icon) check_without_icon ;;
*) fail "unknown case $case_name" ;;
esac
echo "$case_name: passed"
