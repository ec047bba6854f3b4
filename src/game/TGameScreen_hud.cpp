// What the game screen draws: the layers of a frame, the heads-up display on the left with the
// score, level and time, the bonus-power gauge, the captions and the intro and outro sprites; and
// the per-tick effects that feed the display: the stuck hint, the gauge's filling and sparkles.
#include "game/TGameScreen.h"

#include "board/TGameGrid.h"
#include "board/board_grid.h"
#include "board/board_particles.h"
#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_draw.h"
#include "framework/cc_images.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "game/TGameMenu.h"
#include "game/THintScroll.h"
#include "game/TLevelCompleteScreen.h"
#include "game/particle_images.h"
#include "media/TChannelArray.h"
#include "media/TParticleList.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
namespace game_screen_hud_cpp {

// The room the display's wells leave for the score, the level and the time, in pixels.
constexpr float SCORE_ROOM = 90.0f, LEVEL_ROOM = 88.0f, TIME_ROOM = 77.0f;

void PlayOnGameChannels(const TGameSoundRef& sound);

} // namespace game_screen_hud_cpp
} // namespace

// The order of the calls is the stacking order, with the three overlays last so that they cover
// the board and the display. Under the level-complete panel the menu, the display and Particles
// are left out, while the other particle lists are still drawn.
int TGameScreen::Draw() {
    platform::SetBlend(platform::BLEND_SOLID);
    if (Image) platform::DrawImage(Image, 0.0f, 0.0f, 0);
    platform::SetBlend(platform::BLEND_ALPHA);
    if (GameGrid) GameGrid->Draw();
    BackgroundParticles->Draw();
    HUDDraw();
    if (!LevelCompleteScreen->Active) {
        Menu->Draw(0.0f, 0.0f);
        Particles->Draw();
    }
    AnimatedParticles->Draw();
    Munchkins->Draw();
    ScoreParticles->Draw();
    DiagonalTextDraw();
    HintScroll->Draw();
    GameMenu->Draw();
    LevelCompleteScreen->Draw();
    return 0;
}

int TGameScreen::HUDDraw() {
    if (LevelCompleteScreen->Active) return 0;
    // GetHUDX also moves the menu buttons, so it has to run before Draw reaches Menu->Draw, or the
    // buttons would trail the panel by a frame.
    const float hudx = GetHUDX();
    if (PanelImage) platform::DrawImage(PanelImage->image, hudx, 0.0f, 0);
    Player.ScoreDraw(hudx + 17.0f, 98.0f, game_screen_hud_cpp::SCORE_ROOM);
    Player.LevelDraw(hudx + 57.0f, 185.0f, game_screen_hud_cpp::LEVEL_ROOM);
    Player.TimeDraw(hudx + 30.0f, 271.0f, game_screen_hud_cpp::TIME_ROOM);
    StatusTextDraw();
    XDraw(hudx);
    return 1;
}

// The outro's counter runs down, so the display slides out in the last 1500 ms. Halfway through, r
// is 0.5, the panel stands at -75 and the menu at 4 - 75 = -71; at the end the panel is at -150.
float TGameScreen::GetHUDX() {
    const float slide = CalcAnimLength(1500);
    if (!OutroAnim || !OutroAnim->Active || !(OutroAnim->Counter < slide)) return 0.0f;
    const float r = 1.0f - OutroAnim->Counter / slide;
    Menu->SetX(4.0f - 150.0f * r);
    return -150.0f * r;
}

int TGameScreen::StatusTextDraw() {
    const float slide = CalcAnimLength(1500);
    if (OutroAnim && OutroAnim->Active && OutroAnim->Counter < slide) {
        const float c = OutroAnim->Counter / slide;
        // As c falls from 1 the sprite shrinks vertically to its normal height and stays there
        // from 0.65 on. At c = 0.9 the angle is a quarter turn, its cosine 0 and the scale 2.5; at
        // c = 0.65 the cosine is 1 and the scale 1.
        WellDone->ScaleY =
            c > 0.65f ? 1.0f + 1.5f * (1.0f - std::cos((c - 0.65f) * 4.0f * float(M_PI) / 2.0f)) : 1.0f;
        platform::SetBlend(platform::BLEND_ALPHA);
        WellDone->Draw();
    }
    if (IntroAnim && IntroAnim->Active && !HintScroll->Active) {
        const float r = IntroAnim->GetRatio();
        Go->ScaleX = Go->ScaleY = 1.0f + r;
        platform::SetBlend(platform::BLEND_ALPHA);
        // The alpha drops below full only once r is under two thirds: r = 0.5 gives 0.75, at a
        // scale of 1.5.
        Go->Alpha = 1.5f * r;
        Go->Draw();
        platform::SetAlpha(1.0f);
    }
    // The message waits until the board's jiggle is over.
    if (GameGrid && GameGrid->NoMore != 0 && GameGrid->JiggleDirection == 0) {
        platform::SetColor(255, 50, 50);
        platform::SetAlpha(1.0f);
        ccShadowTextSet(1.0f, 1.0f, 0.4f);
        platform::SetImageFont(MainFont);
        ccDrawTextCentre("No More Moves", float(ScreenHeight / 2 - 80), 1, 0);
        platform::SetColor(255, 255, 255);
    }
    return 0;
}

int TGameScreen::XDraw(float hudx) {
    if (!GameGrid || !XInactiveImage) return 0;
    const float x = hudx + 59.0f;
    const float y = float(DiagonalGaugeY);
    // Empty and exactly full each have a picture of their own; only the levels between are put
    // together from two.
    if (GameGrid->DiagonalGauge <= 0) {
        platform::DrawImage(XInactiveImage->image, x, y, 0);
    } else if (float(GameGrid->DiagonalGauge) == GameGrid->DiagonalGaugeMax) {
        platform::DrawImage(XActive2Image->image, x, y, 0);
    } else {
        const int w = XInactiveImage->w, h = XInactiveImage->h;
        // The top and bottom 16 pixels of the picture are left out of the scale, so a nearly empty
        // or nearly full gauge still shows a change. With h = 132, f is 100; a half-full gauge
        // gives c = 50, so 66 rows come from the empty picture and the lower 66 from the filled
        // one. The two heights add up to h at every level.
        const int f = h - 32;
        const int c = ccRound(float(GameGrid->DiagonalGauge) / GameGrid->DiagonalGaugeMax * float(f));
        const float top = float(f - c + 16);
        ccDrawImageArea(XInactiveImage->image, x, y, 0.0f, 0.0f, float(w), top, 0);
        ccDrawImageArea(XActive1Image->image, x, y + top, 0.0f, top, float(w), float(c + 16), 0);
    }
    return 0;
}

int TGameScreen::DiagonalTextDraw() {
    if (!GameGrid || !(GameGrid->DiagonalTextCounter > 0.0f) || HintScroll->Active) return 0;
    platform::SetImageFont(MapFont);
    const float d = GameGrid->DiagonalTextCounter / float(GameGrid->DiagonalTextLength);
    // HUDEffects sets the counter to its full length, where d is 1. The caption keeps full alpha
    // down to d = 0.25 and fades below that: d = 0.1 gives 0.4.
    ccTextAlpha = std::min(4.0f * d, 1.0f);
    if (d > 0.75f) {
        // The caption starts at 1.5 times its size and shrinks to normal by d = 0.75.
        const float s = 1.0f + (d - 0.75f) * 2.0f;
        platform::SetScale(s, s);
    }
    const std::string caption = "Double Bonus Power!";
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(ccTextAlpha);
    // A white copy one pixel up and to the left goes under the coloured caption and gives it a
    // light edge.
    ccDrawTextCentred(caption, float(ScreenWidth / 2 + 60 - 1), 1.0f, 0, 0);
    ccShadowTextSet(1.5f, 1.5f, 0.6f);
    platform::SetColor(255, 214, 112);
    ccDrawTextCentred(caption, float(ScreenWidth / 2 + 60), 2.0f, 1, 0);
    platform::SetColor(255, 255, 255);
    // The text alpha, the colour and the scale are shared drawing state, so they are put back for
    // whatever is drawn next.
    ccTextAlpha = 1.0f;
    platform::SetAlpha(1.0f);
    platform::SetScale(1.0f, 1.0f);
    return 0;
}

int TGameScreen::HUDEffects() {
    HintShowCounter += Delta;
    if (HintShowCounter >= CalcAnimLength(20000)) {
        OfferOneShotHint(15, 15, 1);
        // The wait begins again even when the offer was refused, so the next one comes a full
        // 20000 ms later.
        HintShowCounter = 0.0f;
    }
    TGameGrid& grid = *GameGrid;
    if (float(grid.DiagonalGauge) == grid.DiagonalGaugeMax && !OutroAnim->Active) {
        DiagonalGaugeParticleCounter -= Delta;
        if (!(DiagonalGaugeParticleCounter > 0.0f)) {
            // Adding the interval instead of setting it carries the overshoot over: a counter at
            // -0.5 becomes 19.5, which keeps the average rate steady.
            DiagonalGaugeParticleCounter += float(DiagonalGaugeParticleCounterMax);
            // The y offset is drawn before the x offset.
            const double dy = platform::Rnd(-46.0, 46.0);
            const double dx = platform::Rnd(-23.0, 23.0);
            GaugeParticleMake(float(int(DiagonalGaugeX + dx)), float(int(DiagonalGaugeY + dy)));
        }
    }
    for (const TCounterRef& counter : *GaugeFillDelay) {
        if (counter->Manage() != 1) continue;
        GaugeFillDelay->Remove(counter);
        // Dust that arrives at a full gauge is used up without effect, so the gauge cannot pass
        // its maximum here.
        if (float(grid.DiagonalGauge) >= grid.DiagonalGaugeMax) continue;
        grid.DiagonalGauge += 1;
        // What follows runs only on the step that fills the gauge, so the sound and the caption
        // come once per filling.
        if (float(grid.DiagonalGauge) < grid.DiagonalGaugeMax) continue;
        DiagonalGaugeParticleCounter = float(DiagonalGaugeParticleCounterMax);
        grid.BonusPower = 2;
        game_screen_hud_cpp::PlayOnGameChannels(SoundGaugeFull);
        grid.DiagonalTextCounter = float(grid.DiagonalTextLength);
        // If the hint offered above has just opened the scroll, this one is refused with its flag
        // unused, and is offered again at a later filling.
        OfferOneShotHint(17, 17, 1);
    }
    return 0;
}

int TGameScreen::LoadParticles() {
    FillParticleImages();
    return 0;
}

namespace {
namespace game_screen_hud_cpp {

void PlayOnGameChannels(const TGameSoundRef& sound) {
    if (sound && Game && Game->Channels) Game->Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

} // namespace game_screen_hud_cpp
} // namespace
