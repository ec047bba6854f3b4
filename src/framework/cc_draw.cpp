/*
 * Draws by setting the platform's shared blend, alpha and colour, issuing the draw, and then
 * putting back only part of that state; which part differs between functions, so the next draw
 * depends on what the last one left. Frames are shown through one common step that also checks for
 * display errors, with or without a hold afterwards. Most text functions only work out a position
 * and then meet in one helper, which draws plainly in the current state or with the global shadow
 * settings.
 */
#include "framework/cc_draw.h"

#include "framework/cc_errors.h"
#include "framework/cc_images.h"
#include "framework/cc_numbers.h"
#include "framework/cc_out_of_play.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/window/graphics.h"
#include "platform/window/x_error_trap.h"

#include <cmath>

int ccFlipSync = 1;
float ccShadowTextDepthX = 1.0f;
float ccShadowTextDepthY = 1.0f;
float ccShadowTextAlpha = 0.5f;
float ccTextAlpha = 1.0f;

namespace {
namespace cc_draw_cpp {

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, so a position moving
// across zero still advances in even steps.
float Snap(float v) {
    return std::floor(v + 0.5f);
}

// The digit value of a character; 0 for anything else.
int DigitOf(char c) {
    // The fallback keeps the result within 0 to 9, so it can serve as an image frame or table
    // index for whatever character the text holds.
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// X errors on flip after flip leave the window showing nothing: the game ends on its fatal path,
// naming the first. Asked after every flip of the game.
void EndOnXErrors() {
    const std::string error = platform::TakeXErrorEnding();
    if (!error.empty())
        ccRunTimeError("The display refused the game's frames for a second, an X error on every one: " +
                           error,
                       1, END_FRAMES_REFUSED);
}

// Shows the frame: every flip of the game.
void Present(int sync) {
    platform::Flip(sync);
    EndOnXErrors();
}

} // namespace cc_draw_cpp
} // namespace

// The hold comes after the flip, so the frame just drawn is already shown when the wait begins.
int ccFlip(int sync) {
    cc_draw_cpp::Present(sync);
    ccHoldWhileOutOfPlay();
    return 0;
}

int ccFlipInTheMainLoop(int sync, std::source_location from) {
    // The caller's place tells a repeated flip in one loop from single flips in several places.
    // The default argument is filled in where the call is written, so a wrapper around this
    // function would make all its callers look like one place unless it passes their location on.
    if (ccFlipOfALoopOutOfPlay(from)) return ccFlip(sync);
    cc_draw_cpp::Present(sync);
    return 0;
}

int ccCls(int r, int g, int b) {
    ccClsNoFlip(r, g, b);
    return ccFlip();
}

int ccClsNoFlip(int r, int g, int b) {
    platform::SetClsColor(r, g, b);
    platform::Cls();
    return 0;
}

int ccClsVSync(int r, int g, int b) {
    ccClsNoFlip(r, g, b);
    return ccFlip(1);
}

int ccRestoreSolidMode() {
    platform::SetBlend(platform::BLEND_SOLID);
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    return 0;
}

int ccMidhandle(const platform::ImageRef& image, int centre) {
    if (centre) {
        platform::MidHandleImage(image);
    } else {
        platform::SetImageHandle(image, 0, 0);
    }
    return 0;
}

int ccDimArea(float alpha, int x, int y, int w, int h) {
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(alpha);
    platform::DrawRect(float(x), float(y), float(w), float(h));
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    return 0;
}

int ccDimScreen(float alpha) {
    return ccDimArea(alpha, 0, 0, ScreenWidth, ScreenHeight);
}

// The shadow goes down first so that the image covers it. A null shadow draws the image alone;
// frame 0 is used in both passes.
int ccDrawImage(const platform::ImageRef& image, float x, float y, const TShadow* shadow) {
    if (shadow) {
        shadow->Apply();
        platform::DrawImage(image, x + shadow->X, y + shadow->Y, 0);
        TShadow::Restore();
    }
    platform::DrawImage(image, x, y, 0);
    return 0;
}

int ccDrawImageCentred(const platform::ImageRef& image, const TShadow* shadow) {
    // Integer division drops an odd half pixel: a 301 pixel image on an 800 pixel screen starts at
    // 249. The result is a top-left corner, so it centres an image whose handle is at 0, 0.
    int x = (ScreenWidth - platform::ImageWidth(image)) / 2;
    int y = (ScreenHeight - platform::ImageHeight(image)) / 2;
    return ccDrawImage(image, float(x), float(y), shadow);
}

int ccDrawImageLight(const platform::ImageRef& image, float x, float y, float intensity, float r, float g,
                     float b, int frame) {
    platform::SetBlend(platform::BLEND_LIGHT);
    // Scales the 0 to 1 factors to colour bytes, cutting off the fraction: intensity 0.5 with r 1
    // gives 127.5, passed as 127.
    float k = intensity * 255.0f;
    platform::SetColor(TruncToInt(k * r), TruncToInt(k * g), TruncToInt(k * b));
    platform::DrawImage(image, x, y, frame);
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::SetColor(255, 255, 255);
    return 0;
}

int ccCopyRect(const platform::ImageRef& image, int x, int y, int w, int h, int frame) {
    // The viewport does the cutting: the image is drawn with its origin at the same (x, y), so
    // with a handle of 0, 0 its top-left w by h part appears. Afterwards the viewport is the whole
    // screen, not whatever the caller had set before.
    platform::SetViewport(x, y, w, h);
    platform::DrawImage(image, float(x), float(y), frame);
    platform::SetViewport(0, 0, ScreenWidth, ScreenHeight);
    return 0;
}

int ccClipImageToViewport(const platform::ImageRef& image, float x, float y, float vx, float vy, float vw,
                          float vh, int offX, int offY) {
    float w = float(platform::ImageWidth(image)), h = float(platform::ImageHeight(image));
    // A coarse early exit; the area test below settles the images that pass it without overlapping
    // the viewport.
    if (x + w < vx || y + h < vy || x - w >= vx + vw || y - h >= vy + vh) return 0;
    // Each value is how much of the image sticks out past that side of the viewport, or 0. A 100
    // pixel wide image at x -20 with a viewport from 0 to 50 has left 20 and right 30, so 50
    // pixels are drawn from source column 20 at x 0.
    float left = std::max(0.0f, vx - x), top = std::max(0.0f, vy - y);
    float right = std::max(0.0f, (x + w) - (vx + vw)), bottom = std::max(0.0f, (y + h) - (vy + vh));
    float areaW = w - left - right, areaH = h - top - bottom;
    if (areaW <= 0 || areaH <= 0) return 0; // nothing of the image lies inside
    // The offset is added after clipping: it moves the visible part on the screen without changing
    // which part is visible.
    return ccDrawImageArea(image, x + left + float(offX), y + top + float(offY), left, top, areaW, areaH, 0);
}

int ccDrawRect(float x, float y, float w, float h, const TShadow* shadow) {
    if (shadow) {
        // The caller's colour is saved because the rectangle itself must be drawn in it after the
        // shadow pass. Alpha is not saved: with a shadow, the rectangle is drawn at alpha 1.
        int r, g, b;
        platform::GetColor(r, g, b);
        shadow->Apply();
        platform::DrawRect(x + shadow->X, y + shadow->Y, w, h);
        platform::SetAlpha(1.0f);
        platform::SetColor(r, g, b);
    }
    platform::DrawRect(x, y, w, h);
    return 0;
}

int ccDrawRectOutline(int x, int y, int w, int h) {
    // The far edges are the last pixels inside the area: x 10 and w 5 put the right edge at 14.
    // Each line leaves out its final pixel, which the next line starts on, so a corner is not
    // blended twice when alpha is below 1.
    float l = float(x), t = float(y), r = float(x + w - 1), b = float(y + h - 1);
    platform::DrawLine(l, t, r, t, false);
    platform::DrawLine(r, t, r, b, false);
    platform::DrawLine(r, b, l, b, false);
    platform::DrawLine(l, b, l, t, false);
    return 0;
}

int ccDrawNumbers(const std::string& text, float x, float y, const platform::ImageRef& image, float width,
                  int centre, int snap) {
    // A width of 0 asks for the image's own width as the step between digits.
    if (width == 0) width = float(platform::ImageWidth(image));
    if (centre) {
        // Three digits of width 10 centred on 100 start at 85. Snapping applies only here; without
        // centring, x is used as given.
        x -= width * float(text.size()) / 2.0f;
        if (snap) x = float(ccRound(x));
    }
    for (char c : text) {
        platform::DrawImage(image, x, y, cc_draw_cpp::DigitOf(c));
        x += width;
    }
    return 0;
}

float ccDrawNumbersVariableWidthCalcWidth(const std::string& text, const std::vector<int>& widths,
                                          const std::vector<int>& offsets, float spacing, float scale) {
    float s = spacing * scale;
    // Starting one gap below zero cancels the gap added after the last digit. Widths 10 and 6 with
    // spacing 2 at scale 1 give -2 + 12 + 8 = 18. Empty text therefore gives minus one gap, not 0.
    float total = -s; // no gap after the last glyph
    for (char c : text)
        total += float(widths.at(size_t(cc_draw_cpp::DigitOf(c)))) * scale + s;
    return total;
}

int ccDrawNumbersVariableWidth(const std::string& text, float x, float y, const platform::ImageRef& image,
                               const std::vector<int>& widths, const std::vector<int>& offsets, float spacing,
                               int centre, int snap, float scale) {
    float s = spacing * scale;
    float total = ccDrawNumbersVariableWidthCalcWidth(text, widths, offsets, spacing, scale);
    if (centre) {
        x -= total / 2.0f;
        if (snap) x = float(ccRound(x));
    }
    for (char c : text) {
        size_t d = size_t(cc_draw_cpp::DigitOf(c));
        // The offset shifts only where this digit's image is drawn; the step to the next digit
        // comes from the width table alone. Both tables need an entry for each digit used, since
        // at() throws past the end.
        platform::DrawImage(image, x - float(offsets.at(d)) * scale, y, int(d));
        x += float(widths.at(d)) * scale + s;
    }
    return ccRound(total);
}

namespace {
namespace cc_draw_cpp {

int DrawPlainOrShadowed(const std::string& text, float x, float y, int shadow) {
    // The position is already final here, so no centring is asked for. The shadowed path takes its
    // alpha from the global settings, while the plain path uses the blend and alpha in force.
    if (shadow) return ccShadowText(x, y, text, 0);
    platform::DrawText(text, x, y);
    return 0;
}

// Moves x left by half the scaled width and y up by half the extra height of scaled text.
void CentreScaled(const std::string& text, float& x, float& y) {
    // The measured size is multiplied by the drawing scale here. Text measuring 80 by 20 at scale
    // 2 moves 80 left and 10 up, which keeps its middle where that of unscaled text at the same y
    // would be.
    float w = float(platform::TextWidth(text));
    float sx, sy;
    platform::GetScale(sx, sy);
    if (sx != 1.0f) w *= sx;
    x -= w / 2.0f;
    if (sy != 1.0f) {
        float h = float(platform::TextHeight(text));
        y -= (h * sy - h) / 2.0f;
    }
}

// One shadow pass and one text pass with the blend already set.
void ShadowPasses(const std::string& text, float x, float y, int r, int g, int b) {
    // The colour must come from the caller, as black replaces it for the shadow. Multiplying the
    // alphas fades the shadow together with the text: 0.5 and 0.8 draw it at 0.4.
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(ccShadowTextAlpha * ccTextAlpha);
    platform::DrawText(text, x + ccShadowTextDepthX, y + ccShadowTextDepthY);
    platform::SetColor(r, g, b);
    platform::SetAlpha(ccTextAlpha);
    platform::DrawText(text, x, y);
}

} // namespace cc_draw_cpp
} // namespace

int ccDrawText(const std::string& text, float x, float y, int shadow, int snap) {
    if (snap) {
        x = cc_draw_cpp::Snap(x);
        y = cc_draw_cpp::Snap(y);
    }
    return cc_draw_cpp::DrawPlainOrShadowed(text, x, y, shadow);
}

int ccDrawTextAligned(const std::string& text, float x, float y, int shadow, int align, int snap) {
    switch (align) {
    case 0:
        return ccDrawText(text, x, y, shadow, snap);
    case 1:
        return ccDrawTextCentred(text, x, y, shadow, snap);
    case 2:
        return ccDrawTextRight(text, x, y, shadow, snap);
    default:
        return 0;
    }
}

int ccDrawTextCentred(const std::string& text, float x, float y, int shadow, int snap) {
    cc_draw_cpp::CentreScaled(text, x, y);
    if (snap) {
        x = cc_draw_cpp::Snap(x);
        y = cc_draw_cpp::Snap(y);
    }
    return cc_draw_cpp::DrawPlainOrShadowed(text, x, y, shadow);
}

// Only x is snapped; y keeps its fraction.
int ccDrawTextCentredRoundX(const std::string& text, float x, float y, int shadow) {
    cc_draw_cpp::CentreScaled(text, x, y);
    return cc_draw_cpp::DrawPlainOrShadowed(text, cc_draw_cpp::Snap(x), y, shadow);
}

int ccDrawTextCentre(const std::string& text, float y, int shadow, int snap) {
    float x = 0;
    cc_draw_cpp::CentreScaled(text, x, y); // x is now minus half the scaled width
    // Starting from x 0 turns the helper's result into an offset: a scaled width of 200 gives
    // -100, and on an 800 pixel screen (800 - 200) / 2 = 300.
    x = (float(ScreenWidth) + 2.0f * x) / 2.0f;
    if (snap) {
        x = cc_draw_cpp::Snap(x);
        y = cc_draw_cpp::Snap(y);
    }
    return cc_draw_cpp::DrawPlainOrShadowed(text, x, y, shadow);
}

int ccDrawTextCentreAll(const std::string& text, int shadow, int snap) {
    int x = (ScreenWidth - platform::TextWidth(text)) / 2;
    int y = (ScreenHeight - platform::TextHeight(text)) / 2;
    return ccDrawText(text, float(x), float(y), shadow, snap);
}

int ccDrawTextRight(const std::string& text, float x, float y, int shadow, int snap) {
    if (snap) {
        // Snapping fixes the right edge, before the text width is taken off.
        x = cc_draw_cpp::Snap(x);
        y = cc_draw_cpp::Snap(y);
    }
    return cc_draw_cpp::DrawPlainOrShadowed(text, x - float(platform::TextWidth(text)), y, shadow);
}

int ccShadowText(float x, float y, const std::string& text, int centre) {
    if (centre) x -= float(platform::TextWidth(text)) / 2.0f;
    platform::Blend blend = platform::GetBlend();
    // The colour is read before the passes change it, and the second pass sets it again, so the
    // caller's colour survives.
    int r, g, b;
    platform::GetColor(r, g, b);
    platform::SetBlend(platform::BLEND_ALPHA);
    cc_draw_cpp::ShadowPasses(text, x, y, r, g, b);
    platform::SetBlend(blend);
    return 0;
}

int ccOutlineText(float x, float y, const std::string& text, int centre, int width) {
    if (centre) x -= float(platform::TextWidth(text)) / 2.0f;
    // Covers a square of offsets and leaves out the middle, where the text itself belongs. Width 1
    // draws the text 8 times and width 2 draws it 24 times, so the cost grows with the square of
    // the width; width 0 draws nothing.
    for (int dy = -width; dy <= width; dy++)
        for (int dx = -width; dx <= width; dx++)
            if (dx != 0 || dy != 0) platform::DrawText(text, x + float(dx), y + float(dy));
    return 0;
}

int ccShadowTextWrapped(float x, float y, const TStringArray& lines, int centre, int lineHeight) {
    // A line height of 0 means one measured from the current font.
    if (lineHeight == 0) lineHeight = platform::TextHeight("ABCXYZ");
    platform::Blend blend = platform::GetBlend();
    int r, g, b;
    platform::GetColor(r, g, b);
    platform::SetBlend(platform::BLEND_ALPHA);
    for (const std::string& line : lines) {
        // Each line is centred by its own width around the same x. An empty line still moves y
        // down, so blank lines keep their space.
        float lx = centre ? x - float(platform::TextWidth(line)) / 2.0f : x;
        cc_draw_cpp::ShadowPasses(line, lx, y, r, g, b);
        y += float(lineHeight);
    }
    platform::SetBlend(blend);
    return 0;
}

// The settings stay in force for all later shadowed text until changed again; the alpha of the
// text itself is separate and is not touched.
int ccShadowTextSet(float dx, float dy, float alpha) {
    ccShadowTextDepthX = dx;
    ccShadowTextDepthY = dy;
    ccShadowTextAlpha = alpha;
    return 0;
}
