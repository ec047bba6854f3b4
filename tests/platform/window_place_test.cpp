// Where the window of a mode goes on the screen as it is now: centred, wholly on the screen with
// the window manager's borders, smaller with its proportions where the screen cannot hold it.
#include "platform/window/window_place.h"

#include <gtest/gtest.h>

namespace window_place_test_cpp {

using namespace platform;

struct TPlaceCase {
    const char* what;
    TWindowRect area;
    TWindowBorders borders;
    TWindowRect expected;
};

TEST(WindowPlace, CentresTheWindowWhollyWithinTheScreenAsItIsNow) {
    const TPlaceCase cases[] = {
        {"the screen at start, no borders yet", {0, 0, 1920, 1080}, {}, {560, 240, 800, 600}},
        {"shrunk to 1280x720, a title bar", {0, 0, 1280, 720}, {20, 1, 1, 1}, {240, 69, 800, 600}},
        {"640x480: smaller, 4:3", {0, 0, 640, 480}, {20, 1, 1, 1}, {14, 20, 612, 459}},
        {"a second monitor's usable area", {1920, 30, 1280, 1024}, {}, {2160, 242, 800, 600}},
        {"the height is the limit only", {0, 0, 1000, 500}, {}, {167, 0, 666, 500}},
        {"the width is the limit only (a portrait screen)", {0, 0, 600, 1000}, {}, {0, 275, 600, 450}},
    };
    for (const TPlaceCase& c : cases) {
        const TWindowRect r = PlaceWindow(c.area, c.borders, 800, 600);
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_EQ(r.h, c.expected.h) << c.what;
        EXPECT_GE(r.x - c.borders.left, c.area.x) << c.what;
        EXPECT_GE(r.y - c.borders.top, c.area.y) << c.what;
        EXPECT_LE(r.x + r.w + c.borders.right, c.area.x + c.area.w) << c.what;
        EXPECT_LE(r.y + r.h + c.borders.bottom, c.area.y + c.area.h) << c.what;
    }
}

} // namespace window_place_test_cpp
