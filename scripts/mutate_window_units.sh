#!/usr/bin/env bash
# How much of the window folder's pure units their tests hold: makes each small change in turn in
# desktop_follow.cpp, lock_rule.cpp, lock_feed.cpp, full_screen_watch.cpp, window_place.cpp,
# screen_cover.cpp and focus_grab.cpp
# (`&&` and `||` swapped, a `!` dropped, a comparison moved by one, an `if` negated, an assignment or
# a call statement dropped;
# mutate_window_units.awk finds them), builds the unit's test program alone with each change
# (g++ against the system's GoogleTest) and runs it. A change the tests still pass is listed as
# passing: a fault the tests would not see. The changed files are copies in a scratch folder; the
# tree is only read, so an interrupted run leaves it as it was. A report, not a gate: exit status 0
# whatever passes, unless --fail-on-survivors.
# Usage: scripts/mutate_window_units.sh [--unit NAME] [-j N] [--timeout S] [--keep DIR] [--fail-on-survivors]
#   --unit NAME   desktop_follow, lock_rule, lock_feed, full_screen_watch, window_place,
#                 screen_cover or focus_grab (default: all seven)
#   -j N          changes built and run at once (default: half the cores)
#   --timeout S   seconds a test run may take; one that hangs counts as caught (default 20)
#   --keep DIR    keeps each change's source, compiler and test output in DIR
set -euo pipefail
cd "$(dirname "$0")/.."

units=(desktop_follow lock_rule lock_feed full_screen_watch window_place screen_cover focus_grab)
jobs=$(($(nproc) / 2))
((jobs > 0)) || jobs=1
timeout_s=20
keep=
fail_on_survivors=0
while (($#)); do
    case $1 in
    --unit) units=("$2"); shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --timeout) timeout_s=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --fail-on-survivors) fail_on_survivors=1; shift ;;
    *) echo "mutate_window_units.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
# A unit's test, where it is not the unit's own: the feed's is the lock rule's table, which plays
# its rows through the feed as the game feeds the rule.
test_of() {
    case $1 in
    lock_feed) echo tests/platform/lock_rule_test.cpp ;;
    *) echo "tests/platform/$1_test.cpp" ;;
    esac
}
for unit in "${units[@]}"; do
    [[ -f src/platform/window/$unit.cpp && -f $(test_of "$unit") ]] ||
        { echo "mutate_window_units.sh: no unit $unit in src/platform/window with its test" >&2; exit 2; }
done

if [[ -n $keep ]]; then
    mkdir -p "$keep"
    work=$(cd "$keep" && pwd)
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
export CXX=${CXX:-g++}
# Relative to the tree, where every build below runs.
# The lock rule's table plays its rows through the recorder's replay (tools/lockrecorder).
export CXXFLAGS="-std=c++20 -O0 -pthread -Isrc -iquote src/platform/window -iquote tools/lockrecorder"
GTEST_LIBS=$(pkg-config --libs gtest_main gtest 2> /dev/null || echo "-lgtest_main -lgtest -lpthread")
export GTEST_LIBS TIMEOUT_S=$timeout_s KEEP=$keep

# The sources a unit's test links: the .cpp beside each header of ours it includes, followed
# through those sources' own includes.
link_sources() {
    local unit=$1 queue=("src/platform/window/$1.cpp" "$(test_of "$1")") seen=" " file header source
    while ((${#queue[@]})); do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r header; do
            local dir=src
            [[ -f src/$header ]] || dir=tools/lockrecorder
            [[ -f $dir/$header && $seen != *" $header "* ]] || continue
            seen+="$header "
            queue+=("$dir/$header")
            source=$dir/${header%.h}.cpp
            if [[ -f $source && $source != "src/platform/window/$unit.cpp" ]]; then
                echo "$source"
                queue+=("$source")
            fi
        done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
    done | sort -u
}

# One change: "not-compiled", "caught" or "passing" into results/NNN.
run_change() {
    local dir=$1 id=$2 result
    # shellcheck disable=SC2086 # the flags and libraries are words
    if ! $CXX $CXXFLAGS -c "$dir/changes/$id.cpp" -o "$dir/changes/$id.o" > "$dir/logs/$id.txt" 2>&1 ||
        ! $CXX "$dir/changes/$id.o" "$dir"/base/*.o $GTEST_LIBS -o "$dir/changes/$id.bin" >> "$dir/logs/$id.txt" 2>&1; then
        result=not-compiled
    elif timeout "$TIMEOUT_S" "$dir/changes/$id.bin" --gtest_brief=1 >> "$dir/logs/$id.txt" 2>&1; then
        result=passing
    else
        result=caught
    fi
    echo "$result" > "$dir/results/$id"
    rm -f "$dir/changes/$id.o" "$dir/changes/$id.bin"
    [[ -n $KEEP ]] || rm -f "$dir/logs/$id.txt" "$dir/changes/$id.cpp"
}
export -f run_change

started=$SECONDS
status=0
totals=(0 0 0 0)
summary=()
survivors=()
for unit in "${units[@]}"; do
    unit_started=$SECONDS
    source=src/platform/window/$unit.cpp
    dir=$work/$unit
    rm -rf "$dir"
    mkdir -p "$dir/base" "$dir/changes" "$dir/results" "$dir/logs"
    for file in "$(test_of "$unit")" $(link_sources "$unit"); do
        # shellcheck disable=SC2086 # the flags are words
        $CXX $CXXFLAGS -c "$file" -o "$dir/base/$(basename "${file%.cpp}").o"
    done
    # The unit as it stands must pass its tests, or no change says anything.
    cp "$source" "$dir/changes/base.cpp"
    run_change "$dir" base
    if [[ $(cat "$dir/results/base") != passing ]]; then
        echo "$unit: its tests do not pass unchanged ($(cat "$dir/results/base")); no change tried" >&2
        status=1
        continue
    fi
    awk -v out="$dir/changes" -f scripts/mutate_window_units.awk "$source"
    # shellcheck disable=SC2016 # the worker's own arguments
    cut -f1 "$dir/changes/list" | xargs -P "$jobs" -I{} bash -c 'run_change "$1" "$2"' _ "$dir" {}
    counts=(0 0 0 0)
    while IFS=$'\t' read -r id line original changed; do
        counts[0]=$((counts[0] + 1))
        case $(cat "$dir/results/$id") in
        not-compiled) counts[1]=$((counts[1] + 1)) ;;
        caught) counts[2]=$((counts[2] + 1)) ;;
        passing)
            counts[3]=$((counts[3] + 1))
            survivors+=("$(printf '%s\t%05d\t%s:%s: %s → %s' "$unit" "$line" "$source" "$line" "$original" "$changed")")
            ;;
        esac
    done < "$dir/changes/list"
    for i in 0 1 2 3; do totals[i]=$((totals[i] + counts[i])); done
    summary+=("$(printf '%-18s %4d tried, %3d not compiled, %4d caught, %3d passing (%d s)' "$unit:" \
        "${counts[@]}" $((SECONDS - unit_started)))")
done
summary+=("$(printf '%-18s %4d tried, %3d not compiled, %4d caught, %3d passing (%d s, -j %d)' total: \
    "${totals[@]}" $((SECONDS - started)) "$jobs")")

printf '%s\n' "${summary[@]}"
echo
echo "Passing changes (${totals[3]}):"
if ((${#survivors[@]})); then
    printf '%s\n' "${survivors[@]}" | sort -t $'\t' -k1,1 -k2,2 -s | cut -f3
fi
if ((fail_on_survivors && totals[3] > 0)); then status=1; fi
exit "$status"
