// What a test's frame showed, and the check that a frame drawn in part shows what the same frame
// drawn whole shows.
#pragma once

#include "GLWindow.h"

#include "platform/render/TPixmap.h"

#include <gtest/gtest.h>

#include <string>

// The logical frame after a flip, and the window's pixels (null where the window cannot be read).
struct TShownFrame {
    platform::PixmapRef frame, window;
};

// The frame and the window shown are those of the frame drawn whole; the window's pixels go to
// the test output where they differ.
inline void ExpectSameAsWhole(const TShownFrame& shown, const TShownFrame& whole, const std::string& name) {
    ASSERT_TRUE(shown.frame && whole.frame);
    EXPECT_TRUE(shown.frame->pixels == whole.frame->pixels) << "the frame of " << name;
    if (!shown.window || !whole.window) return;
    const bool same =
        shown.window->width == whole.window->width && shown.window->pixels == whole.window->pixels;
    EXPECT_TRUE(same) << "the window of " << name;
    if (!same) {
        testsupport::SaveTestOutput(shown.window, name + ".png");
        testsupport::SaveTestOutput(whole.window, name + "-whole.png");
    }
}
