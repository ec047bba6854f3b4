/*
 * Checks the random number functions through the generator they share: SeedRnd sets it, and Rand,
 * Rnd and RandBits draw from it, so the order of calls matters. The range tests seed first, then
 * sample many values and look at both the bounds and how fully the range is filled.
 * SLEETWHISTLE_SEED overrides seeds for a whole process, so one test skips some checks when it is
 * set and another sets it in a child process.
 */
#include "platform/system/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace random_test_cpp {

using namespace platform;

// Gives 60 values, 20 of each kind. A double holds any 32-bit integer exactly, so comparing two
// results loses nothing.
std::vector<double> Draws(int seed) {
    SeedRnd(seed);
    std::vector<double> values;
    for (int i = 0; i < 20; i++) {
        values.push_back(Rand(0, 1000000));
        values.push_back(Rnd(0.0, 1.0));
        values.push_back(RandBits());
    }
    return values;
}

TEST(Random, SameSeedGivesSameSequence) {
    EXPECT_EQ(Draws(1234), Draws(1234));
    EXPECT_EQ(Draws(-7), Draws(-7));
    // With the variable set, 1234 and 1235 would both give way to it and draw the same values.
    if (!std::getenv("SLEETWHISTLE_SEED")) {
        EXPECT_NE(Draws(1234), Draws(1235));
        SeedRnd(99);
        EXPECT_EQ(RndSeed(), 99);
    }
}

TEST(Random, RandStaysWithinBoundsGivenInEitherOrder) {
    struct Case {
        int a, b, lo, hi;
    } cases[] = {{1, 5, 1, 5}, {5, 1, 1, 5}, {-3, 3, -3, 3}, {3, -3, -3, 3}, {7, 7, 7, 7}, {0, 1, 0, 1}};
    SeedRnd(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; i++) {
            int v = Rand(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.hi - c.lo + 1) << "every value reachable for " << c.a << ".." << c.b;
    }
    // The full int range must not overflow the width computation.
    for (int i = 0; i < 1000; i++) {
        // This range holds 2^32 values, one more than a 32-bit width can count.
        int v = Rand(INT_MAX, INT_MIN);
        ASSERT_GE(v, INT_MIN);
        ASSERT_LE(v, INT_MAX);
    }
    EXPECT_EQ(Rand(INT_MAX, INT_MAX), INT_MAX);
}

TEST(Random, RndStaysWithinBoundsGivenInEitherOrder) {
    struct Case {
        double a, b, lo, hi;
    } cases[] = {{0.0, 1.0, 0.0, 1.0}, {1.0, 0.0, 0.0, 1.0}, {-0.2, -1.0, -1.0, -0.2}, {2.5, 2.5, 2.5, 2.5}};
    SeedRnd(7);
    for (const Case& c : cases) {
        double min = c.hi, max = c.lo;
        for (int i = 0; i < 5000; i++) {
            double v = Rnd(c.a, c.b);
            ASSERT_GE(v, c.lo);
            // With equal bounds the bound itself is the only possible value, so the strict upper
            // check cannot apply.
            if (c.lo < c.hi) {
                ASSERT_LT(v, c.hi);
            }
            min = std::min(min, v);
            max = std::max(max, v);
        }
        // Both ends of the range are approached, so the mapping is not squeezed or shifted.
        EXPECT_LT(min - c.lo, (c.hi - c.lo) * 0.01 + 1e-12);
        // For 2.5..2.5 both sides would be 0 without the 1e-12, and 0 < 0 fails.
        EXPECT_LT(c.hi - max, (c.hi - c.lo) * 0.01 + 1e-12);
    }
    EXPECT_EQ(Rnd(2.5, 2.5), 2.5);
}

TEST(RandomDeathTest, SeedFromTheEnvironmentReplacesEverySeed) {
    // The variable is read once per process, so check it in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 needs all three draws equal, including the one made before any SeedRnd. The
    // variable is set in the child only, so the other tests keep their own seeds.
    EXPECT_EXIT(
        {
            setenv("SLEETWHISTLE_SEED", "5", 1);
            uint32_t unseeded = RandBits();
            SeedRnd(1);
            uint32_t first = RandBits();
            SeedRnd(2);
            uint32_t second = RandBits();
            std::exit(unseeded == first && first == second && RndSeed() == 5 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace random_test_cpp
