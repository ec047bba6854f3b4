// Where the window of a mode goes on the screen as it is now: centred, wholly on the screen with
// the window manager's borders, smaller with its proportions where the screen cannot hold it.
#include "platform/window/window_place.h"

#include <gtest/gtest.h>

#include <vector>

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

struct TMonitorCase {
    const char* what;
    std::vector<TMonitor> monitors;
    TWindowRect window;
    int expected;
};

// One output split in two monitors (xrandr --setmonitor), its halves side by side.
const TMonitor LEFT{{0, 0, 960, 1080}}, RIGHT{{960, 0, 960, 1080}};

TEST(WindowPlace, TheWindowsMonitorIsTheOneItLiesMostOn) {
    const TMonitorCase cases[] = {
        {"wholly on the right", {LEFT, RIGHT}, {1040, 240, 800, 600}, 1},
        {"mostly on the right, by a pixel", {LEFT, RIGHT}, {561, 240, 800, 600}, 1},
        {"mostly on the left, by a pixel", {LEFT, RIGHT}, {559, 240, 800, 600}, 0},
        {"across the seam alike: the first", {LEFT, RIGHT}, {560, 240, 800, 600}, 0},
        {"across the seam alike: the primary", {LEFT, {RIGHT.rect, true}}, {560, 240, 800, 600}, 1},
        {"on none: the primary", {LEFT, {RIGHT.rect, true}}, {-900, 0, 800, 600}, 1},
        {"on none and no primary: the first", {LEFT, RIGHT}, {0, 1200, 800, 600}, 0},
        {"less on the primary", {{LEFT.rect, true}, RIGHT}, {620, 240, 800, 600}, 1},
        {"stacked: the lower one", {{{0, 0, 1920, 540}}, {{0, 540, 1920, 540}}}, {560, 241, 800, 600}, 1},
        {"no monitors", {}, {560, 240, 800, 600}, -1},
    };
    for (const TMonitorCase& c : cases)
        EXPECT_EQ(MonitorOfWindow(c.monitors, c.window), c.expected) << c.what;
}

struct TMoveCase {
    const char* what;
    TWindowRect area;
    TWindowRect from, expected;
};

// A window the player moved keeps its place as far as the area lets it: moved only along the side
// that would run past the area, its title bar and borders within it too.
TEST(WindowPlace, AWindowMovedWithinTheAreaMovesAsLittleAsItTakes) {
    const TMoveCase cases[] = {
        {"wholly within: stays", {0, 0, 1024, 768}, {60, 86, 800, 600}, {60, 86, 800, 600}},
        {"past the right edge: moved left only", {0, 0, 1024, 768}, {513, 86, 800, 600}, {223, 86, 800, 600}},
        {"past the foot: moved up only", {0, 0, 1024, 768}, {60, 300, 800, 600}, {60, 167, 800, 600}},
        {"the title bar above the area", {0, 40, 1024, 728}, {60, 30, 800, 600}, {60, 60, 800, 600}},
        {"the left border off the area", {100, 0, 924, 768}, {20, 86, 800, 600}, {101, 86, 800, 600}},
        {"wider than the area: at its left edge", {0, 0, 700, 768}, {300, 86, 800, 600}, {1, 86, 800, 600}},
    };
    for (const TMoveCase& c : cases)
        EXPECT_EQ(MoveWithin(c.area, {20, 1, 1, 1}, c.from), c.expected) << c.what;
}

TEST(WindowPlace, TheOverlapOfAMonitorAndTheWorkAreaIsWhatTheyShare) {
    // A panel along the top of the whole screen, and none.
    EXPECT_EQ(Overlap(RIGHT.rect, {0, 30, 1920, 1050}), (TWindowRect{960, 30, 960, 1050}));
    EXPECT_EQ(Overlap({0, 30, 1920, 1050}, RIGHT.rect), (TWindowRect{960, 30, 960, 1050}));
    EXPECT_EQ(Overlap(LEFT.rect, {0, 0, 1920, 1080}), LEFT.rect);
    // A dock along the left monitor's right edge takes the shared edge only from it.
    EXPECT_EQ(Overlap(LEFT.rect, {0, 0, 900, 1080}), (TWindowRect{0, 0, 900, 1080}));
    // Apart, or touching at an edge: nothing shared.
    EXPECT_EQ(Overlap(LEFT.rect, RIGHT.rect).w, 0);
    EXPECT_EQ(Overlap(LEFT.rect, {0, 1080, 960, 100}).h, 0);
}

} // namespace window_place_test_cpp
