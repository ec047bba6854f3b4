// Where a test or a benchmark finds the tree's and the build's files. CMake names them relative to
// the folder the program lies in (the build's bin/), never by the clone's own path: the compiler
// then sees the same text in every clone, and its cache serves a fresh one.
#pragma once

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

namespace testsupport {

// The folder of the running program, ending in "/".
inline const std::string& ProgramFolder() {
    static const std::string folder = [] {
        char path[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        if (length <= 0) return std::string("./");
        const std::string exe(path, size_t(length));
        return exe.substr(0, exe.rfind('/') + 1);
    }();
    return folder;
}

// A path CMake gave relative to the program's folder, without the steps up ("bin/../tests/x/" is
// "tests/x/" below the build's parent).
inline std::string FromProgram(const char* relative) {
    return std::filesystem::path(ProgramFolder() + relative).lexically_normal().string();
}

} // namespace testsupport
