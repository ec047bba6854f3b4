#!/usr/bin/env bash
# Sets up and builds (see setup.sh), with the programs the suite runs, then runs the whole test
# suite and ends by printing its ten slowest tests (scripts/slowest_tests.sh). Tests labelled gl
# need a display: the suite runs under Xvfb with Mesa's software renderer and OpenAL's null output.
# SDL_LIBRARY_PATH, where set, goes to the tests as LD_LIBRARY_PATH: the game and the tests then
# load the SDL found there (scripts/build_sdls.sh builds the ones players have); everything before
# the tests keeps the system's.
set -euo pipefail
cd "$(dirname "$0")/.."
# As many busy tests at once as there are cores, unless TEST_JOBS says how many. CTest counts in
# thirds of that (cmake/Testing.cmake): a busy test weighs three, a run that mostly waits on real
# time (the desktop runs) two, so that half as many again of those run at once.
jobs=${TEST_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "TEST_JOBS must be a number of tests, not \"$jobs\"" >&2; exit 2; }
thirds=$((jobs * 3))
# The tests and benchmarks on, before the caller's CMAKE_ARGS, which may switch them off: play.sh
# leaves them off in the build folder's CMake cache.
CMAKE_ARGS="-DSLEETWHISTLE_TESTS=ON -DSLEETWHISTLE_BENCH=ON ${CMAKE_ARGS:-}" bash scripts/setup.sh --suite

export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
export ALSOFT_DRIVERS=null
export SDL_AUDIODRIVER=dummy
# Tests never touch the real user's folders: the data and cache homes (the game's per-user files,
# its kept drawing programs, Mesa's shader cache) are temporary. Mesa's cache is named as well:
# where XDG_CACHE_HOME is unset, Mesa takes the passwd entry's home, not HOME, and a
# MESA_SHADER_CACHE_DIR of the user's own would win over both.
homes=$(mktemp -d)
trap 'rm -rf "$homes"' EXIT
export XDG_DATA_HOME="$homes/data" XDG_CACHE_HOME="$homes/cache" MESA_SHADER_CACHE_DIR="$homes/cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

[ -n "${SDL_LIBRARY_PATH:-}" ] && export LD_LIBRARY_PATH="$SDL_LIBRARY_PATH${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# One display for the tests that share one, and one kept for each test that may run at once, from which
# the GL tests that read the window's pixels take one of their own (tests/support/display_pool.sh).
status=0
sh tests/support/display_pool.sh "$thirds" \
    ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$thirds" "$@" || status=$?

bash scripts/slowest_tests.sh "${BUILD_DIR:-build}" "$homes"
exit $status
