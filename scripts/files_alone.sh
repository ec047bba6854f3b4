#!/usr/bin/env bash
# Checks that every file compiles alone, outside the batch the unity build puts it in, where a
# header another file of the batch included may hide a missing include. Configures a build folder
# file by file (CMAKE_UNITY_BUILD off; every target, the GL test programs and the benchmarks too)
# without building it, and runs each compile command CMake wrote there with -fsyntax-only: the
# compiler reads, checks and warns (as errors, as in the build) as it does building the file, and
# generates no code, which the batched builds do. Prints each file that fails, with its errors.
# A file that passed is noted in a cache (ALONE_CACHE; by default, for root
# /var/cache/sleetwhistle/alone, else the cache home's sleetwhistle/alone; empty: none) by a hash of
# the compiler's version, its command (the tree's own path taken out, so that every clone finds it)
# and the name and hash of every file it reads, system headers too, as the preprocessor lists
# them: a file with the same hash passed before, and is not checked again. A failure is never noted.
# The list is kept too, under the version and the command alone: a later run hashes the files the
# lists name, each once for all, and finds the marks without running the preprocessor a file, which
# costs about as much as the check. A file with no list, or whose list names a file now gone or
# unreadable, is checked. As no preprocessor runs then, a header added where the compiler would now
# find it before a listed one goes unseen until a listed file changes.
# CMAKE_ARGS go to cmake, as in setup.sh.
# Usage: scripts/files_alone.sh [build folder, build-alone by default]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-alone}

# shellcheck disable=SC2086 # CMAKE_ARGS are words
cmake -S . -B "$dir" -DCMAKE_UNITY_BUILD=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DSLEETWHISTLE_TESTS=ON \
    -DSLEETWHISTLE_BENCH=ON -DSLEETWHISTLE_GL_TESTS=ON ${CMAKE_ARGS:-} > "$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log" >&2; exit 1; }
rm -f "$dir.configure.log"

# Files the build writes (the built-in font's array) exist only once it ran: every other file is
# one of the tree's own.
source=$(pwd)
commands=$(jq -r --arg src "$source/" --arg build "$(cd "$dir" && pwd)/" \
    '.[] | select((.file | startswith($src)) and (.file | startswith($build) | not))
         | "cd \(.directory | @sh) && \(.command) -fsyntax-only"' "$dir/compile_commands.json")
[ -n "$commands" ] || { echo "no compile commands in $dir" >&2; exit 1; }
echo "$(wc -l <<< "$commands") files, each alone, syntax only"

if [ "$(id -u)" -eq 0 ]; then
    cache=${ALONE_CACHE-/var/cache/sleetwhistle/alone}
else
    cache=${ALONE_CACHE-${XDG_CACHE_HOME:-$HOME/.cache}/sleetwhistle/alone}
fi
# Marks and lists have folders of their own: the plain marks older versions of this script left in
# the cache's top folder hashed other text, and are never read.
[ -z "$cache" ] || mkdir -p "$cache/passed" "$cache/lists" 2> /dev/null || cache=""
compiler=$(jq -r '.[0].command | split(" ")[0]' "$dir/compile_commands.json")
version=$("$compiler" --version | head -n 1)

work=$(mktemp -d)
failed=$work/failed
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/k" "$work/l" "$work/m"
export work failed cache source version
# c/<n>: the text every key of the n-th command starts with, the compiler's version and the command
# without the tree's path.
[ -z "$cache" ] || awk '{ f = ENVIRON["work"] "/c/" NR
    printf "%s\n%s\n", ENVIRON["version"], $0 > f; close(f) }' <<< "${commands//"$source"/}"

# Lists name the tree's files from the marker <clone>, so that any clone can read them: in the awk
# program it runs, marked_awk defines abs(name), which puts this tree's path back.
# shellcheck disable=SC2317 # xargs calls it
marked_awk() {
    awk 'function abs(p) { return index(p, "<clone>/") == 1 ? ENVIRON["source"] substr(p, 8) : p }
        '"$1" "${@:2}"
}
# key_texts <hashes> <jobs> <folder>: from sha256sum's lines (names absolute) and jobs "<n> <list>",
# writes <folder>/<n>, the text command n's key hashes: c/<n>, then "hash  name" a file of the list,
# in its order, as listed. None where a listed file has no hash (gone, unreadable): no key, the file
# is checked. The checks write theirs to a folder of their own, where none made of an older list lies.
# shellcheck disable=SC2317 # xargs calls it
key_texts() {
    out=$3 marked_awk '
        FILENAME == ARGV[1] { if ($0 !~ /^\\/) hash[substr($0, 67)] = substr($0, 1, 64); next }
        { n = $1; list = substr($0, length(n) + 2); m = 0; ok = 1
          while (ok && (getline p < list) > 0)
              if (abs(p) in hash) line[++m] = hash[abs(p)] "  " p; else ok = 0
          close(list)
          if (!ok) next
          c = ENVIRON["work"] "/c/" n; k = ENVIRON["out"] "/" n
          while ((getline text < c) > 0) print text > k
          close(c)
          for (i = 1; i <= m; i++) print line[i] > k
          close(k) }' "$1" "$2"
}
# passed_before: prints the number of each command whose key a mark notes, from the lists kept: the
# files they name are hashed once for all, without a preprocessor run a file, which costs about as
# much as the check.
passed_before() {
    (cd "$work/c" && sha256sum -- *) | marked_awk '
        { n = substr($0, 67); list = ENVIRON["cache"] "/lists/" substr($0, 1, 64); got = 0
          while ((getline p < list) > 0) {
              got = 1
              if (!(p in seen)) { seen[p]; print abs(p) > (ENVIRON["work"] "/names") } }
          close(list)
          if (got) print n, list }' > "$work/jobs"
    [ -s "$work/jobs" ] || return 0
    xargs -d '\n' sha256sum -- < "$work/names" > "$work/hashes" 2> /dev/null || true
    key_texts "$work/hashes" "$work/jobs" "$work/k"
    [ -n "$(ls -A "$work/k")" ] || return 0
    (cd "$work/k" && sha256sum -- *) | while read -r key n; do
        [ ! -f "$cache/passed/$key" ] || echo "$n"
    done
}
# note_list <n> <command>: lists the files the command reads into l/<n>, as the preprocessor does
# (-M, no output file), names absolute (a relative one is relative to the command's folder, the
# current one), and prints the key of its mark. Fails where there is none: the preprocessor failed
# (a header missing), or a listed file cannot be read.
# shellcheck disable=SC2317 # xargs calls it
note_list() {
    local n=$1 deps key
    deps=$(eval "$(sed 's/ -o [^ ]*//; s/ -fsyntax-only$/ -M/' <<< "${2#* && }")" 2> /dev/null) ||
        return 1
    here=$PWD names=$work/l/$n.names awk 'NR == 1 { sub(/^[^:]*:/, "") }
        { for (i = 1; i <= NF; i++) if ($i != "\\") {
              p = $i ~ /^\// ? $i : ENVIRON["here"] "/" $i
              print p > ENVIRON["names"]
              t = ENVIRON["source"] "/"
              print (index(p, t) == 1 ? "<clone>/" substr(p, length(t) + 1) : p) } }' \
        <<< "$deps" > "$work/l/$n"
    xargs -d '\n' sha256sum -- < "$work/l/$n.names" > "$work/l/$n.hashes" 2> /dev/null || return 1
    key_texts "$work/l/$n.hashes" <(echo "$n $work/l/$n") "$work/m"
    key=$(sha256sum < "$work/m/$n") && echo "${key%% *}"
}
# check_alone <n> <command>: checks one file; a command that fails prints its errors and notes its
# file. One that passes has its mark kept, and its list, under the hash of c/<n> alone: what a later
# run, in any clone, finds it by without the preprocessor.
# shellcheck disable=SC2317 # xargs calls it
check_alone() {
    local n=$1 command=$2 key="" out list
    local -
    set -o pipefail
    # "cd <folder>" first, here, so that a path the preprocessor lists relative to it reads.
    if ! eval "${command%% && *}"; then
        echo "$command" >> "$failed"
        return 0
    fi
    [ -z "$cache" ] || key=$(note_list "$n" "$command") || key=""
    if out=$(eval "$command" 2>&1); then
        [ -n "$key" ] && list=$(sha256sum < "$work/c/$n") || return 0
        list=$cache/lists/${list%% *}
        # The list first, then the mark; each whole, for a clone that reads them meanwhile. A cache
        # that cannot be written only costs a check next time.
        if cp "$work/l/$n" "$list.$$" && mv "$list.$$" "$list"; then
            : > "$cache/passed/$key"
        fi 2> /dev/null || true
    else
        printf '%s\n' "$out"
        echo "$command" >> "$failed"
    fi
}
export -f check_alone note_list key_texts marked_awk

# enters <cd command>: whether the folder can be entered, asked once a folder: a file whose folder
# cannot be entered fails, whatever the cache says.
declare -A entered=()
enters() {
    [ -n "${entered[$1]+set}" ] || { entered[$1]=1; (eval "$1") 2> /dev/null || entered[$1]=""; }
    [ -n "${entered[$1]}" ]
}
declare -A hit=()
[ -z "$cache" ] || for n in $(passed_before); do hit[$n]=1; done
n=0 unchanged=0
while IFS= read -r command; do
    n=$((n + 1))
    if [ -n "${hit[$n]+set}" ] && enters "${command%% && *}"; then
        unchanged=$((unchanged + 1))
    else
        printf '%s\0%s\0' "$n" "$command"
    fi
done <<< "$commands" > "$work/todo"
[ -z "$cache" ] || echo "$unchanged of them passed before, unchanged: not checked again"
# One compiler a core.
# shellcheck disable=SC2016 # the numbered arguments are those of the inner shell
xargs -0 -r -n 2 -P "$(nproc)" bash -c 'check_alone "$1" "$2"' - < "$work/todo"
if [ -s "$failed" ]; then
    echo "These files do not compile alone:" >&2
    sed 's/.* -c \([^ ]*\) -fsyntax-only$/  \1/' "$failed" >&2
    exit 1
fi
