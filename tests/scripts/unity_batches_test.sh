#!/bin/bash
# No file that includes Xlib, itself or through a header of ours, is compiled inside a batch of the
# unity build: Xlib's macros (None, Status, True, Bool...) would rewrite every file after it in the
# batch. And no batched file keeps its own names where the batch's other files see them: an unnamed
# namespace is one for the whole batch, and a file-scope static is seen by every file after it, so a
# helper of one file would become an overload of another's. A file's own names live in a namespace
# named after the file (TOptionsScreen.cpp: options_screen_cpp; the T of a class's file dropped, each
# word lower case after an underscore), inside an unnamed one where they are to stay in the file, and
# no other file of its batch opens a namespace of that name. A file's own namespace is the one that
# opens just inside an unnamed namespace, or any that no header of the tree opens (a header's
# namespace holds the names it declares, which the file defines): each is held to the file's name,
# so a helper namespace copied from another file, or left behind by a rename, fails. Reads the batch
# files CMake wrote into the build tree; passes, saying so, in a build that compiles file by file.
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

# The names of the namespaces our headers open, each part of a nested one's.
# shellcheck disable=SC2086 # the folders are words
declared=$(grep -rhoE '^namespace [[:alnum:]_:]+ \{' --include='*.h' $folders | sed 's/^namespace //; s/ {$//' |
    tr ':' '\n' | sed '/^$/d' | sort -u)

# One awk for every batch: each member's lines read in turn.
# shellcheck disable=SC2086 # the batches are words
awk -v source="$source_dir/" -v xlib="$xlib" -v xlibCount="$(wc -w <<< "$xlib")" -v declared="$declared" '
    BEGIN {
        n = split(xlib, list, "\n"); for (i = 1; i <= n; i++) brings[list[i]] = 1
        n = split(declared, list, "\n"); for (i = 1; i <= n; i++) headers[list[i]] = 1
    }
    FNR == 1 { delete owner }
    /^#include "/ {
        member = $0; sub(/^#include "/, "", member); sub(/"$/, "", member)
        shown = index(member, source) == 1 ? substr(member, length(source) + 1) : member
        members++
        if (shown in brings) fault(shown " brings Xlib into a batch")
        check(member, shown)
    }
    function fault(text) { print "FAIL: " text; failed = 1 }
    # Each fault once, under the name of its file, though the file be in several batches.
    function shares(shown, text) {
        failed = 1
        if ((shown, text) in told) return
        if (shown != telling) print "FAIL: " shown " keeps names its batch shares:"
        told[shown, text] = 1; telling = shown
        print "    line " text
    }
    # The namespace a file keeps its own names in: its name without the folder and ".cpp", less the
    # T of a class file, each upper-case letter that starts a word lower case after an underscore
    # (GLRenderer: gl_renderer_cpp, TGameGrid_match: game_grid_match_cpp).
    function expected(shown,    base, out, i, c, before, after) {
        base = shown; sub(/.*\//, "", base); sub(/\.[[:alnum:]]+$/, "", base)
        if (base ~ /^T[[:upper:]]/) base = substr(base, 2)
        out = ""
        for (i = 1; i <= length(base); i++) {
            c = substr(base, i, 1); before = substr(base, i - 1, 1); after = substr(base, i + 1, 1)
            if (i > 1 && c ~ /[[:upper:]]/ &&
                (before ~ /[[:lower:][:digit:]]/ || (before ~ /[[:upper:]]/ && after ~ /[[:lower:]]/)))
                out = out "_"
            out = out tolower(c)
        }
        return out "_cpp"
    }
    # A namespace of the file itself: named after the file, and opened by no other file of the batch.
    function own(shown, name, number,    want) {
        want = expected(shown)
        if (name != want) shares(shown, number ": the namespace " name ", not " want " after the file")
        if (name in owner && owner[name] != shown)
            shares(shown, number ": the namespace " name ", which " owner[name] " opens too")
        else owner[name] = shown
    }
    # An unnamed namespace that does not open a named one at once, a static outside every namespace,
    # or a namespace of the file itself not named after it or opened by another file of the batch too.
    function check(path, shown,    line, number, depth, unnamed, inside, name) {
        depth = 0; unnamed = 0; number = 0
        while ((getline line < path) > 0) {
            number++
            if (line ~ /^namespace [[:alnum:]_:]* ?\{$/) depth++
            if (line ~ /^} \/\/ namespace/) depth--
            inside = 0
            if (unnamed && line ~ /[^[:space:]]/) {
                if (line ~ /^namespace [[:alnum:]_]+ \{/) inside = 1
                else shares(shown, number - 1 ": an unnamed namespace")
                unnamed = 0
            }
            if (line ~ /^namespace [[:alnum:]_:]+ \{/) {
                name = line; sub(/^namespace /, "", name); sub(/ \{.*$/, "", name); sub(/.*::/, "", name)
                if (inside || !(name in headers)) own(shown, name, number)
            }
            if (line ~ /^namespace \{$/) unnamed = 1
            if (line ~ /^static / && depth == 0) shares(shown, number ": a static outside every namespace")
        }
        close(path)
    }
    END {
        if (!failed) print members " files in batches, none of the " xlibCount " that bring Xlib in, each" \
            " keeping its own names in a namespace named after it"
        exit failed
    }
' $batches
