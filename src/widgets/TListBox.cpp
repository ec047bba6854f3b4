/*
 * Runs a list of selectable text rows. Manage takes the top row from the scroll bar, then turns
 * mouse presses and arrow keys into SetIndex calls, which keep Value, TopIndex and the bar in step
 * with Index. Draw paints the rows from TopIndex up to GetTempLimit, the same range the mouse test
 * walks, and the highlight bar shares RowTop with that test. Call SetCoords before SetupFont,
 * which derives the row height and fits the box to it.
 */
#include "widgets/TListBox.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "media/TBitmapFont.h"
#include "platform/render/draw.h"
#include "platform/window/input.h"
#include "widgets/TScrollBar.h"

#include <cmath>

TListBoxRef TListBox::Create(int first, int gap, int centred, int drawBox, int doubleClickMs) {
    TListBoxRef list = std::make_shared<TListBox>();
    list->Init(first, gap, centred, drawBox);
    list->Font =
        TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr, nullptr, "");
    list->Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    list->HighlightCol = TColor::Create(0, 0, 150, 1.0f);
    list->Strings.clear();
    list->DoubleClickTime = CalcAnimLength(doubleClickMs);
    list->UpKeyRepeat = TKeyRepeat::Create(400, 100);
    list->DownKeyRepeat = TKeyRepeat::Create(400, 100);
    if (!Game || !Game->Channels) list->ClickChannel = platform::AllocChannel();
    return list;
}

int TListBox::Init(int, int gap, int centred, int drawBox) {
    Gap = gap;
    Centred = centred;
    DrawBox = drawBox;
    return 0;
}

int TListBox::CalcLineHeight() {
    LineHeight = ccRound(Font->H) + 2 * Gap;
    // A row of no height would divide by zero: the box keeps its height and shows no whole row.
    if (LineHeight <= 0) {
        DisplayLines = 0;
        return 0;
    }
    // The box itself is trimmed to whole rows. With Font->H 20 and Gap 5 a row is 30 pixels, so a
    // box 100 high becomes 90 and DisplayLines is 3.
    if (RoundHeight != 0) Box->H = std::floor(Box->H / float(LineHeight)) * float(LineHeight);
    DisplayLines = TruncToInt(Box->H / float(LineHeight));
    return 0;
}

int TListBox::ClearIndex() {
    Index = -1;
    Value = "";
    return 0;
}

std::string TListBox::RowText(int i) const {
    return (i >= 0 && i < Count()) ? Strings[size_t(i)] : std::string();
}

float TListBox::RowTop(int i) const {
    return Box->Y + float(i - TopIndex) * float(LineHeight) * Scale;
}

bool TListBox::Locked(int i) const {
    // A locked row without a locked colour is drawn like any other.
    return LockedColor && i >= 0 && i < int(LockedArray.size()) && LockedArray[size_t(i)] != 0;
}

int TListBox::GetTempLimit() const {
    // Near the end the count wins: with 10 rows, Limit 5 and TopIndex 8 the result is 10, not 13.
    if (Limit == 0 || TopIndex + Limit > Count()) return Count();
    return TopIndex + Limit;
}

// Reading takes the double click, so it is reported once. Until it is read, ManageMouse does not
// start the double-click timer again.
int TListBox::GetDoubleClicked() {
    const int clicked = DoubleClicked;
    DoubleClicked = -1;
    return clicked;
}

int TListBox::GetIndexY() const {
    if (Index == -1) return 0;
    return TruncToInt(RowTop(Index));
}

int TListBox::SetIndex(int i) {
    Index = i;
    if (i == -1) {
        Value = "";
        return 0;
    }
    Value = RowText(i);
    if (Index < TopIndex) TopIndex = Index;
    // The least TopIndex that still shows the row puts it last in view: Index 7 with Limit 5 gives
    // 3. With Limit 0 everything below TopIndex is shown, so only the upward scroll above applies.
    if (Limit > 0 && TopIndex < Index - (Limit - 1)) TopIndex = Index - (Limit - 1);
    // Manage copies the bar's Value into TopIndex every tick, so the bar has to follow here or the
    // scroll would be undone.
    if (ScrollBar) {
        ScrollBar->SliderSetPosition(TopIndex);
        ScrollBar->ValueCalc();
        ScrollBar->DisableButtons();
    }
    return 0;
}

int TListBox::SetTopIndex(int i) {
    TopIndex = i;
    if (TopIndex < 0) TopIndex = 0;
    // Keeps the last page full: with 10 rows and Limit 4, a request for 8 gives 6. With fewer rows
    // than Limit the difference is negative, which is why zero is checked again below.
    if (TopIndex + Limit > Count() - 1) TopIndex = Count() - Limit;
    if (TopIndex < 0) TopIndex = 0;
    return 0;
}

int TListBox::SetCoords(float x, float y, float w, float h) {
    Box->X = x;
    Box->Y = y;
    Box->W = w;
    Box->H = h;
    return 0;
}

int TListBox::SetupBox(const TColorRef& color) {
    Box->Color = color;
    return 0;
}

int TListBox::SetupFont(const platform::ImageFontRef& imageFont, const TColorRef& color,
                        const TShadowRef& shadow, const TBitmapFontRef& bitmapFont,
                        const TColorRef& inverseColor) {
    Font->Init(imageFont, color, shadow, 0, bitmapFont, inverseColor, "");
    CalcLineHeight();
    // Draw sets its own factor on the font and puts this one back afterwards, so other users of
    // the font keep their size.
    if (bitmapFont) OldScale = bitmapFont->ScaleFactor;
    return 0;
}

int TListBox::SetClickSound(const TGameSoundRef& sound) {
    ClickSound = sound;
    // The bar's buttons get the sound only if the bar and its menu exist by now, so attach the bar
    // first.
    if (ScrollBar && ScrollBar->Menu) {
        if (TButtonRef up = ScrollBar->Menu->FindButton(ScrollBar->UpName)) up->SoundClick2 = sound;
        if (TButtonRef down = ScrollBar->Menu->FindButton(ScrollBar->DownName)) down->SoundClick2 = sound;
    }
    return 0;
}

int TListBox::PlayClick() {
    if (!ClickSound) return 0;
    if (Game && Game->Channels) {
        Game->Channels->PlayGameSound(*ClickSound, nullptr, 1.0f, 0.0f);
    } else {
        ClickSound->PlayInChannel(ClickChannel, 0.0f);
    }
    return 0;
}

void TListBox::ManageMouse() {
    // Every tick, so the list takes the presses of its tick whether or not a row is hit.
    if (Game->Mouse->GetMh(1) == 0) return;
    const int mx = Game->Mouse->x, my = Game->Mouse->y;
    const int end = GetTempLimit();
    for (int i = TopIndex; i < end; ++i) {
        const float top = RowTop(i);
        const bool inX = Box->X <= float(mx) && float(mx) < Box->X + Box->W * Scale;
        const bool inY = float(my) > top && float(my) < top + float(LineHeight) * Scale;
        if (!inX || !inY) continue;
        // The second press must hit the row that is already selected. It reports the double click
        // in place of the click sound.
        if (DoubleClickCounter > 0.0f && Index == i) {
            DoubleClicked = i;
        } else {
            PlayClick();
        }
        SetIndex(i);
        // A double click leaves the timer at zero, so a third quick press does not count as
        // another one.
        DoubleClickCounter = DoubleClicked == -1 ? DoubleClickTime : 0.0f;
        return;
    }
}

void TListBox::ManageKeys() {
    // Both are asked every tick so that their repeat timers run.
    const int up = UpKeyRepeat->GetKey(platform::vk::UP);
    const int down = DownKeyRepeat->GetKey(platform::vk::DOWN);
    // With nothing selected (-1) Up does nothing and Down picks row 0. In an empty list Down fails
    // too, since -1 is not below -1.
    if (up && Index > 0) {
        PlayClick();
        SetIndex(Index - 1);
    }
    if (down && Index < Count() - 1) {
        PlayClick();
        SetIndex(Index + 1);
    }
}

int TListBox::Manage() {
    if (ScrollBar) {
        ScrollBar->Manage();
        // Taken before the mouse is handled, so that a press is matched against the rows as
        // scrolled in this tick.
        TopIndex = ScrollBar->Value;
    }
    ManageMouse();
    if (ArrowKeysMoveHighlight != 0) ManageKeys();
    if (DoubleClickCounter > 0.0f) DoubleClickCounter -= 1.0f * Delta;
    return 0;
}

void TListBox::DrawRow(int i, float x, float y) {
    bool locked = false;
    // Selection goes before locking: a selected locked row gets the inverse colour and the font's
    // own alpha.
    if (i == Index) {
        if (Font->InverseColor) Font->InverseColor->Apply();
    } else if (Locked(i)) {
        LockedColor->Apply();
        locked = true;
    }
    const bool shadow = Font->Shadow && !(NoShadowOnHighlighted == 1 && i == Index);
    const float alpha = locked ? LockedColor->Alpha : Font->Color ? Font->Color->Alpha : 1.0f;
    // Shadowed text takes its alpha from ccTextAlpha, plain text from the drawing state, so each
    // branch sets the one that counts.
    if (shadow) {
        Font->Shadow->ApplyToText();
        ccTextAlpha = alpha;
    } else {
        platform::SetAlpha(alpha);
    }
    const int align = Centred != 0 ? 1 : 0;
    if (auto* bitmap = dynamic_cast<TBitmapFont*>(Font->BitmapFont.get())) {
        // The rounding settings apply only at scale 1. At other scales the row step may be a
        // fraction of a pixel, and both are passed as 0.
        const int roundX = Scale == 1.0f ? RoundTextX : 0, roundY = Scale == 1.0f ? RoundTextY : 0;
        if (shadow) {
            bitmap->DrawAlignedWithShadow(RowText(i), x, y, align, roundX, roundY);
        } else {
            bitmap->DrawAligned(RowText(i), x, y, align, roundX, roundY, 0);
        }
    } else {
        ccDrawTextAligned(RowText(i), x, y, shadow ? 1 : 0, align, 1);
    }
    // Draw applies the font colour once before the loop, so a row that changed it must put it back
    // for the next row.
    if ((i == Index || locked) && Font->Color) Font->Color->Apply();
}

int TListBox::Draw() {
    if (Background)
        platform::DrawImage(Background->image, Box->X + float(BackgroundOffsetX),
                            Box->Y + float(BackgroundOffsetY), 0);
    if (DrawBox != 0) Box->Draw();
    const float x = Centred != 0 ? Box->X + (Box->W / 2.0f) * Scale : Box->X + float(TextBorder) * Scale;
    float y = Box->Y + float(Gap + LineYOffset) * Scale;
    if (HighlightUnder != 0) DrawHighlight();
    Font->Apply();
    const int end = GetTempLimit();
    // A bitmap font is scaled by its own factor, an image font by the drawing scale. Both are
    // reset after the rows, before a highlight on top is drawn, as its rectangle is already
    // scaled.
    if (Font->BitmapFont) {
        Font->BitmapFont->ScaleFactor = Scale * FontScale;
    } else {
        platform::SetScale(Scale, Scale);
    }
    for (int i = TopIndex; i < end; ++i) {
        DrawRow(i, x, y);
        y += float(LineHeight) * Scale;
    }
    if (Font->BitmapFont) {
        Font->BitmapFont->ScaleFactor = OldScale;
    } else {
        platform::SetScale(1.0f, 1.0f);
    }
    if (Font->Color) TColor::Restore();
    if (HighlightUnder == 0) DrawHighlight();
    if (ScrollBar) ScrollBar->Draw();
    return 0;
}

int TListBox::DrawHighlight() {
    // The selected row may be scrolled out of view; it then stays selected but has no bar.
    if (Index == -1 || Index < TopIndex || Index >= GetTempLimit()) return 0;
    HighlightCol->Apply();
    // The borders are not scaled. A row of 30 pixels at scale 1 with borders 2 and 3 gets a bar 25
    // high, starting 2 below the row's top.
    platform::DrawRect(Box->X, RowTop(Index) + float(HighlightTopBorder), Box->W * Scale,
                       float(LineHeight) * Scale - float(HighlightTopBorder + HighlightBottomBorder));
    TColor::Restore();
    return 0;
}

int TListBox::Kill() {
    if (Box) Box->Kill();
    if (Font) Font->Kill();
    Strings.clear();
    HighlightCol = nullptr;
    // Only a channel the list allocated for itself is stopped; sounds played through the game's
    // channels run on.
    if (!(Game && Game->Channels) && ClickChannel) platform::StopChannel(ClickChannel);
    ClickChannel = nullptr;
    return 0;
}
