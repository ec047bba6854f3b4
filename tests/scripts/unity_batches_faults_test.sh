#!/bin/sh
# unity_batches_test.sh finds each kind of fault in a small tree that has one of each, and only
# those: a file that brings Xlib in through a header of ours, an unnamed namespace that opens no
# named one, a static outside every namespace, and a file-private namespace's name that another
# file of the same batch uses too (the same name in another batch is no fault). A batch file that
# no rule names (left by a smaller build) is not read.
# Usage: unity_batches_faults_test.sh path/to/unity_batches_test.sh
set -eu
check=$(cd "$(dirname "$1")" && pwd)/${1##*/}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src" "$tree/build/src/CMakeFiles/app.dir/Unity"
cd "$tree/src"
printf '#include <X11/Xlib.h>\n' > window.h
printf '#include "window.h"\nnamespace {\nnamespace xlib_user_cpp {\n}\n} // namespace\n' > xlib_user.cpp
printf 'namespace {\nint helper;\n} // namespace\n' > bare.cpp
printf 'static int counter;\n' > loose.cpp
printf 'namespace {\nnamespace shared_cpp {\n} // namespace shared_cpp\n} // namespace\n' > first.cpp
cp first.cpp second.cpp
cp first.cpp elsewhere.cpp
printf 'namespace game {\nstatic int inside;\n} // namespace game\n' > fine.cpp
batch() {
    for f in "$@"; do printf '#include "%s"\n\n' "$tree/src/$f"; done > "$tree/build/src/CMakeFiles/app.dir/Unity/$name"
}
name=unity_0_cxx.cxx batch xlib_user.cpp bare.cpp first.cpp loose.cpp second.cpp fine.cpp
name=unity_1_cxx.cxx batch elsewhere.cpp fine.cpp
name=unity_2_cxx.cxx batch bare.cpp
printf 'src/CMakeFiles/app.dir/Unity/unity_0_cxx.cxx\nsrc/CMakeFiles/app.dir/Unity/unity_1_cxx.cxx.o:\n' \
    > "$tree/build/src/CMakeFiles/app.dir/build.make"

status=0
found=$(bash "$check" "$tree" "$tree/build") || status=$?
expected="FAIL: src/xlib_user.cpp brings Xlib into a batch
FAIL: src/bare.cpp keeps names its batch shares:
    line 1: an unnamed namespace
FAIL: src/loose.cpp keeps names its batch shares:
    line 1: a static outside every namespace
FAIL: src/second.cpp keeps names its batch shares:
    line 2: the namespace shared_cpp, which src/first.cpp opens too"
if [ $status -eq 0 ] || [ "$found" != "$expected" ]; then
    printf 'status %s; the check said:\n%s\n\nnot:\n%s\n' "$status" "$found" "$expected"
    exit 1
fi
echo "the four faults found, and nothing else"
