// Helpers of the assets tests: the generated data folder and reading its files.
#pragma once

#include "from_program.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assets_test {

inline std::filesystem::path DataDir() {
    return testsupport::FromProgram(SLEETWHISTLE_TEST_DATA_DIR);
}

// A file that cannot be opened yields an empty vector, so callers check the size before indexing.
inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs at + 3 inside b, as nothing checks it. Bytes 78 56 34 12 give 0x12345678; the cast keeps a
// top byte of 0x80 or more out of the sign bit.
inline uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}
inline uint16_t Le16(const std::vector<unsigned char>& b, size_t at) {
    return (uint16_t)(b[at] | (b[at + 1] << 8));
}

} // namespace assets_test
