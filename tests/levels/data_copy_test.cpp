// The build's data folder holds the game's level files exactly: the 55 of the source tree, byte
// for byte, and nothing else.
#include "from_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace data_copy_test_cpp {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are on every platform. A file that cannot be opened
    // reads as "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // Lists one level only, and a subfolder counts as a name too, so it would show as a stray
    // entry. A folder that is not there throws and fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(LevelData, TheBuildHoldsExactlyTheFiftyFiveSourceFiles) {
    std::filesystem::path source =
        std::filesystem::path(testsupport::FromProgram(LEVELS_SOURCE_PREFIX)) / "data" / "levels";
    std::filesystem::path built =
        std::filesystem::path(testsupport::FromProgram(SLEETWHISTLE_TEST_DATA_DIR)) / "levels";
    std::set<std::string> expected;
    for (int n = 1; n <= 55; ++n)
        expected.insert(std::to_string(n) + ".txt");
    EXPECT_EQ(Names(source), expected);
    // This must hold before the bytes are compared: a file missing on both sides would read as ""
    // twice and count as equal.
    ASSERT_EQ(Names(built), expected);
    for (const std::string& name : expected)
        EXPECT_EQ(ReadFile(built / name), ReadFile(source / name)) << name;
}

} // namespace data_copy_test_cpp
