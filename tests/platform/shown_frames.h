// What a test's frame showed, and the check that a frame drawn in part shows what the same frame
// drawn whole shows.
#pragma once

#include "GLWindow.h"

#include "platform/render/TPixmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

// The logical frame after a flip, and the window's pixels (null where the window cannot be read).
struct TShownFrame {
    platform::PixmapRef frame, window;
};

// Where two pictures differ: their sizes when those differ, else how many pixels differ, the box
// around them and the first of them with both its colours.
inline std::string PixelDifference(const platform::TPixmap& a, const platform::TPixmap& b) {
    char text[200];
    if (a.width != b.width || a.height != b.height) {
        std::snprintf(text, sizeof text, "%dx%d against %dx%d", a.width, a.height, b.width, b.height);
        return text;
    }
    int count = 0, left = a.width, top = a.height, right = -1, bottom = -1, firstX = 0, firstY = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (std::equal(a.At(x, y), a.At(x, y) + 4, b.At(x, y))) continue;
            if (count++ == 0) firstX = x, firstY = y;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (count == 0) return "no pixel differs";
    const uint8_t *p = a.At(firstX, firstY), *q = b.At(firstX, firstY);
    std::snprintf(
        text, sizeof text,
        "%d pixels differ, within (%d,%d)-(%d,%d); the first, (%d,%d), is %d,%d,%d against %d,%d,%d", count,
        left, top, right, bottom, firstX, firstY, p[0], p[1], p[2], q[0], q[1], q[2]);
    return text;
}

// The pairs of pictures the first few differing windows of a test leave in the test output: enough
// to look at, and a failing test does not spend its time writing a pair for every frame.
constexpr int kShownPairsKept = 3;

// The frame and the window shown are those of the frame drawn whole; the window's pixels go to
// the test output where they differ.
inline void ExpectSameAsWhole(const TShownFrame& shown, const TShownFrame& whole, const std::string& name) {
    ASSERT_TRUE(shown.frame && whole.frame);
    EXPECT_TRUE(shown.frame->pixels == whole.frame->pixels)
        << "the frame of " << name << ": " << PixelDifference(*shown.frame, *whole.frame);
    if (!shown.window || !whole.window) return;
    const bool same =
        shown.window->width == whole.window->width && shown.window->pixels == whole.window->pixels;
    EXPECT_TRUE(same) << "the window of " << name << ": " << PixelDifference(*shown.window, *whole.window);
    static int pairsKept = 0;
    if (!same && pairsKept < kShownPairsKept) {
        ++pairsKept;
        testsupport::SaveTestOutput(shown.window, name + ".png");
        testsupport::SaveTestOutput(whole.window, name + "-whole.png");
    }
}
