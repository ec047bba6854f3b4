// The renderer's checkpoint: a frame whose changed parts are restored from a copy of its leading
// draws and drawn again only above them shows the pixels of drawing every frame whole, and the
// copy is taken again when one of those leading draws changes, the mode changes or a window scaled
// into is resized.
#include "GLWindow.h"
#include "shown_frames.h"

#include "platform/render/GLRenderer.h"
#include "platform/render/TPixmap.h"
#include "platform/render/draw.h"
#include "platform/render/image.h"
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/testing.h"
#include "platform/window/window_present.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace checkpoint_gl_test_cpp {

using namespace platform;

class CheckpointGL : public testsupport::GLWindowTest {
protected:
    void TearDown() override {
        if (TGLRenderer* renderer = ActiveGLRenderer()) renderer->SetCheckpoints(true);
    }
};

// w x h of a busy pattern, opaque or half transparent.
PixmapRef ShiftedPattern(int w, int h, int alpha, int shift) {
    auto pixmap = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(pixmap, x, y,
                       uint32_t(alpha) << 24 | uint32_t((x * 3 + shift) % 256) << 16 |
                           uint32_t((y * 5 + shift) % 256) << 8 | uint32_t((x ^ y) % 256));
    return pixmap;
}

// A board in small: a picture over the whole frame, a grid of cells, then shapes that pulse (their
// alpha moves every frame) and a pointer. With `cellChanged`, one cell is drawn in another colour:
// a leading draw changes.
struct TBoard {
    ImageRef background = LoadImageFromPixmap(ShiftedPattern(800, 600, 255, 0), IMAGE_FILTERED);
    ImageRef cell = LoadImageFromPixmap(ShiftedPattern(48, 48, 160, 40), IMAGE_FILTERED);
    ImageRef shape = LoadImageFromPixmap(ShiftedPattern(40, 40, 220, 90), IMAGE_FILTERED);

    TShownFrame Draw(int frame, bool cellChanged) const {
        SetClsColor(0, 0, 0);
        Cls();
        DrawImage(background, 0, 0);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                if (cellChanged && x == 3 && y == 2) SetColor(255, 120, 60);
                DrawImage(cell, 100 + 50 * x, 100 + 50 * y);
                SetColor(255, 255, 255);
            }
        // Blends over the picture at whole pixels, which the software renderer rounds its own way
        // into each kind of buffer: the checkpoint must hold what the frame's own buffer does.
        for (const BlendMode& mode : kBlendModes) {
            if (!mode.factors) continue; // not blended
            const int number = static_cast<int>(mode.blend);
            SetBlend(mode.blend);
            SetAlpha(0.55f);
            SetColor(200, 150, 90);
            DrawImage(cell, 40 + 60 * number, 20);
            DrawImage(shape, 40 + 60 * number, 540);
        }
        ResetDrawState();
        // Every third shape pulses; the others stand still above the cells.
        for (int i = 0; i < 48; ++i) {
            SetAlpha(i % 3 == 0 ? 0.5f + 0.4f * std::sin(0.7f * float(frame + i)) : 1.0f);
            DrawImage(shape, 104.5f + 50 * float(i % 8), 104.25f + 50 * float(i / 8));
        }
        ResetDrawState();
        SetColor(250, 240, 20);
        DrawRect(700, 500, 12, 18);
        ResetDrawState();
        Flip(0);
        return {GrabPixmap(0, 0, 800, 600), ShownWindowPixels(GameWindow())};
    }
};

// The board's leading batches, which hold from frame to frame: the clear, the picture, the cells
// with the first blend's cell (one texture) and the other blended pictures; the shapes after them
// pulse.
size_t LeadingBatches() {
    const auto blended = std::count_if(kBlendModes.begin(), kBlendModes.end(),
                                       [](const BlendMode& mode) { return mode.factors.has_value(); });
    return 2 + 2 * size_t(blended);
}

TEST_F(CheckpointGL, FramesOverTheCheckpointAreThoseOfWholeRedrawsAndItIsTakenAgainWhenALeadingDrawChanges) {
    TGLRenderer* renderer = ActiveGLRenderer();
    ASSERT_TRUE(renderer);
    if (renderer->DrawsOnRead()) GTEST_SKIP() << "frames drawn only when read present nothing";
    constexpr int kFrames = 30, kCellChanges = 14;
    const TBoard board;

    renderer->SetCheckpoints(false);
    std::vector<TShownFrame> whole;
    for (int f = 0; f < kFrames; ++f)
        whole.push_back(board.Draw(f, f >= kCellChanges));
    renderer->SetCheckpoints(true);
    const long taken0 = renderer->CheckpointsTaken(), restored0 = renderer->CheckpointedFrames();
    std::vector<long> taken, restored;
    std::vector<size_t> held;
    for (int f = 0; f < kFrames; ++f) {
        const TShownFrame shown = board.Draw(f, f >= kCellChanges);
        taken.push_back(renderer->CheckpointsTaken() - taken0);
        restored.push_back(renderer->CheckpointedFrames() - restored0);
        held.push_back(renderer->CheckpointBatches());
        ExpectSameAsWhole(shown, whole[f], "checkpoint-" + std::to_string(f));
    }
    // Once the leading batches have held a few frames, a checkpoint of them is taken and every
    // frame after is restored from it (a frame that takes one is drawn whole).
    const size_t kLeading = LeadingBatches();
    EXPECT_EQ(taken[kCellChanges - 1], 1);
    EXPECT_EQ(held[kCellChanges - 1], kLeading);
    EXPECT_GE(restored[kCellChanges - 1], kCellChanges - 4);
    // The cells change: the checkpoint holds them no more, and is taken again of what still held
    // (the clear and the picture); once the new cells have held long enough, of them too.
    EXPECT_EQ(held[kCellChanges], 2u);
    EXPECT_EQ(held.back(), kLeading);
    EXPECT_EQ(taken.back(), 3);
    EXPECT_EQ(restored.back() - restored[kCellChanges - 1], kFrames - kCellChanges - 2);
}

// An 800 x 600 frame in a window is drawn into the window's back buffer; full screen on the larger
// desktop, into a framebuffer of the same size, whose blends the software renderer rounds its own
// way.
struct TMode {
    const char* name;
    int depth;
    FrameTarget target;
};
constexpr TMode kModes[] = {{"window", 0, FrameTarget::Window}, {"full-screen", 32, FrameTarget::Offscreen}};

void Open(const TMode& mode) {
    ASSERT_TRUE(Graphics(800, 600, mode.depth, 60)) << mode.name;
    ForceFrameTarget(mode.target);
    const TGLRenderer* renderer = ActiveGLRenderer();
    ASSERT_TRUE(renderer && renderer->Target() == mode.target) << mode.name;
}

TEST_F(CheckpointGL, EachChangeOfModeTakesACheckpointOfItsOwnFrames) {
    TGLRenderer* renderer = ActiveGLRenderer();
    ASSERT_TRUE(renderer);
    if (renderer->DrawsOnRead()) GTEST_SKIP() << "frames drawn only when read present nothing";
    if (testsupport::ScaledWindowPass()) GTEST_SKIP() << "opens its own modes";
    ASSERT_TRUE(GraphicsModeExists(800, 600, 32, 0));
    constexpr int kFrames = 8;
    const TBoard board;

    // Each mode's frames from the change into it on, none restored from a checkpoint.
    renderer->SetCheckpoints(false);
    std::vector<TShownFrame> whole[2];
    for (int m : {0, 1}) {
        ASSERT_NO_FATAL_FAILURE(Open(kModes[m]));
        for (int f = 0; f < kFrames; ++f)
            whole[m].push_back(board.Draw(f, false));
    }
    renderer->SetCheckpoints(true);
    int change = 0;
    for (int m : {0, 1, 0, 1}) {
        ASSERT_NO_FATAL_FAILURE(Open(kModes[m]));
        const std::string name = std::to_string(++change) + "-" + kModes[m].name;
        const long taken0 = renderer->CheckpointsTaken(), restored0 = renderer->CheckpointedFrames();
        int takenAt = -1;
        for (int f = 0; f < kFrames; ++f) {
            ExpectSameAsWhole(board.Draw(f, false), whole[m][f],
                              "checkpoint-mode-" + name + "-" + std::to_string(f));
            if (takenAt < 0 && renderer->CheckpointsTaken() > taken0) takenAt = f;
            if (takenAt < 0) {
                EXPECT_EQ(renderer->CheckpointedFrames(), restored0)
                    << name << ": flip " << f << " restored from a checkpoint of the mode before";
            }
        }
        // The leading draws hold again from the change: one checkpoint of them, and every frame
        // after it restored from it.
        EXPECT_EQ(renderer->CheckpointsTaken() - taken0, 1) << name;
        EXPECT_EQ(renderer->CheckpointedFrames() - restored0, kFrames - 1 - takenAt) << name;
    }
    ChooseFrameTargetFreely();
    ASSERT_TRUE(Graphics(800, 600, 0, 60));
}

// The desktop gives a window scaled into another size while its frames are restored from a
// checkpoint: drawn at the old scale, the checkpoint fits no more, and the next frame takes
// another, as the policy's table has it ("a frame scaled into the window placed anew takes
// another"); every frame shows what whole redraws show.
TEST_F(CheckpointGL, AScaledWindowResizedTakesAnotherCheckpointOnTheNextFrame) {
    TGLRenderer* renderer = ActiveGLRenderer();
    ASSERT_TRUE(renderer);
    if (renderer->DrawsOnRead()) GTEST_SKIP() << "frames drawn only when read present nothing";
    if (testsupport::ScaledWindowPass()) GTEST_SKIP() << "opens its own window";
    constexpr int kBefore = 6, kFrames = 8;
    const TBoard board;
    struct TRun {
        std::vector<TShownFrame> shown;
        std::vector<TCheckpointDecision> decided;
    };
    auto run = [&](bool checkpoints) {
        TRun r;
        renderer->SetCheckpoints(checkpoints);
        EXPECT_TRUE(Graphics(800, 600, 0, 60));
        ForceFrameTarget(FrameTarget::WindowScaled);
        // At the screen's corner, so that the X server can read the whole window back.
        SDL_SetWindowPosition(GameWindow(), 0, 0);
        SDL_SetWindowSize(GameWindow(), 1000, 600);
        for (int f = 0; f < kFrames; ++f) {
            if (f == kBefore) SDL_SetWindowSize(GameWindow(), 700, 600);
            r.shown.push_back(board.Draw(f, false));
            r.decided.push_back(renderer->LastCheckpointDecision());
            EXPECT_TRUE(renderer->Target() == FrameTarget::WindowScaled) << "flip " << f;
        }
        return r;
    };
    const TRun whole = run(false), checkpointed = run(true);
    auto said = [&](int flip) {
        const TCheckpointDecision& d = checkpointed.decided[size_t(flip)];
        const char* act[] = {"none", "take", "restore"};
        return act[int(d.act)] + std::string(" ") + std::to_string(d.batches);
    };
    const std::string leading = std::to_string(LeadingBatches());
    ASSERT_EQ(said(kBefore - 1), "restore " + leading) << "the flip before the resize";
    EXPECT_EQ(said(kBefore), "take " + leading) << "the flip after the resize";
    EXPECT_EQ(said(kBefore + 1), "restore " + leading);
    ASSERT_TRUE(checkpointed.shown[kBefore].window && checkpointed.shown[kBefore].window->width == 700);
    for (int f = 0; f < kFrames; ++f)
        ExpectSameAsWhole(checkpointed.shown[f], whole.shown[f], "checkpoint-resized-" + std::to_string(f));
    ChooseFrameTargetFreely();
    ASSERT_TRUE(Graphics(800, 600, 0, 60));
}

} // namespace checkpoint_gl_test_cpp
