// Which X errors the game goes on after and which end it: flips fed to the count one by one, with
// the errors passed during each.
#include "platform/window/x_error_trap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace x_error_flips_test_cpp {

using namespace platform;

constexpr int N = TXErrorFlips::IN_A_ROW_TO_END;

// Flips in a row, each with the same number of errors passed, the first of them in these words.
struct Stretch {
    int flips;
    int errors;
    const char* words = "";
};

struct Case {
    const char* name;
    std::vector<Stretch> flips;
    // The flips (counted from 1) that end the game, with the error named.
    std::vector<std::pair<int, std::string>> endings;
};

TEST(XErrorFlips, ErrorsOnFlipsInARowEndTheGameNamingTheFirst) {
    const Case cases[] = {
        {"one error, then clean flips", {{1, 1, "BadMatch"}, {3 * N, 0}}, {}},
        {"a flip short, a clean flip, again a flip short",
         {{N - 1, 1, "BadMatch"}, {1, 0}, {N - 1, 1, "BadValue"}},
         {}},
        {"many errors in one flip", {{1, 5 * N, "BadMatch"}, {2 * N, 0}}, {}},
        {"many errors a flip, a flip short", {{N - 1, 4, "BadWindow"}, {1, 0}}, {}},
        {"errors on every flip", {{N, 1, "BadWindow"}}, {{N, "BadWindow"}}},
        {"many errors a flip, on every flip", {{N, 3, "BadWindow"}}, {{N, "BadWindow"}}},
        {"the first of the flips in a row is named",
         {{3, 1, "BadMatch"}, {1, 0}, {1, 1, "BadValue"}, {N - 1, 1, "BadWindow"}},
         {{3 + 1 + N, "BadValue"}}},
        {"errors going on past the end end it once", {{3 * N, 1, "BadWindow"}}, {{N, "BadWindow"}}},
        {"a clean flip, then a new stretch",
         {{N, 1, "BadWindow"}, {1, 0}, {N, 1, "BadAccess"}},
         {{N, "BadWindow"}, {2 * N + 1, "BadAccess"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXErrorFlips count;
        std::vector<std::pair<int, std::string>> endings;
        int flip = 0;
        for (const Stretch& stretch : c.flips)
            for (int i = 0; i < stretch.flips; ++i) {
                ++flip;
                if (count.Flipped(stretch.errors, stretch.errors ? stretch.words : ""))
                    endings.emplace_back(flip, count.first);
            }
        EXPECT_EQ(endings, c.endings);
    }
}

} // namespace x_error_flips_test_cpp
