#!/bin/bash
# No file that includes Xlib, itself or through a header of ours, is compiled inside a batch of the
# unity build: Xlib's macros (None, Status, True, Bool...) would rewrite every file after it in the
# batch. And no batched file keeps its own names where the batch's other files see them: an unnamed
# namespace is one for the whole batch, and a file-scope static is seen by every file after it, so a
# helper of one file would become an overload of another's. A file's own names live in a namespace
# named after the file, inside an unnamed one where they are to stay in the file. Reads the batch
# files CMake wrote into the build tree; passes, saying so, in a build that compiles file by file.
# Usage: unity_batches_test.sh <source dir> <build dir>
set -u
source_dir=$(cd "$1" && pwd)
build_dir=$2
cd "$source_dir" || exit 1

# The files of ours that bring Xlib in: those that include a system header that does, then, until
# none is added, those that include one of them (named as an include names it: by its path below
# src/ or tests/support/, or by its bare name beside it).
xlib=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(X11/|SDL_syswm\.h|epoxy/glx\.h|GL/glx\.h)' \
    src tests bench tools | sort)
while :; do
    names=$(for f in $xlib; do
        echo "\"${f#src/}\""
        echo "\"${f#tests/support/}\""
        echo "\"$(basename "$f")\""
    done | sort -u)
    more=$(grep -rlF "$names" src tests bench tools | sort)
    all=$(printf '%s\n%s\n' "$xlib" "$more" | sort -u | sed '/^$/d')
    [ "$all" = "$xlib" ] && break
    xlib=$all
done

# The batches the build compiles now: a batch file a smaller build left behind is in no rule.
batches=$(find "$build_dir" -path '*/Unity/unity_*.cxx' | sort | while read -r batch; do
    rules=$(dirname "$(dirname "$batch")")
    if grep -qsF "$(basename "$batch")" "$rules/build.make" "$build_dir/build.ninja"; then
        echo "$batch"
    fi
done)
if [ -z "$batches" ]; then
    echo "no batch in $build_dir: every file compiles alone"
    exit 0
fi
members=$(sed -n 's/^#include "\(.*\)"$/\1/p' $batches)
failed=0
for member in $members; do
    if grep -qxF "${member#"$source_dir"/}" <<< "$xlib"; then
        echo "FAIL: ${member#"$source_dir"/} brings Xlib into a batch"
        failed=1
    fi
    # An unnamed namespace that does not open a named one at once, or a static outside every namespace.
    shared=$(awk '
        /^namespace [[:alnum:]_:]* ?\{$/ { depth++ }
        /^} \/\/ namespace/ { depth-- }
        unnamed && NF { if ($0 !~ /^namespace [[:alnum:]_]+ \{$/) print FNR - 1 ": an unnamed namespace"; unnamed = 0 }
        /^namespace \{$/ { unnamed = 1 }
        /^static / && depth == 0 { print FNR ": a static outside every namespace" }
    ' "$member")
    if [ -n "$shared" ]; then
        echo "FAIL: ${member#"$source_dir"/} keeps names its batch shares:"
        echo "$shared" | sed 's/^/    line /'
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "$(wc -w <<< "$members") files in batches, none of the $(wc -w <<< "$xlib") that bring" \
    "Xlib in, each keeping its own names in a namespace of its own"
exit $failed
