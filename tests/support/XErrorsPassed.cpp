// Linked into every test program that opens the game's window in-process: a test fails when the
// platform passed an X error while it ran. The game goes on after such an error (it only writes it
// to the standard error), so a test that looked at nothing else would pass on a frame it spoiled.
#include "platform/window/x_error_trap.h"

#include <gtest/gtest.h>

namespace x_errors_passed_cpp {

class TXErrorsPassedCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { before = platform::XErrorsPassed(); }
    // A failure raised here still counts against the test that ends.
    void OnTestEnd(const ::testing::TestInfo&) override {
        EXPECT_EQ(platform::XErrorsPassed() - before, 0)
            << "X errors were passed while the test ran; their words are on the standard error";
    }
    int before = 0;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TXErrorsPassedCheck);
    return true;
}();

} // namespace x_errors_passed_cpp
