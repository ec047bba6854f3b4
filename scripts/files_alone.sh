#!/usr/bin/env bash
# Checks that every file compiles alone, outside the batch the unity build puts it in, where a
# header another file of the batch included may hide a missing include. Configures a build folder
# file by file (CMAKE_UNITY_BUILD off; every target, the GL test programs and the benchmarks too)
# without building it, and runs each compile command CMake wrote there with -fsyntax-only: the
# compiler reads, checks and warns (as errors, as in the build) as it does building the file, and
# generates no code, which the batched builds do. Prints each file that fails, with its errors.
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

failed=$(mktemp)
trap 'rm -f "$failed"' EXIT
# One compiler a core; a command that fails prints its errors and notes its file.
export failed
tr '\n' '\0' <<< "$commands" | xargs -0 -n 1 -P "$(nproc)" sh -c \
    'out=$(eval "$1" 2>&1) || { printf "%s\n" "$out"; echo "$1" >> "$failed"; }' -
if [ -s "$failed" ]; then
    echo "These files do not compile alone:" >&2
    sed 's/.* -c \([^ ]*\) -fsyntax-only$/  \1/' "$failed" >&2
    exit 1
fi
