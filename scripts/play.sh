#!/usr/bin/env bash
# Sets up and builds only the game and its data folder (see setup.sh), then starts the game, which
# needs a graphical desktop. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests and benchmarks off, after the caller's CMAKE_ARGS so that they win: configuring them
# would need GoogleTest and Google Benchmark. They stay off in the build folder's CMake cache until
# test.sh switches them on again.
CMAKE_ARGS="${CMAKE_ARGS:-} -DSLEETWHISTLE_TESTS=OFF -DSLEETWHISTLE_BENCH=OFF" bash scripts/setup.sh sleetwhistle
exec "${BUILD_DIR:-build}/bin/sleetwhistle" "$@"
