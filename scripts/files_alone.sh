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
# and the names and bytes of every file it reads, system headers too, as the preprocessor lists
# them: a file with the same hash passed before, and is not checked again. A failure is never noted.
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
[ -z "$cache" ] || mkdir -p "$cache" 2> /dev/null || cache=""
compiler=$(jq -r '.[0].command | split(" ")[0]' "$dir/compile_commands.json")
version=$("$compiler" --version | head -n 1)

failed=$(mktemp)
trap 'rm -f "$failed"' EXIT
# check_alone <command>: checks one file unless its hash passed before; a command that fails prints
# its errors and notes its file. The preprocessor lists what the file reads (-M, no output file);
# where it cannot (a header missing), there is no hash and the check runs.
# shellcheck disable=SC2317 # xargs calls it
check_alone() {
    local command=$1 deps="" key="" out
    local -
    set -o pipefail
    # "cd <folder>" first, here, so that a path the preprocessor lists relative to it reads.
    if ! eval "${command%% && *}"; then
        echo "$command" >> "$failed"
        return 0
    fi
    [ -z "$cache" ] || deps=$(eval "$(sed 's/ -o [^ ]*//; s/ -fsyntax-only$/ -M/' <<< "${command#* && }")" 2> /dev/null) || deps=""
    if [ -n "$deps" ]; then
        local files
        files=$(sed 's/^[^:]*://; s/\\$//' <<< "$deps" | tr -s ' ' '\n' | grep -v '^$')
        key=$({
            printf '%s\n%s\n%s\n' "$version" "${command//"$source"/}" "${files//"$source"/}"
            xargs -d '\n' cat <<< "$files"
        } | sha256sum | cut -c 1-64) || key=""
        [ ${#key} -eq 64 ] && [ -f "$cache/$key" ] && return 0
    fi
    if out=$(eval "$command" 2>&1); then
        [ -z "$key" ] || : > "$cache/$key"
    else
        printf '%s\n' "$out"
        echo "$command" >> "$failed"
    fi
}
export -f check_alone
export failed cache source version
# One compiler a core.
tr '\n' '\0' <<< "$commands" | xargs -0 -n 1 -P "$(nproc)" bash -c 'check_alone "$1"' -
if [ -s "$failed" ]; then
    echo "These files do not compile alone:" >&2
    sed 's/.* -c \([^ ]*\) -fsyntax-only$/  \1/' "$failed" >&2
    exit 1
fi
