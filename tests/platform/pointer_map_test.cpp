// The pointer read through the letterbox the frame is drawn in, over the sizes a desktop gives the
// window: a floating 800x600 window, tiles of sway and i3 of other proportions, a kiosk's window, a
// scaled output's full screen in 640x480 mode and a buffer a compositor shows scaled up (whose
// pointer SDL brings back into the buffer's pixels).
#include "platform/window/pointer_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {
namespace pointer_map_test_cpp {

struct TMapCase {
    const char* what;
    TPointerMap map;
    TLetterbox picture; // where the frame lies in the window
};

const TMapCase CASES[] = {
    {"a floating 800x600 window", {800, 600, 800, 600, 800, 600}, {0, 0, 800, 600}},
    {"sway's tile of a 1280x720 output", {1280, 720, 800, 600, 800, 600}, {160, 0, 960, 720}},
    {"sway's tile of a 1920x1080 output under its bar",
     {1920, 1055, 800, 600, 800, 600},
     {256, 0, 1407, 1055}},
    {"i3's tile under its title bar", {1276, 698, 800, 600, 800, 600}, {172, 0, 931, 698}},
    {"a tile taller than wide", {640, 1000, 800, 600, 800, 600}, {0, 260, 640, 480}},
    {"a window smaller than the frame", {400, 300, 800, 600, 800, 600}, {0, 0, 400, 300}},
    {"a 1920x1080 output at scale 2, full screen in 640x480",
     {960, 540, 800, 600, 640, 480},
     {120, 0, 720, 540}},
    {"a 640x480 mode drawn at its own size in a tile", {1280, 720, 640, 480, 640, 480}, {160, 0, 960, 720}},
    {"an 800x600 buffer the compositor scales to its tile", {800, 600, 800, 600, 800, 600}, {0, 0, 800, 600}},
};

TEST(PointerMap, ThePictureIsLetterboxedInTheWindowTheDesktopGave) {
    for (const TMapCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const TLetterbox box = FrameLetterbox(c.map.frameW, c.map.frameH, c.map.drawW, c.map.drawH);
        EXPECT_EQ(box.x, c.picture.x);
        EXPECT_EQ(box.y, c.picture.y);
        EXPECT_EQ(box.w, c.picture.w);
        EXPECT_EQ(box.h, c.picture.h);
    }
}

// The picture's corners and middle read as the mode's; a point in a band reads outside the mode,
// where no button lies.
TEST(PointerMap, AClickOnThePictureReadsThePixelDrawnThere) {
    for (const TMapCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const TLetterbox& p = c.picture;
        const int w = c.map.modeW, h = c.map.modeH;
        int mx = -1, my = -1;
        WindowPixelToMode(c.map, p.x, p.y, mx, my);
        EXPECT_EQ(mx, w / p.w / 2) << "top left";
        EXPECT_EQ(my, h / p.h / 2);
        WindowPixelToMode(c.map, p.x + p.w - 1, p.y + p.h - 1, mx, my);
        EXPECT_EQ(mx, w - 1) << "bottom right";
        EXPECT_EQ(my, h - 1);
        WindowPixelToMode(c.map, p.x + p.w / 2, p.y + p.h / 2, mx, my);
        EXPECT_NEAR(mx, w / 2, 1) << "middle";
        EXPECT_NEAR(my, h / 2, 1);
        if (p.x > 0) {
            WindowPixelToMode(c.map, p.x - 1, p.y + p.h / 2, mx, my);
            EXPECT_LT(mx, 0) << "left band";
            WindowPixelToMode(c.map, p.x + p.w, p.y + p.h / 2, mx, my);
            EXPECT_GE(mx, w) << "right band";
        }
        if (p.y > 0) {
            WindowPixelToMode(c.map, p.x + p.w / 2, p.y - 1, mx, my);
            EXPECT_LT(my, 0) << "top band";
        }
    }
}

// The pointer the game puts at a mode pixel reads back as that pixel, wherever the window scales
// the picture up; where it scales it down, as the pixel the window shows there.
TEST(PointerMap, APointerPutAtAModePixelReadsItBack) {
    for (const TMapCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const bool down = c.picture.w < c.map.modeW;
        for (int mx = 0; mx < c.map.modeW; mx += 7)
            for (int my : {0, c.map.modeH / 3, c.map.modeH - 1}) {
                int px = -1, py = -1, rx = -1, ry = -1;
                ModeToWindowPixel(c.map, mx, my, px, py);
                WindowPixelToMode(c.map, px, py, rx, ry);
                if (down) {
                    EXPECT_LE(std::abs(rx - mx), 1) << mx << "," << my;
                } else {
                    ASSERT_EQ(rx, mx) << mx << "," << my << " put at " << px << "," << py;
                    ASSERT_EQ(ry, my) << mx << "," << my << " put at " << px << "," << py;
                }
            }
    }
}

} // namespace pointer_map_test_cpp
} // namespace
} // namespace platform
