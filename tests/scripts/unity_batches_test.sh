#!/bin/bash
# No file that includes Xlib, itself or through a header of ours, is compiled inside a batch of the
# unity build: Xlib's macros (None, Status, True, Bool...) would rewrite every file after it in the
# batch. And no batched file keeps its own names where the batch's other files see them: an unnamed
# namespace is one for the whole batch, and a file-scope static is seen by every file after it, so a
# helper of one file would become an overload of another's. A file's own names live in a namespace
# named after the file, inside an unnamed one where they are to stay in the file, and no other file
# of its batch opens a namespace of that name there. Reads the batch files CMake wrote into the
# build tree; passes, saying so, in a build that compiles file by file.
# A check of the tree's text: a few processes in all, not one for each file, so that it takes a
# second on a busy core.
# Usage: unity_batches_test.sh <source dir> <build dir>
set -u
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
cd "$source_dir" || exit 1
folders=$(for f in src tests bench tools; do [ -d "$f" ] && echo "$f"; done)

# The files of ours that bring Xlib in: those that include a system header that does, then, until
# none is added, those that include one of them (named as an include names it: by its path below
# src/ or tests/support/, or by its bare name beside it).
# shellcheck disable=SC2086 # the folders are words
xlib=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(X11/|SDL_syswm\.h|epoxy/glx\.h|GL/glx\.h)' \
    $folders | sort)
while [ -n "$xlib" ]; do
    names=$(sed 's|^src/||' <<< "$xlib"; sed 's|^tests/support/||' <<< "$xlib"; sed 's|.*/||' <<< "$xlib")
    # shellcheck disable=SC2086
    all=$(printf '%s\n' "$xlib" "$(grep -rlF "$(sed 's/.*/"&"/' <<< "$names" | sort -u)" $folders)" | sort -u |
        sed '/^$/d')
    [ "$all" = "$xlib" ] && break
    xlib=$all
done

# The batches the build compiles now: a batch file a smaller build left behind is in no rule.
found=$(cd "$build_dir" && find . -path '*/Unity/unity_*.cxx' | sed 's|^\./||' | sort)
batches=""
if [ -n "$found" ]; then
    rules=$(find "$build_dir" -name build.make; [ -f "$build_dir/build.ninja" ] && echo "$build_dir/build.ninja")
    # shellcheck disable=SC2086 # the rules' files are words
    batches=$(grep -ohF "$found" $rules | sort -u | sed "s|^|$build_dir/|")
fi
if [ -z "$batches" ]; then
    echo "no batch in $build_dir: every file compiles alone"
    exit 0
fi

# One awk for every batch: each member's lines read in turn.
# shellcheck disable=SC2086 # the batches are words
awk -v source="$source_dir/" -v xlib="$xlib" -v xlibCount="$(wc -w <<< "$xlib")" '
    BEGIN { n = split(xlib, list, "\n"); for (i = 1; i <= n; i++) brings[list[i]] = 1 }
    FNR == 1 { delete owner }
    /^#include "/ {
        member = $0; sub(/^#include "/, "", member); sub(/"$/, "", member)
        shown = index(member, source) == 1 ? substr(member, length(source) + 1) : member
        members++
        if (shown in brings) fault(shown " brings Xlib into a batch")
        check(member, shown)
    }
    function fault(text) { print "FAIL: " text; failed = 1 }
    function shares(shown, text) {
        if (!(shown in told)) print "FAIL: " shown " keeps names its batch shares:"
        told[shown] = 1; failed = 1
        print "    line " text
    }
    # An unnamed namespace that does not open a named one at once, a static outside every namespace,
    # or a named one that another file of the batch opens there too.
    function check(path, shown,    line, number, depth, unnamed, name) {
        depth = 0; unnamed = 0; number = 0
        while ((getline line < path) > 0) {
            number++
            if (line ~ /^namespace [[:alnum:]_:]* ?\{$/) depth++
            if (line ~ /^} \/\/ namespace/) depth--
            if (unnamed && line ~ /[^[:space:]]/) {
                if (line !~ /^namespace [[:alnum:]_]+ \{$/) shares(shown, number - 1 ": an unnamed namespace")
                else {
                    name = line; sub(/^namespace /, "", name); sub(/ \{$/, "", name)
                    if (name in owner && owner[name] != shown)
                        shares(shown, number ": the namespace " name ", which " owner[name] " opens too")
                    else owner[name] = shown
                }
                unnamed = 0
            }
            if (line ~ /^namespace \{$/) unnamed = 1
            if (line ~ /^static / && depth == 0) shares(shown, number ": a static outside every namespace")
        }
        close(path)
    }
    END {
        if (!failed) print members " files in batches, none of the " xlibCount " that bring Xlib in, each" \
            " keeping its own names in a namespace of its own"
        exit failed
    }
' $batches
