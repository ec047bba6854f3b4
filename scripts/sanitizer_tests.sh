#!/usr/bin/env bash
# Runs the sanitizer build's tests that need no display (CTest's list without the labels gl and
# e2e), in the environment of CMakePresets.json's asan-ubsan test preset. Each test program runs
# once with every test of its own on that list, instead of once a test as CTest runs them: a
# program built with the sanitizers spends about a quarter of a second of a core starting and
# ending, which over a thousand tests cost several times what the tests themselves do. The main
# pass runs every test alone, so a test that passes only after another is caught there, and one
# that fails only after another is caught here. The rest of the list that runs a program of this
# build (the generators' tests, the level check) runs through CTest. Each program's output is shown when it fails,
# and an error the sanitizers report ends the program with a failure.
# Usage: scripts/sanitizer_tests.sh [build folder, build-asan by default]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
source=$(pwd)

# The test preset's environment, its ${sourceDir} made this tree.
while IFS= read -r setting; do
    export "${setting?}"
done < <(jq -r --arg src "$source" '.testPresets[] | select(.name == "asan-ubsan") | .environment
    | to_entries[] | "\(.key)=\(.value | gsub("\\$\\{sourceDir\\}"; $src))"' CMakePresets.json)

list=$(ctest --test-dir "$dir" --show-only=json-v1 --label-exclude 'gl|e2e')
# The tests of one program, with one environment and folder, as one run: its command without the
# filter, its environment, its folder, the sum of their time limits and one filter naming them all.
runs=$(jq -c '
    def filter: [.command[] | select(startswith("--gtest_filter="))][0];
    def props: (.properties // []) | map({(.name): .value}) | add;
    [.tests[] | select(filter) | {name, filter: (filter | ltrimstr("--gtest_filter=")),
        command: [.command[] | select(startswith("--gtest_filter=") | not)],
        env: (props.ENVIRONMENT // []), dir: (props.WORKING_DIRECTORY // "."),
        timeout: (props.TIMEOUT // 1500)}]
    | group_by([.command, .env, .dir])[]
    | {program: ([.[0].command[] | select(test("/bin/test_"))][0] // .[0].command[0] | split("/") | last), count: length, command: .[0].command,
       env: .[0].env, dir: .[0].dir, timeout: ([(map(.timeout) | add), 1800] | min),
       filter: ("--gtest_filter=" + (map(.filter) | join(":")))}' <<< "$list")
# Of the rest, those that run a program of this build (their command names one of its bin/ that
# exists): the generators, the level check. The scripts' own tests (the setup, the displays, the
# level drafts in Python, the layers' includes) run nothing the sanitizers built; the main pass
# runs them.
bin="$(cd "$dir" && pwd)/bin/"
others=""
while IFS=$'\t' read -r name command; do
    while IFS= read -r program; do
        if [ -f "$program" ] && [ -x "$program" ]; then
            others+="$name"$'\n'
            break
        fi
    done < <(grep -o "${bin}[A-Za-z0-9_.-]*" <<< "$command" || true)
done < <(jq -r '.tests[] | select([.command[] | select(startswith("--gtest_filter="))] | length == 0)
    | "\(.name)\t\(.command | join(" "))"' <<< "$list")
others=${others%$'\n'}
[ -n "$runs" ] || { echo "no test programs on the sanitizer build's list in $dir" >&2; exit 1; }

failed=$(mktemp)
trap 'rm -f "$failed" "$failed.ctest"' EXIT
# run_program <run as JSON>: runs one program's tests and prints a line of its count and time.
# shellcheck disable=SC2317 # xargs calls it
run_program() {
    local run=$1 program count from status=0 out
    program=$(jq -r .program <<< "$run")
    count=$(jq -r .count <<< "$run")
    from=$SECONDS
    local -a command env
    mapfile -t command < <(jq -r '.command[]' <<< "$run")
    mapfile -t env < <(jq -r '.env[]' <<< "$run")
    out=$(cd "$(jq -r .dir <<< "$run")" &&
        env "${env[@]}" timeout "$(jq -r .timeout <<< "$run")" "${command[@]}" "$(jq -r .filter <<< "$run")" 2>&1) ||
        status=$?
    if [ "$status" -ne 0 ]; then
        printf '%s\n' "$out"
        echo "$program" >> "$failed"
    fi
    printf '%-28s %4d tests  %4d s  %s\n' "$program" "$count" $((SECONDS - from)) \
        "$([ "$status" -eq 0 ] && echo passed || echo "FAILED (status $status)")"
}
export -f run_program
export failed
# The others beside the programs, from the start: the level check is the longest of all, and run
# after them it would leave all but one core idle. Their output follows the programs'.
status=0
if [ -n "$others" ]; then
    names=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<< "$others" | paste -sd'|')
    # CTest counts in thirds of a core (scripts/test.sh).
    ctest --test-dir "$dir" --output-on-failure -j "$(($(nproc) * 3))" -R "^($names)\$" > "$failed.ctest" 2>&1 &
    others_pid=$!
fi
echo "$(wc -l <<< "$runs") test programs, each once with its tests:"
tr '\n' '\0' <<< "$runs" | xargs -0 -n 1 -P "$(nproc)" bash -c 'run_program "$1"' - || status=$?
if [ -n "$others" ]; then
    wait "$others_pid" || status=$?
    cat "$failed.ctest"
fi
if [ -s "$failed" ]; then
    echo "These test programs failed under the sanitizers:" >&2
    sed 's/^/  /' "$failed" >&2
    status=1
fi
exit $status
