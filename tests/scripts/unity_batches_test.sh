#!/bin/bash
# No file that includes Xlib, itself or through a header of ours, is compiled inside a batch of the
# unity build: Xlib's macros (None, Status, True, Bool...) would rewrite every file after it in the
# batch. Reads the batch files CMake wrote into the build tree; passes, saying so, in a build that
# compiles file by file.
# Usage: unity_batches_test.sh <source dir> <build dir>
set -u
source_dir=$(cd "$1" && pwd)
build_dir=$2
# Headers of the system that bring Xlib in.
xlib_headers='X11/|SDL_syswm\.h|epoxy/glx\.h|GL/glx\.h'

declare -A memo
# Whether a file of ours brings Xlib in, through the headers of ours it includes.
brings_xlib() {
    local file=$1 name included
    [ -n "${memo[$file]:-}" ] && { [ "${memo[$file]}" = 1 ]; return; }
    memo[$file]=0 # no loop through headers that include each other
    if grep -Eq "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($xlib_headers)" "$file"; then
        memo[$file]=1
        return 0
    fi
    while read -r name; do
        for included in "$(dirname "$file")/$name" "$source_dir/src/$name" "$source_dir/tests/support/$name"; do
            if [ -f "$included" ] && brings_xlib "$(realpath "$included")"; then
                memo[$file]=1
                return 0
            fi
        done
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    return 1
}

# The batches the build compiles now: a batch file a smaller build left behind is in no rule.
batches=$(find "$build_dir" -path '*/Unity/unity_*.cxx' | sort | while read -r batch; do
    rules=$(dirname "$(dirname "$batch")")
    if grep -qsF "$(basename "$batch")" "$rules/build.make" "$rules/../../build.ninja" "$build_dir/build.ninja"; then
        echo "$batch"
    fi
done)
if [ -z "$batches" ]; then
    echo "no batch in $build_dir: every file compiles alone"
    exit 0
fi
failed=0
count=0
for batch in $batches; do
    while read -r member; do
        count=$((count + 1))
        if brings_xlib "$(realpath "$member")"; then
            echo "FAIL: ${member#"$source_dir"/} brings Xlib into the batch ${batch#"$build_dir"/}"
            failed=1
        fi
    done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$batch")
done
[ $failed -eq 0 ] && echo "$count files in batches, none of them brings Xlib in"
exit $failed
