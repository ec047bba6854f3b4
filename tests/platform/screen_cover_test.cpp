// Whether other programs' windows cover all of the game's window the player can see, a scene a
// row: the edges of the screen and of the monitors, the rim a locker may leave, shapes, the window
// manager's own windows and the windows looked into.
#include "platform/window/screen_cover.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace screen_cover_test_cpp {

constexpr TWindowRect SCREEN{0, 0, 1280, 720};

// A plain window: its bounds are both its shapes.
TStackedWindow Plain(TWindowRect r, std::vector<TStackedWindow> children = {}) {
    // The fields in order are the bounds, the drawn shape, the input shape, the manager's-own flag
    // and the children.
    return {r, {r}, {r}, false, std::move(children)};
}

// The window manager's own, with what it holds.
TStackedWindow Managers(TWindowRect r, std::vector<TStackedWindow> children = {}) {
    TStackedWindow w = Plain(r, std::move(children));
    w.managersOwn = true;
    return w;
}

// An outline over the screen: drawn as its edges only, taking the input of its whole.
TStackedWindow Hollow(std::vector<TStackedWindow> children = {}) {
    // The drawn shape is four strips 4 pixels thick, the bottom one from 716 to 720, while the
    // input shape is the whole screen. A check of the input shape alone would take this for a
    // cover.
    return {SCREEN,
            {{0, 0, 1280, 4}, {0, 716, 1280, 4}, {0, 0, 4, 720}, {1276, 0, 4, 720}},
            {SCREEN},
            false,
            std::move(children)};
}

struct TCoverCase {
    const char* what;
    // In order: the game's window, the monitors, the screen and the windows above the game. Only
    // the rows about unaligned monitors fill in the second.
    TCoverScene scene;
    bool covered;
};

// The rows pin down the rule: a window covers only where it is both drawn and takes input. A child
// is cut to its parent's drawn shape but not to its input shape, so a child still covers when its
// parent lets the input through. The manager's own windows cover nothing themselves, while a
// client's window inside them does.
TEST(ScreenCover, CoversWhatThePlayerCanSeeOfTheGame) {
    // Centred on the screen, spanning 240 to 1040 across, so a window ending at 640 hides only its
    // left half.
    const TWindowRect windowed{240, 60, 800, 600};
    const TWindowRect full = SCREEN;
    // A cover 1 pixel short of each edge passes and one leaving 10 pixels at the right (1280 -
    // 1270) fails, so the tolerated rim lies between. The game at x 900 with width 800 reaches
    // 1700, of which only 900 to 1280 can be seen. Over the unaligned monitors the game spans 700
    // to 1500 by 400 to 900; the left monitor ends at y 768, so what lies left of 1024 and below
    // 768 is on no monitor.
    const TCoverCase cases[] = {
        {"nothing above the game", {windowed, {}, SCREEN, {}}, false},
        {"a locker's window over the screen", {windowed, {}, SCREEN, {Plain(SCREEN)}}, true},
        {"the same over the full-screen game", {full, {}, SCREEN, {Plain(SCREEN)}}, true},
        {"a window over half the game (a menu, a switcher)",
         {windowed, {}, SCREEN, {Plain({0, 0, 640, 720})}},
         false},
        {"two windows over a half each",
         {windowed, {}, SCREEN, {Plain({0, 0, 640, 720}), Plain({640, 0, 640, 720})}},
         true},
        {"a cover a pixel short of every edge over the full-screen game",
         {full, {}, SCREEN, {Plain({1, 1, 1278, 718})}},
         true},
        {"a cover leaving a strip wider than the rim", {full, {}, SCREEN, {Plain({0, 0, 1270, 720})}}, false},
        {"a window partly past the screen's right edge, the screen covered",
         {{900, 100, 800, 600}, {}, SCREEN, {Plain(SCREEN)}},
         true},
        {"a window partly past the top-left corner, the screen covered",
         {{-300, -200, 800, 600}, {}, SCREEN, {Plain(SCREEN)}},
         true},
        {"a window partly past the edge, only its part past the edge covered",
         {{900, 100, 800, 600}, {}, SCREEN, {Plain({1280, 0, 600, 720})}},
         false},
        {"a window wholly past the screen's edge is covered by nobody",
         {{1400, 100, 800, 600}, {}, SCREEN, {Plain(SCREEN)}},
         false},
        {"unaligned monitors: the strip of the window on neither needs no cover",
         {{700, 400, 800, 500},
          {{0, 0, 1024, 768}, {1024, 0, 1024, 968}},
          {0, 0, 2048, 968},
          {Plain({0, 0, 1024, 768}), Plain({1024, 0, 1024, 968})}},
         true},
        {"unaligned monitors: one monitor's cover missing",
         {{700, 400, 800, 500},
          {{0, 0, 1024, 768}, {1024, 0, 1024, 968}},
          {0, 0, 2048, 968},
          {Plain({1024, 0, 1024, 968})}},
         false},
        {"a hollow outline taking the input of the whole frame", {windowed, {}, SCREEN, {Hollow()}}, false},
        {"a hollow outline's child shows only within the outline",
         {windowed, {}, SCREEN, {Hollow({Plain(SCREEN)})}},
         false},
        {"a window drawn whole that lets the input through (its input shape empty)",
         {windowed, {}, SCREEN, {{SCREEN, {SCREEN}, {}, false, {}}}},
         false},
        {"a window within one that lets the input through covers by its own shapes",
         {windowed, {}, SCREEN, {{SCREEN, {SCREEN}, {}, false, {Plain(SCREEN)}}}},
         true},
        {"a child is seen only within its parent",
         {windowed, {}, SCREEN, {{SCREEN, {SCREEN}, {}, false, {Plain({0, 0, 2560, 1440})}}}},
         true},
        {"the window manager's outline over the screen", {windowed, {}, SCREEN, {Managers(SCREEN)}}, false},
        {"a client's window in the manager's frame",
         {windowed, {}, SCREEN, {Managers(SCREEN, {Plain(SCREEN)})}},
         true},
        {"the manager's own window within its frame",
         {windowed, {}, SCREEN, {Managers(SCREEN, {Managers(SCREEN)})}},
         false},
        {"a client three frames deep",
         {windowed, {}, SCREEN, {Managers(SCREEN, {Managers(SCREEN, {Managers(SCREEN, {Plain(SCREEN)})})})}},
         true},
    };
    for (const TCoverCase& c : cases)
        EXPECT_EQ(CoveredWhole(c.scene), c.covered) << c.what;
}

} // namespace screen_cover_test_cpp
