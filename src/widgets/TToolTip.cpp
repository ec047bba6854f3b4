/*
 * Shows a picture with wrapped text once the pointer has rested on something long enough. Collide
 * is the per-tick step: it counts the hover time, sets Visible, places the tip and moves
 * FadeLevel, and Draw then only paints that state. SetText wraps the text ahead of time, so a
 * change of font, FontScale or TextDrawWidth needs another SetText.
 */
#include "widgets/TToolTip.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "media/TBitmapFont.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"

#include <algorithm>

int TToolTip::Collide(int over) {
    const int wasVisible = Visible;
    bool shown = false;
    if (over == 0) {
        CollideCounter = 0.0f;
    } else {
        CollideCounter += Delta;
        if (CollideCounter > float(CollideCounterMax)) {
            // Held at the limit, the counter passes it again on the next tick and the tip stays
            // up. With a limit of 30 and Delta 1, it first shows on tick 31.
            CollideCounter = float(CollideCounterMax);
            Visible = 1;
            if (wasVisible == 0 && ToolTipSound && Game && Game->Channels)
                Game->Channels->PlayGameSound(*ToolTipSound, nullptr, 1.0f, 0.0f);
            shown = true;
        }
        // Placement also runs during the wait, so with SetCoordsOnceOnly the tip freezes where the
        // pointer was on the tick it appeared.
        if (DrawUnderMouseCursor == 1 && (SetCoordsOnceOnly == 0 || wasVisible == 0)) PlaceNearPointer();
    }
    if (shown) {
        if (Fade == 1) FadeLevel = std::min(1.0f, FadeLevel + FadeInSpeed * Delta);
    } else if (Fade == 1) {
        // Visible stays 1 until the level reaches 0; clearing it sooner would make Draw skip the
        // fade-out.
        FadeLevel -= FadeOutSpeed * Delta;
        if (FadeLevel <= 0.0f) {
            FadeLevel = 0.0f;
            Visible = 0;
        }
    } else {
        Visible = 0;
    }
    return 0;
}

void TToolTip::PlaceNearPointer() {
    const float mx = float(Game->Mouse->x), my = float(Game->Mouse->y);
    const float ph = float(Game->Mouse->h);
    const float iw = image ? float(image->w) : 0.0f, ih = image ? float(image->h) : 0.0f;
    // The tip flips above the pointer when it would reach the bottom edge: on a screen 600 high,
    // pointer 560, pointer height 20, gap 5 and picture 40 make 625, so y becomes 515.
    if (AlwaysShowAboveMouse == 1 || my + ph + float(GapFromMouse) + ih >= float(ScreenHeight)) {
        y = my - float(GapFromMouse) - ih;
    } else {
        y = my + ph + float(GapFromMouse);
    }
    x = (mx + iw < float(ScreenWidth)) ? mx + float(XOffset) : float(ScreenWidth) - iw;
}

int TToolTip::Kill() {
    ToolTipSound = nullptr;
    return 0;
}

int TToolTip::SetCollideCounterMax(int ms) {
    CollideCounterMax = TruncToInt(CalcAnimLength(ms));
    return 0;
}

int TToolTip::SetText(const std::string& text) {
    // A fading tip keeps its old text until it is fully gone; 0 tells the caller that the new text
    // was not taken.
    if (Fade == 1 && FadeLevel > 0.0f) return 0;
    Text = text;
    const TStringArray lines = ccSplitStringIntoLines(text);
    // Wrapping measures unscaled text, so the limit is divided by the scale: 200 pixels at
    // FontScale 0.5 allow 400, which draw as 200.
    const int width = TruncToInt(float(TextDrawWidth) / FontScale);
    // Without a bitmap font the text is measured in the font's image font.
    const TTextMeasure* measure = (Font && Font->BitmapFont) ? Font->BitmapFont.get() : nullptr;
    if (!measure) platform::SetImageFont(Font ? Font->ImageFont : nullptr);
    TextWrapped = ccWordWrapArray(lines, width, measure, 1.0f);
    return 1;
}

void TToolTip::DrawText() {
    const float iw = image ? float(image->w) : 0.0f, ih = image ? float(image->h) : 0.0f;
    const float cx = x + iw / 2.0f;
    const float cy = y + ih / 2.0f + float(TextYOffset);
    const int shadow = Font->Shadow ? 1 : 0;
    if (auto* bitmap = dynamic_cast<TBitmapFont*>(Font->BitmapFont.get())) {
        const double oldScale = bitmap->ScaleFactor;
        bitmap->ScaleFactor = FontScale;
        bitmap->DrawStringArray(TextWrapped, cx, cy, 1, 0, 0, 0, shadow, 0, 1);
        bitmap->ScaleFactor = oldScale;
        return;
    }
    float oldX = 1.0f, oldY = 1.0f;
    platform::GetScale(oldX, oldY);
    platform::SetScale(FontScale, FontScale);
    const float lineHeight = float(platform::TextHeight("")) * FontScale;
    // Centres the block on cy: three lines of 20 around 300 start at 270.
    const float top = cy - lineHeight * float(TextWrapped.size()) / 2.0f;
    if (shadow) {
        ccShadowTextWrapped(cx, top, TextWrapped, 1, TruncToInt(lineHeight));
    } else {
        for (size_t i = 0; i < TextWrapped.size(); ++i)
            ccDrawTextCentred(TextWrapped[i], cx, top + lineHeight * float(i), 0, 0);
    }
    platform::SetScale(oldX, oldY);
}

int TToolTip::Draw() {
    if (Visible == 0) return 0;
    if (Fade == 1) platform::SetAlpha(FadeLevel);
    if (image) image->Draw(x, y, 0, nullptr);
    if (Font) {
        const float oldAlpha = Font->Color ? Font->Color->Alpha : 1.0f;
        // The fade level is only lent to the font's colour, and the old alpha is put back after
        // drawing so that it does not stay in the font.
        if (Fade == 1 && Font->Color) Font->Color->Alpha = FadeLevel;
        Font->Apply();
        if (Fade == 1) platform::SetAlpha(FadeLevel);
        DrawText();
        if (Font->Color) Font->Color->Alpha = oldAlpha;
    }
    TColor::Restore();
    if (Fade == 1) {
        platform::SetAlpha(1.0f);
        ccTextAlpha = 1.0f;
    }
    return 1;
}
