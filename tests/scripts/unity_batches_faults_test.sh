#!/bin/sh
# unity_batches_test.sh finds each kind of fault in a small tree that has one of each, and only
# those: a file that brings Xlib in through a header of ours, an unnamed namespace that opens no
# named one, a static outside every namespace, a file-private namespace's name that another file of
# the same batch uses too (the same name in another batch is no fault), and a file-private namespace
# not named after its file: two test files of one batch that share a helper namespace inside one of a
# header's, and a file renamed without its namespace. A header's namespace is no file's own, and the
# name a file's namespace takes drops the T of a class file and splits its words (GLRenderer.cpp,
# TGameGrid_match.cpp pass). A batch file that no rule names (left by a smaller build) is not read.
# Usage: unity_batches_faults_test.sh path/to/unity_batches_test.sh
set -eu
check=$(cd "$(dirname "$1")" && pwd)/${1##*/}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/one" "$tree/src/two" "$tree/src/three" "$tree/build/src/CMakeFiles/app.dir/Unity"
cd "$tree/src"
printf '#include <X11/Xlib.h>\n' > window.h
printf 'namespace e2e {\n} // namespace e2e\nnamespace game {\n} // namespace game\n' > names.h
printf '#include "window.h"\nnamespace {\nnamespace xlib_user_cpp {\n}\n} // namespace\n' > xlib_user.cpp
printf 'namespace {\nint helper;\n} // namespace\n' > bare.cpp
printf 'static int counter;\n' > loose.cpp
printf 'namespace {\nnamespace twin_cpp {\n} // namespace twin_cpp\n} // namespace\n' > one/twin.cpp
cp one/twin.cpp two/twin.cpp
cp one/twin.cpp three/twin.cpp
printf 'namespace e2e {\nnamespace shared_cpp {\n} // namespace shared_cpp\n} // namespace e2e\n' > a_runs_test.cpp
cp a_runs_test.cpp b_runs_test.cpp
printf 'namespace {\nnamespace old_name_cpp {\n} // namespace old_name_cpp\n} // namespace\n' > TNewName.cpp
printf 'namespace game {\nstatic int inside;\n} // namespace game\n' > fine.cpp
printf 'namespace {\nnamespace gl_renderer_cpp {\n} // namespace gl_renderer_cpp\n} // namespace\n' > GLRenderer.cpp
printf 'namespace game {\nnamespace game_grid_match_cpp {\n} // namespace game_grid_match_cpp\n} // namespace game\n' \
    > TGameGrid_match.cpp
batch() {
    for f in "$@"; do printf '#include "%s"\n\n' "$tree/src/$f"; done > "$tree/build/src/CMakeFiles/app.dir/Unity/$name"
}
name=unity_0_cxx.cxx batch xlib_user.cpp bare.cpp one/twin.cpp loose.cpp two/twin.cpp fine.cpp GLRenderer.cpp
name=unity_1_cxx.cxx batch three/twin.cpp fine.cpp a_runs_test.cpp b_runs_test.cpp TNewName.cpp TGameGrid_match.cpp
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
FAIL: src/two/twin.cpp keeps names its batch shares:
    line 2: the namespace twin_cpp, which src/one/twin.cpp opens too
FAIL: src/a_runs_test.cpp keeps names its batch shares:
    line 2: the namespace shared_cpp, not a_runs_test_cpp after the file
FAIL: src/b_runs_test.cpp keeps names its batch shares:
    line 2: the namespace shared_cpp, not b_runs_test_cpp after the file
    line 2: the namespace shared_cpp, which src/a_runs_test.cpp opens too
FAIL: src/TNewName.cpp keeps names its batch shares:
    line 2: the namespace old_name_cpp, not new_name_cpp after the file"
if [ $status -eq 0 ] || [ "$found" != "$expected" ]; then
    printf 'status %s; the check said:\n%s\n\nnot:\n%s\n' "$status" "$found" "$expected"
    exit 1
fi
echo "the seven faults found, and nothing else"
