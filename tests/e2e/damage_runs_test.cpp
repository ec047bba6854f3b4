// The frames the game presents when it draws again only what changed: a level played on the fake
// clock, every flip kept around the moments that change the picture (the title's snow, the map's
// zoom, the fade-in, the ice flashing in, the board at rest through a tick of its timer and the
// pulse of its shapes, a pointer move, a swap and its cascade, the menu opening, full screen left
// for the window and entered again), with changed parts restored from checkpoints of the leading
// draws. The tiles the game names as changed hold every
// pixel that changed, and the frames and the window's pixels are those of a run that draws and
// swaps every frame whole. The window's own buffers are copied to in part on Xvfb (age 1); an
// emulated chain of swapped buffers gives the ages a graphics card tells (2 and up, and older than
// the frames the game remembers), each buffer new at first and after each resize (age 0).
// The whole redraws are references run once each and kept in the build's folder (a CTest fixture):
// one into the window's own buffers, one through the off-screen frame.
#include "GLWindow.h"
#include "Scoped.h"
#include "game_runs.h"

#include "platform/render/damage.h"
#include "platform/render/draw.h"
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/window_present.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace gameruns {
namespace damage_runs_test_cpp {

constexpr int ENTERED = 12030;
constexpr int INTRO_END = ENTERED + 520 + 1000;
constexpr int AT_REST = INTRO_END + 2000;
constexpr int TILE = platform::TFrameDamage::kTile;

struct TMoment {
    const char* what;
    int ms, flips; // the first flip kept, and how many in a row
};

// Full screen is entered at start from the hidden 800x600 window, and again from the window: on a
// bare X server the window is resized, and the first frame after it must fill it.
const TMoment kMoments[] = {
    {"the first flips full screen", FRAME_MS, 4},
    {"the title's snow", PLAY_MS - 600, 6},
    {"the map's zoom", PLAY_MS + 300, 8},
    {"the fade-in", ENTERED - 16, 8},
    {"the ice flashing in", INTRO_END, 12},
    {"the board at rest through a timer tick", AT_REST, 64},
    {"a pointer move", AT_REST + 1500, 4},
    {"a swap and its cascade", AT_REST + 2000, 64},
    {"the menu opening", AT_REST + 4000, 24},
    {"full screen left for the window", AT_REST + 6000, 12},
    {"full screen entered from the window", AT_REST + 6600, 12},
};

std::string Script() {
    std::string script = ToTheLevel();
    script += std::to_string(AT_REST + 1500) + " mouse_move 700 500\n";
    const TPoint a = Level1Cell(2, 3), b = Level1Cell(3, 3);
    script += QuickClick(AT_REST + 2000, a.x, a.y) + QuickClick(AT_REST + 2200, b.x, b.y);
    script += QuickKey(AT_REST + 4000, platform::vk::ESCAPE) + QuickKey(AT_REST + 5000, platform::vk::ESCAPE);
    script += AltKey(AT_REST + 6000, platform::vk::RETURN) + AltKey(AT_REST + 6600, platform::vk::RETURN);
    return script + std::to_string(AT_REST + 7200) + " close\n";
}

std::vector<int> Flips() {
    std::vector<int> flips;
    for (const TMoment& m : kMoments)
        for (int i = 0; i < m.flips; ++i)
            flips.push_back(FlipAt(m.ms) + i);
    return flips;
}

// "flip c,r c,r ...": the tiles each presented flip changed.
std::map<int, std::set<std::pair<int, int>>> ReadDamage(const std::string& path) {
    std::map<int, std::set<std::pair<int, int>>> damage;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int flip = 0;
        words >> flip;
        auto& tiles = damage[flip];
        int c = 0, r = 0;
        char comma = 0;
        while (words >> c >> comma >> r)
            tiles.insert({c, r});
    }
    return damage;
}

// The frames restored from a checkpoint in the run, from the trace's last count; -1 without one.
long FramesRestored(const std::string& trace) {
    const std::string tail = " frames restored from them";
    const size_t end = trace.rfind(tail);
    if (end == std::string::npos) return -1;
    const size_t start = trace.rfind(' ', end - 1);
    return std::stol(trace.substr(start + 1, end - start - 1));
}

// The bytes of a frame kept in a folder ("frame" or "window"), empty when it was not kept. One
// encoder at one level writes the same pixels as the same bytes, so two runs' frames are compared
// undecoded.
std::string Kept(const std::string& folder, const char* kind, int flip) {
    std::ifstream in(folder + kind + "-" + std::to_string(flip) + ".png", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

platform::PixmapRef Decoded(const std::string& png) {
    return platform::LoadPixmapFromMemory(png.data(), png.size());
}

void Play(TGameRun& run, const std::string& extra) {
    run.PrepareUser(FixtureProfileAtLevel(1));
    std::string list;
    for (int flip : Flips())
        list += (list.empty() ? "" : ",") + std::to_string(flip);
    // The hundreds of frames kept are written at zlib's fastest level: at the default, writing them
    // cost more than playing.
    run.extra = "SLEETWHISTLE_DRAW_ON_READ=0 SLEETWHISTLE_FRAME_PNG_LEVEL=1 SLEETWHISTLE_WINDOW_FRAMES=" +
                run.dir / "frames" + ":" + list + " SLEETWHISTLE_DAMAGE=" + run.dir / "damage.txt " + extra;
    run.Run(Script(), Flips());
}

struct TPresenting {
    const char* seams;
    int chain; // buffers of the emulated swap chain; 0: the window's own
};

void PrintTo(const TPresenting& presenting, std::ostream* out) {
    *out << '"' << presenting.seams << "\" chain " << presenting.chain;
}

std::string Named(const ::testing::TestParamInfo<TPresenting>& param) {
    return std::string(*param.param.seams ? "Offscreen" : "IntoWindow") +
           (param.param.chain ? "Chain" + std::to_string(param.param.chain) : "");
}

// The whole redraws the runs are held to, kept by the reference runs below.
std::string ReferenceFolder(const char* name) {
    return testsupport::FromProgram(SLEETWHISTLE_DAMAGE_REFERENCES) + name + "/";
}

struct TReference {
    const char* name;
    const char* seams;
};

void PrintTo(const TReference& reference, std::ostream* out) {
    *out << '"' << reference.seams << '"';
}

// The run drawn and presented whole, its frames kept for the runs that draw only what changed.
// The folder goes first, so that a failed run leaves no reference behind, and the frames are put
// in place only once the run has passed.
class DamageReference : public ::testing::TestWithParam<TReference> {};

TEST_P(DamageReference, DrawnAndPresentedWholeKeepsItsFramesForTheRunsThatDrawWhatChanged) {
    namespace fs = std::filesystem;
    const std::string folder = ReferenceFolder(GetParam().name);
    fs::remove_all(folder);
    TGameRun whole;
    Play(whole, std::string(GetParam().seams) + " SLEETWHISTLE_WHOLE_FRAMES=1");
    ASSERT_EQ(whole.status, 0) << whole.output;
    EXPECT_NE(whole.trace.find("presenting whole swaps"), std::string::npos) << whole.trace;
    EXPECT_EQ(FramesRestored(whole.trace), 0) << whole.trace;
    if (HasFailure()) return;
    fs::create_directories(fs::path(folder).parent_path().parent_path());
    std::error_code moved;
    fs::rename(whole.dir / "frames", folder, moved);
    if (moved) fs::copy(whole.dir / "frames", folder, fs::copy_options::recursive);
}

INSTANTIATE_TEST_SUITE_P(
    Whole, DamageReference,
    ::testing::Values(TReference{"IntoWindow", ""},
                      TReference{"ThroughAFramebuffer", "SLEETWHISTLE_OFFSCREEN_FRAME=1"}),
    [](const ::testing::TestParamInfo<TReference>& reference) { return std::string(reference.param.name); });

class DamageRuns : public ::testing::TestWithParam<TPresenting> {};

TEST_P(DamageRuns, TheChangedTilesHoldEveryChangeAndTheFramesAreThoseOfWholeRedraws) {
    const TPresenting& presenting = GetParam();
    const std::string chain = std::to_string(presenting.chain);
    // Into the window's own buffers, the reference is the whole redraw into them; through a
    // framebuffer (the off-screen frame or an emulated chain), the whole redraw through the
    // off-screen frame: the software renderer rounds some blends into a framebuffer object one step
    // apart from the window's own buffer, and into every framebuffer alike, whichever chain it is of.
    const std::string reference =
        ReferenceFolder(*presenting.seams || presenting.chain ? "ThroughAFramebuffer" : "IntoWindow");
    ASSERT_TRUE(std::filesystem::is_directory(reference))
        << "no reference run in " << reference << ": CTest runs the references first";
    const std::string seams =
        std::string(presenting.seams) + (presenting.chain ? " SLEETWHISTLE_SWAP_CHAIN=" + chain : "");
    TGameRun partial;
    Play(partial, seams);
    ASSERT_EQ(partial.status, 0) << partial.output;
    const std::string way = presenting.chain ? "presenting swaps of an emulated chain of " + chain +
                                                   ", drawn again where changed since the buffer was drawn"
                                             : "presenting copies of the changed rectangles";
    EXPECT_NE(partial.trace.find(way), std::string::npos) << partial.trace;
    // The changed parts were restored from checkpoints of the leading draws.
    EXPECT_GT(FramesRestored(partial.trace), 100) << partial.trace;
    const std::string frames = partial.dir / "frames/";
    const auto damage = ReadDamage(partial.dir / "damage.txt");
    for (const TMoment& m : kMoments) {
        long changedTiles = 0, namedTiles = 0;
        platform::PixmapRef before; // the frame of the flip before, read once
        for (int i = 0; i < m.flips; ++i) {
            const int flip = FlipAt(m.ms) + i;
            const std::string kept = Kept(frames, "frame", flip), keptWhole = Kept(reference, "frame", flip);
            const auto frame = Decoded(kept);
            ASSERT_TRUE(frame && !keptWhole.empty()) << m.what << ": flip " << flip;
            EXPECT_TRUE(kept == keptWhole) << m.what << ": the frame of flip " << flip;
            const std::string shown = Kept(frames, "window", flip),
                              shownWhole = Kept(reference, "window", flip);
            ASSERT_FALSE(shown.empty() || shownWhole.empty()) << m.what << ": the window at flip " << flip;
            EXPECT_TRUE(shown == shownWhole) << m.what << ": the window at flip " << flip;
            if (shown != shownWhole) {
                const std::string name = "damage-run" + (presenting.chain ? "-chain" + chain : "") +
                                         "-window-" + std::to_string(flip);
                testsupport::SaveTestOutput(Decoded(shown), name + ".png");
                testsupport::SaveTestOutput(Decoded(shownWhole), name + "-whole.png");
            }
            if (i == 0) {
                before = frame;
                continue;
            }
            const auto& tiles = damage.at(flip);
            std::set<std::pair<int, int>> changed;
            const int rows = frame->pixels == before->pixels ? 0 : frame->height;
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < frame->width; ++x)
                    if (platform::ReadPixel(frame, x, y) != platform::ReadPixel(before, x, y))
                        changed.insert({x / TILE, y / TILE});
            for (const auto& tile : changed)
                EXPECT_TRUE(tiles.count(tile)) << m.what << ": flip " << flip << " changed tile "
                                               << tile.first << "," << tile.second << " unnamed";
            changedTiles += long(changed.size());
            namedTiles += long(tiles.size());
            before = frame;
        }
        std::cout << m.what << ": " << namedTiles << " tiles named as changed, " << changedTiles << " changed"
                  << std::endl;
    }
}

// Full screen on a bare X server (this test's own display) resizes the window the GL context was
// made current on at 800x600: the software renderer draws the first frame after that into the old
// back buffer, and a swap shows it in the window's corner. On every way, drawn and swapped whole
// too, the first frame fills the window.
struct TWay {
    const char* name;
    const char* whole; // SLEETWHISTLE_WHOLE_FRAMES
    const char* chain; // SLEETWHISTLE_SWAP_CHAIN
};

class FirstFrameFullScreen : public ::testing::TestWithParam<TWay> {};

TEST_P(FirstFrameFullScreen, FillsTheWindow) {
    testsupport::ScopedEnv whole("SLEETWHISTLE_WHOLE_FRAMES", GetParam().whole);
    testsupport::ScopedEnv chain("SLEETWHISTLE_SWAP_CHAIN", GetParam().chain);
    ASSERT_TRUE(platform::Graphics(800, 600, 32, 60)) << "no window: is a display (Xvfb) running?";
    platform::SetClsColor(30, 60, 90);
    platform::Cls();
    platform::SetColor(250, 200, 10);
    platform::DrawRect(600, 450, 200, 150);
    platform::ResetDrawState();
    platform::Flip(0);
    const platform::PixmapRef shown = platform::ShownWindowPixels(platform::GameWindow());
    if (!shown) GTEST_SKIP() << "the window's pixels are read from an X server";
    testsupport::SaveTestOutput(shown, std::string("first-full-screen-") + GetParam().name + ".png");
    ASSERT_EQ(shown->width, 1024);
    ASSERT_EQ(shown->height, 768);
    // The background in the old buffer's corner and outside it, the rectangle scaled into the
    // window's bottom-right corner.
    EXPECT_TRUE(testsupport::PixelNear(shown, 100, 100, 30, 60, 90, 0));
    EXPECT_TRUE(testsupport::PixelNear(shown, 900, 100, 30, 60, 90, 0));
    EXPECT_TRUE(testsupport::PixelNear(shown, 100, 700, 30, 60, 90, 0));
    EXPECT_TRUE(testsupport::PixelNear(shown, 1000, 740, 250, 200, 10, 0));
    EXPECT_TRUE(testsupport::PixelNear(shown, 780, 580, 250, 200, 10, 0));
    platform::EndGraphics();
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstFrameFullScreen,
                         ::testing::Values(TWay{"WholeSwaps", "1", nullptr}, TWay{"Copies", nullptr, nullptr},
                                           TWay{"Chain3", nullptr, "3"}, TWay{"Chain3Whole", "1", "3"}),
                         [](const ::testing::TestParamInfo<TWay>& way) {
                             return std::string(way.param.name);
                         });

// Straight into the window (full screen scaled on the 1024x768 display, then the 800x600
// window), and through the off-screen frame; each
// into the window's own buffers, and through emulated swap chains whose buffers are 1, 2 and 3 frames old,
// and 5, older than the frames the game remembers (each buffer is new, of unknown age, at first and after
// each resize).
INSTANTIATE_TEST_SUITE_P(Presenting, DamageRuns,
                         ::testing::Values(TPresenting{"", 0},
                                           TPresenting{"SLEETWHISTLE_OFFSCREEN_FRAME=1", 0},
                                           TPresenting{"", 2}, TPresenting{"", 3}, TPresenting{"", 5},
                                           TPresenting{"SLEETWHISTLE_OFFSCREEN_FRAME=1", 1},
                                           TPresenting{"SLEETWHISTLE_OFFSCREEN_FRAME=1", 3}),
                         Named);

} // namespace damage_runs_test_cpp
} // namespace gameruns
