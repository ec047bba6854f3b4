/*
 * Paints the help page from the state that Logic advances. Draw reads Anim1's phase and ratio once
 * and passes them on, so the panels agree on the moment shown. They share one scheme: phases 0 and
 * 1 show the board before the match, phase 2 puts a ring where each matched shape was, and phases
 * 3 and 4 leave those places empty. Panels 1 to 3 also slide two shapes past each other in phase
 * 1. Colour, scale and alpha stay set between calls, so they are put back after use.
 */
#include "screens/TInstructionsScreen.h"

#include "board/TCell.h"
#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_draw.h"
#include "framework/cc_images.h"
#include "framework/cc_numbers.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "media/TImageBank.h"
#include "media/TParticleList.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

#include <algorithm>

namespace {
namespace instructions_screen_draw_cpp {

constexpr int CELL = 50;
constexpr int LINE_GAP = 27;
constexpr int GAUGE_LINE = 387;
constexpr int GAUGE_BORDER = 16;

struct TCaption {
    int x, y;
    const char* text;
};
// Each x is the middle of a board and each y lies 3 px under it: 143 + 3 * 50 / 2 = 218 and 160 +
// 2 * 50 + 3 = 263.
constexpr TCaption CAPTIONS[] = {
    {218, 263, "Match three shapes in a row or column."},
    {578, 263, "Remove all ice panes to finish the level."},
    {218, 438, "Make a match with a glowing shape to release magic dust."},
    {578, 438, "When your Bonus Power gauge is full, bonuses have Double Power!"},
};

platform::ImageRef Picture(const char* name) {
    return images->FindTImage(name);
}

void Gem(int frame, float x, float y) {
    platform::DrawImage(Picture("gems"), x, y, frame);
}

// A highlight drawn plainly, then once more as light at the given intensity.
void Highlight(const char* name, float x, float y, float intensity) {
    const platform::ImageRef image = Picture(name);
    platform::DrawImage(image, x, y, 0);
    ccDrawImageLight(image, x, y, intensity, 1, 1, 1, 0);
}

// The y of a shape that swaps downwards (-1) or upwards (+1) with its neighbour in phase 1.
float SwapY(int phase, float y, float r, int direction) {
    // A shape at 210 with direction -1 is at 185 when r is 0.5 and at 160 when r is 1; its
    // neighbour at 160 with +1 ends at 210. The later phases use these same end places, so nothing
    // jumps after the swap.
    return phase == 1 ? y + float(direction * CELL) * r : y;
}

} // namespace instructions_screen_draw_cpp
} // namespace

int TInstructionsScreen::Draw() {
    platform::SetBlend(platform::BLEND_SOLID);
    platform::DrawImage(Image, 0, 0);
    platform::SetBlend(platform::BLEND_ALPHA);
    Menu->Draw(0, 0);
    DrawCaptions();
    platform::SetColor(255, 255, 255);
    const int phase = Anim1->CurrentPhase;
    const float r = Anim1->GetRatioInv();
    DrawPanel1(phase, r);
    DrawPanel2(phase, r);
    DrawPanel3(phase, r);
    DrawPanel4(phase);
    DrawGauges(phase);
    BackgroundParticles->Draw();
    Particles->Draw();
    Munchkins->Draw();
    return 0;
}

void TInstructionsScreen::DrawCaptions() {
    platform::SetColor(0, 0, 0);
    platform::SetImageFont(MainFontSmall);
    for (const instructions_screen_draw_cpp::TCaption& caption : instructions_screen_draw_cpp::CAPTIONS) {
        // Text and TotalLines are how the wrapped caption reaches OutputText, so both must be set
        // before that call.
        Text = ccWordWrapArray({caption.text}, PageWidth, nullptr, 1.0f);
        TotalLines = int(Text.size());
        OutputText(caption.x, caption.y);
        Text.clear();
    }
}

int TInstructionsScreen::OutputText(int x, int y) {
    // Testing both limits keeps the index inside Text even when TotalLines is out of date.
    for (int i = 0; i < TotalLines && i < int(Text.size()); i++)
        ccDrawTextCentred(Text[size_t(i)], float(x), float(y + instructions_screen_draw_cpp::LINE_GAP * i), 0,
                          1);
    return 0;
}

// Frame 5 in the top middle changes places with frame 2 below it, which completes a lower row of
// three 5s. Rings replace that row in phase 2; from phase 3 on only the 2 remains in the middle
// column, now at 160.
void TInstructionsScreen::DrawPanel1(int phase, float r) {
    DrawCells(143, 160, 0);
    if (phase == 2) {
        DrawRing(143, 210);
        instructions_screen_draw_cpp::Gem(2, 193, 160);
        DrawRing(193, 210);
        DrawRing(243, 210);
    } else {
        if (phase <= 1) instructions_screen_draw_cpp::Gem(5, 143, 210);
        instructions_screen_draw_cpp::Gem(
            2, 193, phase >= 3 ? 160 : instructions_screen_draw_cpp::SwapY(phase, 210, r, -1));
        if (phase <= 1) instructions_screen_draw_cpp::Gem(5, 243, 210);
    }
    instructions_screen_draw_cpp::Gem(0, 143, 160);
    if (phase <= 1)
        instructions_screen_draw_cpp::Gem(5, 193, instructions_screen_draw_cpp::SwapY(phase, 160, r, 1));
    instructions_screen_draw_cpp::Gem(1, 243, 160);
    // The light runs against the counter: glow->ratio 0 gives intensity 1.0 and ratio 1 gives 0.2,
    // so the cursor does not quite go out.
    if (phase == 0)
        instructions_screen_draw_cpp::Highlight("cursor", 193, 160, 0.2f + 0.8f * (1.0f - glow->ratio));
}

void TInstructionsScreen::DrawPanel2(int phase, float r) {
    // Mode 1 sets gold on all six cells and mode 2 on the upper row alone, so the lower row loses
    // it just as its rings appear and IceSplinters fires.
    DrawCells(503, 160, phase <= 1 ? 1 : 2);
    if (phase == 2) {
        DrawRing(503, 210);
        DrawRing(553, 210);
        DrawRing(603, 210);
        instructions_screen_draw_cpp::Gem(3, 603, 160);
    } else {
        if (phase <= 1) {
            instructions_screen_draw_cpp::Gem(4, 503, 210);
            instructions_screen_draw_cpp::Gem(4, 553, 210);
        }
        instructions_screen_draw_cpp::Gem(
            3, 603, phase >= 3 ? 160 : instructions_screen_draw_cpp::SwapY(phase, 210, r, -1));
    }
    instructions_screen_draw_cpp::Gem(1, 503, 160);
    instructions_screen_draw_cpp::Gem(2, 553, 160);
    if (phase <= 1)
        instructions_screen_draw_cpp::Gem(4, 603, instructions_screen_draw_cpp::SwapY(phase, 160, r, 1));
    if (phase == 0)
        instructions_screen_draw_cpp::Highlight("cursor", 603, 160, 0.2f + 0.8f * (1.0f - glow->ratio));
}

void TInstructionsScreen::DrawPanel3(int phase, float r) {
    DrawCells(143, 335, 0);
    if (phase == 2) {
        DrawRing(143, 385);
        instructions_screen_draw_cpp::Gem(4, 193, 335);
        DrawRing(193, 385);
        DrawRing(243, 385);
    } else {
        if (phase <= 1) {
            // Drawn before the shape so that the glow lies behind it, 7 px up and left of the cell
            // at (143, 385). RemovalBurst starts its highlight particle at the same point, so one
            // takes over from the other.
            instructions_screen_draw_cpp::Highlight("magichighlight", 136, 378,
                                                    0.1f + 0.3f * (1.0f - glow2->ratio));
            instructions_screen_draw_cpp::Gem(6, 143, 385);
        }
        instructions_screen_draw_cpp::Gem(
            4, 193, phase >= 3 ? 335 : instructions_screen_draw_cpp::SwapY(phase, 385, r, -1));
        if (phase <= 1) instructions_screen_draw_cpp::Gem(6, 243, 385);
    }
    instructions_screen_draw_cpp::Gem(2, 143, 335);
    if (phase <= 1)
        instructions_screen_draw_cpp::Gem(6, 193, instructions_screen_draw_cpp::SwapY(phase, 335, r, 1));
    instructions_screen_draw_cpp::Gem(3, 243, 335);
    if (phase == 0)
        instructions_screen_draw_cpp::Highlight("cursor", 193, 335, 0.2f + 0.8f * (1.0f - glow->ratio));
}

void TInstructionsScreen::DrawPanel4(int phase) {
    DrawCells(503, 335, 0);
    // The bonus clears the whole board, so there is no swap and all six cells get a ring. From
    // phase 3 on neither branch runs and the bare cells are left.
    if (phase == 2) {
        for (int y : {385, 335})
            for (int x : {503, 553, 603})
                DrawRing(x, y);
    } else if (phase <= 1) {
        instructions_screen_draw_cpp::Gem(2, 503, 385);
        instructions_screen_draw_cpp::Gem(5, 553, 385);
        instructions_screen_draw_cpp::Gem(2, 603, 385);
        instructions_screen_draw_cpp::Gem(2, 503, 335);
        // MunchkinCounter wraps at MunchkinLength on its own, so a change of Anim1's phase does
        // not restart the bonus's frames.
        const int frame = ccCalcAnimFrame(MunchkinCounter, TruncToInt(MunchkinLength), 50, 1);
        platform::DrawImage(instructions_screen_draw_cpp::Picture("bonus8idle"), 553, 335, frame);
        instructions_screen_draw_cpp::Gem(4, 603, 335);
        instructions_screen_draw_cpp::Highlight("bonushighlightmid", 553, 335,
                                                0.3f + 0.7f * (1.0f - glow2->ratio));
    }
}

void TInstructionsScreen::DrawGauges(int phase) {
    const int h = ScreenWidth / 2;
    // The left gauge stays empty through phases 2 and 3, which gives the dust 300 + 700 to fly,
    // and shows a little in phase 4. Its x, 400 - 67 = 333, has to agree with DUST_TO_X.
    if (phase <= 3)
        platform::DrawImage(instructions_screen_draw_cpp::Picture("gaugeempty"), float(h - 67),
                            instructions_screen_draw_cpp::GAUGE_LINE);
    else
        DrawGauge(h - 67, instructions_screen_draw_cpp::GAUGE_LINE);
    platform::DrawImage(instructions_screen_draw_cpp::Picture(phase <= 1 ? "gaugemax" : "gaugeempty"),
                        float(h + 64), instructions_screen_draw_cpp::GAUGE_LINE);
}

int TInstructionsScreen::DrawCells(int x, int y, int mode) {
    // One TCell is reused for the six places, so each flag must be written on every pass, zeros
    // included, or the previous cell's value would carry over.
    TCell cell;
    cell.active = 1;
    for (int row = 0; row < 2; row++)
        for (int column = 0; column < 3; column++) {
            cell.sx = float(x + instructions_screen_draw_cpp::CELL * column);
            cell.sy = float(y + instructions_screen_draw_cpp::CELL * row);
            cell.gold = mode == 1 || (mode == 2 && row == 0) ? 1 : 0;
            cell.DrawBottom = row == 1 ? 1 : 0;
            cell.DrawRight = column == 2 ? 1 : 0;
            cell.DrawCorner = row == 1 && column == 2 ? 1 : 0;
            cell.Draw();
        }
    return 0;
}

int TInstructionsScreen::DrawRing(int x, int y) {
    if (Anim1->CurrentPhase != 2) return 0;
    const float length = float(TruncToInt(Game->CalcAnimLength(300)));
    const float t = Anim1->Counter;
    const float fade = Game->CalcAnimLength(100);
    // The counter runs down from length to 0: the ring opens at scale 0.2, reaches full size with
    // a fifth of the time left and is held there by min.
    const float scale = std::min(1.0f, 0.2f + (length - t) / length);
    platform::SetScale(scale, scale);
    // Opaque until the counter falls below fade, then down to nothing: at half of fade the alpha
    // is 0.5.
    platform::SetAlpha(t >= fade ? 1.0f : t / fade);
    platform::DrawImage(instructions_screen_draw_cpp::Picture("particlering"), float(x + 25), float(y + 25));
    platform::SetRotation(0);
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
    return 0;
}

int TInstructionsScreen::DrawGauge(int x, int y) {
    const platform::ImageRef empty = instructions_screen_draw_cpp::Picture("GaugeEmpty");
    const platform::ImageRef full = instructions_screen_draw_cpp::Picture("GaugeFull");
    const int h = platform::ImageHeight(empty), w = platform::ImageWidth(empty);
    const int inner = h - 2 * instructions_screen_draw_cpp::GAUGE_BORDER;
    const int fill = ccRound(float(inner) * 0.1f);
    // With pictures 132 px high, inner is 100, fill 10 and split 106. The empty picture covers
    // rows 0 to 105 and the full one 106 to 131, lower border included, so they meet without gap
    // or overlap. This needs both pictures to be the same size.
    const int split = inner - fill + instructions_screen_draw_cpp::GAUGE_BORDER;
    ccDrawImageArea(empty, float(x), float(y), 0, 0, float(w), float(split), 0);
    ccDrawImageArea(full, float(x), float(y + split), 0, float(split), float(w),
                    float(fill + instructions_screen_draw_cpp::GAUGE_BORDER), 0);
    return 0;
}
