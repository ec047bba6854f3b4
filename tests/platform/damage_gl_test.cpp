// The damage the GL renderer works out from its draws is never larger than what changed: a frame
// drawn again exactly as the one before changes no tile, whatever kind of draw made it. (That it is
// never too small, the damage and damage runs tests check.)
#include "GLWindow.h"
#include "TempDir.h"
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

#include <functional>

namespace damage_gl_test_cpp {

using namespace platform;

class DamageGL : public testsupport::GLWindowTest {};

// w x h of a busy pattern; rows outside [top, bottom) are half transparent.
PixmapRef Pattern(int w, int h, int top, int bottom) {
    auto pixmap = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = y >= top && y < bottom ? 255u : 128u;
            WritePixel(pixmap, x, y,
                       alpha << 24 | uint32_t(x * 3 % 256) << 16 | uint32_t(y * 5 % 256) << 8 |
                           uint32_t((x ^ y) % 256));
        }
    return pixmap;
}

// w x h of a busy pattern inside a ring `ring` texels wide of coloured texels with no alpha.
PixmapRef Ringed(int w, int h, int ring) {
    auto pixmap = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= ring && x < w - ring && y >= ring && y < h - ring;
            WritePixel(pixmap, x, y,
                       (inside ? 0xE0000000u : 0u) | uint32_t(x * 7 % 256) << 16 | 0x4000u | 0x20u);
        }
    return pixmap;
}

int ChangedTiles(const TGLRenderer& renderer) {
    int changed = 0;
    for (bool tile : renderer.Damage().ChangedTiles(1))
        changed += tile;
    return changed;
}

TEST_F(DamageGL, AFrameDrawnAgainTheSameChangesNoTile) {
    TGLRenderer* renderer = ActiveGLRenderer();
    ASSERT_TRUE(renderer);
    // 400 x 300 with 280 opaque rows: drawn in slices, the opaque rows without blending.
    const ImageRef sliced = LoadImageFromPixmap(Pattern(400, 300, 10, 290), IMAGE_FILTERED);
    const ImageRef sprite = LoadImageFromPixmap(Pattern(40, 30, 0, 15), IMAGE_FILTERED);
    testsupport::TempDir dir;
    ASSERT_TRUE(SavePixmapPNGWithAlpha(Pattern(4 * 32, 32, 0, 16), dir / "sheet.png"));
    const ImageRef sheet = LoadAnimImage(dir / "sheet.png", 32, 32, 0, 4, IMAGE_FILTERED);
    ASSERT_TRUE(sheet);
    const ImageRef grab = CreateImage(64, 48);
    SetColor(200, 80, 40);
    DrawOval(0, 0, 64, 48);
    GrabImage(grab, 0, 0);
    ResetDrawState();
    Flip(0);

    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a picture drawn in slices", [&] { DrawImage(sliced, 100, 100); }},
        {"a lone frame", [&] { DrawImage(sprite, 50.5f, 60.25f); }},
        {"a sheet's frame", [&] { DrawImage(sheet, 300, 200, 2); }},
        {"part of a frame", [&] { DrawSubImageRect(sheet, 300, 200, 20, 20, 4, 6, 20, 20, 0, 0, 1); }},
        {"text", [&] { DrawText("Sleet and whistle", 120, 400); }},
        {"lines",
         [&] {
             DrawLine(10, 590, 790, 400);
             DrawLine(400, 10, 420, 300, false);
         }},
        {"ovals", [&] { DrawOval(300, 200, 120, 80); }},
        {"a grab drawn back", [&] { DrawImage(grab, 600, 500); }},
        {"rotation and scale",
         [&] {
             SetRotation(30);
             SetScale(1.5f, 0.75f);
             DrawImage(sprite, 400, 300);
             DrawRect(200, 100, 50, 40);
         }},
        {"a viewport",
         [&] {
             SetViewport(150, 120, 200, 100);
             DrawImage(sliced, 100, 100);
         }},
        {"plots",
         [&] {
             Plot(10, 10);
             Plot(799, 599);
         }},
    };
    auto drawTwice = [&](const std::string& what, const std::function<void()>& draw) {
        for (int frame = 0; frame < 2; ++frame) {
            SetClsColor(30, 60, 90);
            Cls();
            SetColor(250, 240, 230);
            draw();
            ResetDrawState();
            ResetViewport();
            if (frame == 1) {
                renderer->Flush();
                EXPECT_EQ(ChangedTiles(*renderer), 0) << what;
            }
            Flip(0);
        }
    };
    for (const Case& c : cases)
        drawTwice(c.what, c.draw);
    for (const BlendMode& mode : kBlendModes)
        drawTwice("blend " + std::to_string(static_cast<int>(mode.blend)), [&] {
            SetBlend(mode.blend);
            SetAlpha(0.6f);
            DrawImage(sliced, 100, 100);
            DrawImage(sprite, 600, 50);
            DrawRect(20, 500, 100, 50);
            DrawText("Snow", 500, 300);
        });
}

// Under every blend, a frame drawn again only where it changed shows the pixels of the frame drawn
// whole: the damage follows where each mode changes pixels (a picture's texels with no alpha
// change them under some modes) and which modes hide what lies under them.
TEST_F(DamageGL, AFrameDrawnOnlyWhereItChangedIsTheWholeFrameUnderEveryBlend) {
    TGLRenderer* renderer = ActiveGLRenderer();
    ASSERT_TRUE(renderer);
    if (renderer->DrawsOnRead()) GTEST_SKIP() << "frames drawn only when read present nothing";
    const ImageRef ringed = LoadImageFromPixmap(Ringed(64, 48, 12), IMAGE_FILTERED);
    const ImageRef sliced = LoadImageFromPixmap(Pattern(400, 300, 10, 290), IMAGE_FILTERED);
    struct TShown : TShownFrame {
        int changedTiles = 0;
    };
    // At `step` 1 what lies under the blend's rectangle changes colour and its pictures move.
    auto draw = [&](Blend blend, int step) {
        SetClsColor(30, 60, 90);
        Cls();
        SetColor(40 + 90 * step, 200, 120);
        DrawRect(96, 96, 160, 96);
        SetBlend(blend);
        DrawImage(sliced, float(380 + 11 * step), 280); // at full alpha: opaque rows may go cheaper
        SetAlpha(0.6f);
        SetColor(250, 240, 230);
        DrawRect(80, 80, 192, 128);
        DrawImage(ringed, 300.5f + float(37 * step), 250.25f);
        DrawText("Snow", float(500 + 9 * step), 100);
        ResetDrawState();
        renderer->Flush();
        TShown shown;
        shown.changedTiles = ChangedTiles(*renderer);
        Flip(0);
        shown.frame = GrabPixmap(0, 0, 800, 600);
        shown.window = ShownWindowPixels(GameWindow());
        return shown;
    };
    const int tiles = int(renderer->Damage().ChangedTiles(1).size());
    for (const BlendMode& mode : kBlendModes) {
        const std::string name = "blend-" + std::to_string(static_cast<int>(mode.blend));
        draw(mode.blend, 0);
        const TShown partial = draw(mode.blend, 1);
        EXPECT_GT(partial.changedTiles, 0) << name;
        EXPECT_LT(partial.changedTiles, tiles) << name << " drawn whole";
        renderer->ForgetShownFrames();
        const TShown whole = draw(mode.blend, 1);
        ExpectSameAsWhole(partial, whole, "damage-" + name);
    }
}

// A window the desktop gives another size between two flips (a tiling layout, a shell that
// maximises it): the frame after the resize lands in its new letterbox, bands and all, as the same
// frame drawn whole there does, whether it is drawn at the window's scale or off screen.
TEST_F(DamageGL, TheFrameAfterTheWindowIsResizedIsTheWholeFrameInItsNewLetterbox) {
    const ImageRef sliced = LoadImageFromPixmap(Pattern(400, 300, 10, 290), IMAGE_FILTERED);
    auto draw = [&](int step) {
        SetClsColor(30, 60, 90);
        Cls();
        SetColor(40 + 90 * step, 200, 120);
        DrawRect(96, 96, 160, 96);
        ResetDrawState();
        DrawImage(sliced, float(380 + 11 * step), 280);
        Flip(0);
        return TShownFrame{GrabPixmap(0, 0, 800, 600), ShownWindowPixels(GameWindow())};
    };
    struct Case {
        const char* name;
        FrameTarget target; // at both sizes: pictures of 800 x 600 and 700 x 525, none larger than the frame
    };
    for (const Case& c :
         {Case{"scaled", FrameTarget::WindowScaled}, Case{"offscreen", FrameTarget::Offscreen}}) {
        ASSERT_TRUE(Graphics(800, 600, 0, 60));
        ForceFrameTarget(c.target);
        // At the screen's corner, so that the X server can read the whole window back.
        SDL_SetWindowPosition(GameWindow(), 0, 0);
        SDL_SetWindowSize(GameWindow(), 1000, 600);
        // The software renderer takes a window's new size at a swap.
        for (int flip = 0; flip < 3; ++flip)
            draw(0);
        TGLRenderer* renderer = ActiveGLRenderer();
        ASSERT_TRUE(renderer && renderer->Target() == c.target) << c.name;
        SDL_SetWindowSize(GameWindow(), 700, 600);
        const TShownFrame resized = draw(1);
        ASSERT_TRUE(renderer->Target() == c.target) << c.name;
        ASSERT_TRUE(resized.window && resized.window->width == 700) << c.name;
        renderer->ForgetShownFrames();
        const TShownFrame whole = draw(1);
        ExpectSameAsWhole(resized, whole, std::string("resized-") + c.name);
    }
    ChooseFrameTargetFreely();
    ASSERT_TRUE(Graphics(800, 600, 0, 60));
}

} // namespace damage_gl_test_cpp
