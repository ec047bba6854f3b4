/*
 * Puts one program-wide optional hook in front of the integer draws; fractional draws go straight
 * to the platform.
 */
#include "board/board_random.h"

#include "platform/system/random.h"

namespace {
namespace board_random_cpp {

TBoardRandOverride randOverride = nullptr;

} // namespace board_random_cpp
} // namespace

int BoardRand(int a, int b) {
    int v = 0;
    // An answered draw does not advance the platform's generator.
    if (board_random_cpp::randOverride && board_random_cpp::randOverride(a, b, v)) return v;
    return platform::Rand(a, b);
}

double BoardRnd(double a, double b) {
    return platform::Rnd(a, b);
}

void SetBoardRandOverride(TBoardRandOverride override) {
    board_random_cpp::randOverride = override;
}
