/*
 * Paints the map screen from back to front: far background, map, then stars, dark strip and
 * captions once no zoom runs, with the menu and header on top. It works from the scale, pointer
 * index and glow values that Logic leaves, but works out the scroll itself during a zoom. Scale,
 * blend, alpha and colour are shared drawing state, so a step that changes them sets them back for
 * the next.
 */
#include "screens/TLevelSelectScreen.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_draw.h"
#include "framework/core_services.h"
#include "game/TGameScreen.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
namespace level_select_screen_draw_cpp {

constexpr float STRIP_TOP = 466.0f;
constexpr float CAPTION_Y = 525.0f;
// The level number stands at least this far after the word "Level", so the two never touch.
constexpr int NUMBER_GAP = 8;
// A dark outline this wide under each caption keeps it readable on the light strip, also where the
// road's stars pass under it.
constexpr int OUTLINE_WIDTH = 2;

// Leaves the dark colour set, so the caller must choose its own before drawing the text itself.
void OutlineCaption(const std::string& text, float x) {
    platform::SetColor(8, 16, 40);
    ccOutlineText(x, CAPTION_Y, text, 0, OUTLINE_WIDTH);
}

void DrawPicture(const TGameImageRef& image, float x, float y) {
    if (image) platform::DrawImage(image->image, x, y);
}

} // namespace level_select_screen_draw_cpp
} // namespace

int TLevelSelectScreen::Draw() {
    if (Zoom && Zoom->Active != 0) CalcScrollCoords();
    const float k = 1.0f - Scale;
    platform::SetScale(k, k);
    platform::SetBlend(platform::BLEND_SOLID);
    // The background moves at half the map's scroll, which makes it look farther away. Its fixed
    // shift shrinks with k like the picture: at k = 1 and a scroll of -200, -100, it is drawn at
    // -150, -260.
    level_select_screen_draw_cpp::DrawPicture(Background, ScrollX / 2.0f - 50.0f * k,
                                              ScrollY / 2.0f - 210.0f * k);
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::DrawImage(Image, ScrollX, ScrollY + float(YOffset));
    platform::SetScale(1, 1);
    if (Zoom && Zoom->Active == 0) {
        platform::SetImageFont(MapFont);
        ccShadowTextSet(1, 1, 0.6f);
        DrawDots();
        // The strip covers the lower stars but not the captions, so it has to be drawn between
        // them.
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(0.35f);
        platform::DrawRect(0, level_select_screen_draw_cpp::STRIP_TOP, float(ScreenWidth),
                           float(ScreenHeight) - level_select_screen_draw_cpp::STRIP_TOP);
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
        DrawCaptions();
    }
    platform::SetColor(255, 255, 255);
    if (Menu) Menu->Draw(0, 0);
    if (Header) Header->Draw();
    return 0;
}

// Both passes finish for one dot before the next begins, so where stars overlap, the later one
// lies wholly on top.
void TLevelSelectScreen::DrawDots() {
    for (int i = 0; i < int(Coords.size()); i++) {
        DrawDot(i, 0);
        DrawDot(i, 1);
    }
}

// Pass 0 draws the shadow and the star; pass 1 lights the star again with its pulse.
void TLevelSelectScreen::DrawDot(int i, int pass) {
    const float x = Coords[size_t(i)].X + ScrollX;
    const float y = Coords[size_t(i)].Y + ScrollY + float(YOffset);
    const int n = i + 1;
    // The size swings between 1.0 and 1.6, twice in each full turn of Angle: 1.6 at 45 degrees,
    // 1.0 at 135.
    const float pulse = 1.3f + 0.3f * std::sin(2.0f * Angle * float(M_PI) / 180.0f);
    if (pass == 0) {
        platform::SetBlend(platform::BLEND_ALPHA);
        platform::SetAlpha(1);
        platform::SetColor(255, 255, 255);
    } else {
        platform::SetBlend(platform::BLEND_LIGHT);
        // The dot under the pointer brightens as Glow rises, the others as Glow2 falls: a Glow
        // ratio of 1 gives 0.5, a Glow2 ratio of 0 gives 0.2.
        platform::SetAlpha(i == MOIndex ? Glow->ratio / 2.0f : (1.0f - Glow2->ratio) / 5.0f);
    }
    if (n == Level) platform::SetScale(pulse, pulse);
    // The shadow belongs to pass 0 alone, because ShadowDot ends with alpha 1 and white and would
    // wipe out the glow's alpha in pass 1.
    if (pass == 0) ShadowDot(Locked, x, y);
    // The same lock test as in HoverAndClick, so a star's look agrees with what a click on it
    // does.
    if (n > GameScreen->Player.Unlocked)
        DrawLockedDot(i, x, y);
    else
        DrawUnLockedDot(i, x, y);
    if (pass == 1) {
        platform::SetRotation(0);
        platform::SetBlend(platform::BLEND_ALPHA);
        platform::SetAlpha(1);
    }
    platform::SetScale(1, 1);
}

void TLevelSelectScreen::DrawCaptions() {
    const std::string number = std::to_string(LastMOIndex + 1);
    // The end of "Lev" falls on the middle of the screen. If "Lev" is 50 wide and "Level" 80 on a
    // screen 800 wide, the word starts at 350 and the number at 438, as 350 + 80 + 8 exceeds 436.
    const float lx = float(ScreenWidth / 2 - platform::TextWidth("Lev"));
    const float nx = float(std::max(ScreenWidth / 2 + 36, int(lx) + platform::TextWidth("Level") +
                                                              level_select_screen_draw_cpp::NUMBER_GAP));
    level_select_screen_draw_cpp::OutlineCaption("Level", lx);
    level_select_screen_draw_cpp::OutlineCaption(number, nx);
    platform::SetColor(180, 180, 180);
    // A grey copy half a pixel up and left goes under the white text, giving the letters a soft
    // edge.
    ccDrawText("Level", lx - 0.5f, level_select_screen_draw_cpp::CAPTION_Y - 0.5f, 0, 0);
    ccDrawText(number, nx - 0.5f, level_select_screen_draw_cpp::CAPTION_Y - 0.5f, 0, 0);
    platform::SetColor(255, 255, 255);
    ccDrawText("Level", lx, level_select_screen_draw_cpp::CAPTION_Y, 1, 0);
    ccDrawText(number, nx, level_select_screen_draw_cpp::CAPTION_Y, 1, 0);
    // The names must match those LoadMenu gave the buttons, as the hover test looks them up by
    // name.
    for (auto [button, text, x] : {std::tuple{"back", "Menu", 42.0f}, std::tuple{"start", "Play", 666.0f}}) {
        level_select_screen_draw_cpp::OutlineCaption(text, x);
        const int c = Menu->MouseOver(button) != 0 ? 255 : 225;
        platform::SetColor(c, c, c);
        ccDrawText(text, x, level_select_screen_draw_cpp::CAPTION_Y, 1, 0);
    }
    platform::SetColor(255, 255, 255);
}

int TLevelSelectScreen::DrawLockedDot(int index, float x, float y) {
    level_select_screen_draw_cpp::DrawPicture(index == MOIndex ? LockedMO : Locked, x, y + 1.0f);
    return 0;
}

int TLevelSelectScreen::DrawUnLockedDot(int index, float x, float y) {
    level_select_screen_draw_cpp::DrawPicture(index == MOIndex ? UnlockedMO : Unlocked, x, y + 1.0f);
    return 0;
}

// The shadow is shifted by 2 both ways while the star itself sits 1 lower, so it shows 2 to the
// right and 1 below the star.
int TLevelSelectScreen::ShadowDot(const TGameImageRef& image, float x, float y) {
    platform::SetAlpha(0.7f);
    platform::SetColor(0, 0, 0);
    level_select_screen_draw_cpp::DrawPicture(image, x + 2.0f, y + 2.0f);
    platform::SetAlpha(1);
    platform::SetColor(255, 255, 255);
    return 0;
}
