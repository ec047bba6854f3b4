#!/bin/sh
# A test program run through private_display.sh has a display of its own; a listing of its tests,
# which CTest makes before every run, starts no server and runs on the display it was given.
# Usage: private_display_test.sh path/to/private_display.sh
set -eu
show='echo "[${DISPLAY:-}]"'
listed=$(env -u DISPLAY sh "$1" sh -c "$show" - --gtest_list_tests)
[ "$listed" = "[]" ] || { echo "the listing ran on a display of its own: $listed"; exit 1; }
listed=$(env -u DISPLAY sh "$1" --kept sh -c "$show" - --gtest_list_tests)
[ "$listed" = "[]" ] || { echo "the listing of a kept display's test ran on a display: $listed"; exit 1; }
run=$(env -u DISPLAY sh "$1" sh -c "$show" -)
case "$run" in
"[:"*"]") ;;
*) echo "the program had no display of its own: $run"; exit 1 ;;
esac
echo "listing $listed, run $run"
