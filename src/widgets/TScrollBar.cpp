/*
 * Keeps a pixel position and a value in step, working from either side. A drag moves the position
 * and ValueCalc derives the value from it; an arrow click changes the value and SliderSetPosition
 * derives the position. Both paths end in DisableButtons, which matches the arrows to the ends of
 * the range. Manage runs these paths tick by tick, while Draw only reads their result. SetArrows
 * places its buttons from the track and slider as they are at that moment, so the bar must be set
 * up first.
 */
#include "widgets/TScrollBar.h"

#include "core/TGame.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"

#include <algorithm>

TScrollBarRef TScrollBar::Create(const TGameImageRef& slider, int size, double valueMax, float x, float y,
                                 int vertical) {
    TScrollBarRef bar = std::make_shared<TScrollBar>();
    bar->Slider = slider;
    bar->Size = size;
    // StepValue clamps between 0 and this maximum, and std::clamp requires an upper bound that is
    // not below the lower one.
    bar->ValueMax = std::max(0.0, valueMax);
    bar->X = x;
    bar->Y = y;
    bar->Vertical = vertical;
    return bar;
}

int TScrollBar::TrackLength() const {
    if (!Slider) return Size;
    return Size - (Vertical != 0 ? Slider->h : Slider->w);
}

// With Size 200, a slider 20 pixels long and ValueMax 50, the room is 180 pixels, so value 25
// gives position 90. ValuePrecise and Value are not touched.
int TScrollBar::SliderSetPosition(double value) {
    // Without a range or without room to move, the slider stays at the start.
    const int length = TrackLength();
    SliderPosition = (ValueMax == 0.0 || length <= 0) ? 0 : ccRound(float(value * length / ValueMax));
    return 0;
}

int TScrollBar::ValueCalc() {
    const int length = TrackLength();
    // The inverse of SliderSetPosition: with 180 pixels of room and a maximum of 50, position 90
    // gives 90 / 3.6 = 25. The condition keeps zero out of both divisions.
    ValuePrecise =
        (ValueMax == 0.0 || length <= 0) ? 0.0 : double(SliderPosition) / (double(length) / ValueMax);
    return ValueRound();
}

int TScrollBar::ValueRound() {
    Value = ccRound(float(ValuePrecise));
    return 0;
}

// An arrow without a disabled picture keeps its state. The comparisons are exact, which suits
// StepValue, whose clamp lands precisely on 0 or ValueMax.
int TScrollBar::DisableButtons() {
    if (!Menu) return 0;
    TButtonRef up = Menu->FindButton(UpName);
    if (up && up->ImageDisabled) up->Disabled = ValuePrecise == 0.0 ? 1 : 0;
    TButtonRef down = Menu->FindButton(DownName);
    if (down && down->ImageDisabled) down->Disabled = ValuePrecise == ValueMax ? 1 : 0;
    return 0;
}

int TScrollBar::SetArrows(const std::string& upName, const std::string& downName, int clickMs) {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    TButtonRef up = Menu->AddQuickAuto(upName, "");
    TButtonRef down = Menu->AddQuickAuto(downName, "");
    UpName = upName;
    DownName = downName;
    for (const TButtonRef& button : {up, down}) {
        button->ClickDisabled = 0;
        button->MouseClickDuration = float(TruncToInt(CalcAnimLength(clickMs)));
        button->ClickWhenDown = 1;
        button->SetupMouseRepeat(400, 100);
    }
    // The arrows are centred across the slider: a slider 20 wide and an arrow 16 wide give an
    // inset of 2 pixels. A missing slider counts as size 0.
    const int sw = Slider ? Slider->w : 0, sh = Slider ? Slider->h : 0;
    if (Vertical != 0) {
        up->MoveTo(X + float((sw - up->w) / 2), Y - float(up->h));
        down->MoveTo(X + float((sw - down->w) / 2), Y + float(Size));
    } else {
        up->MoveTo(X - float(up->w), Y + float((sh - up->h) / 2));
        down->MoveTo(X + float(Size), Y + float((sh - down->h) / 2));
    }
    Menu->StoreOriginalCoords();
    Menu->CalcCoords();
    return DisableButtons();
}

int TScrollBar::SetBackground(const TGameImageRef& image, float x, float y) {
    Background = image;
    BackgroundX = x;
    BackgroundY = y;
    return 0;
}

int TScrollBar::SetCoords(float x, float y) {
    // The background and arrows move by the difference, so they keep their offsets from the track.
    const float dx = x - X, dy = y - Y;
    X = x;
    Y = y;
    BackgroundX += dx;
    BackgroundY += dy;
    if (Menu)
        for (const TButtonRef& button : *Menu)
            button->MoveBy(dx, dy);
    return 0;
}

// The position is derived from the value and not read back, so rounding to whole pixels does not
// build up over repeated steps.
void TScrollBar::StepValue(double by) {
    ValuePrecise = std::clamp(ValuePrecise + by, 0.0, ValueMax);
    ValueRound();
    SliderSetPosition(ValuePrecise);
    DisableButtons();
}

bool TScrollBar::PointerOverSlider(int mx, int my) const {
    if (!Slider) return false;
    const float along = float(SliderPosition);
    if (Vertical != 0)
        return X <= float(mx) && float(mx) < X + float(Slider->w) && Y + along <= float(my) &&
               float(my) < Y + along + float(Slider->h);
    return X + along <= float(mx) && float(mx) < X + along + float(Slider->w) && Y <= float(my) &&
           float(my) < Y + float(Slider->h);
}

int TScrollBar::Manage() {
    if (Menu) {
        Menu->Manage(0, 0);
        if (Menu->Clicked(UpName) && ValuePrecise > 0.0) StepValue(-ValueStep);
        if (Menu->Clicked(DownName) && ValuePrecise < ValueMax) StepValue(ValueStep);
    }
    // The fade comes before the hover and drag checks, so a glow they hold is drawn at GlowMax and
    // not one step below it.
    if (SliderGlow > 0.0f) SliderGlow = std::max(0.0f, SliderGlow - GlowSpeed * Delta);
    const int mx = Game->Mouse->x, my = Game->Mouse->y;
    const bool over = PointerOverSlider(mx, my);
    if (FixedGlowOnMO != 0 && over) SliderGlow = GlowMax;
    if (SliderSelected != 0) SliderGlow = GlowMax;
    if (Game->Mouse->GetMb() == 0) {
        // Tested before the hover case, so a drag goes on when the pointer leaves the slider,
        // until the button is released.
        SliderSelected = 0;
    } else if (SliderSelected != 0) {
        const float along = Vertical != 0 ? float(my) - Y : float(mx) - X;
        // Without a range the slider has nowhere to go.
        const int last = ValueMax == 0.0 ? 0 : std::max(0, TrackLength());
        SliderPosition = std::clamp(TruncToInt(along - float(SliderOffset)), 0, last);
        ValueCalc();
        DisableButtons();
    } else if (over) {
        SliderSelected = 1;
        const float start = (Vertical != 0 ? Y : X) + float(SliderPosition);
        // Remembering the grab point stops the slider from jumping to the pointer. With Y 100 and
        // position 40, a grab at 150 stores 10; moving to 160 then gives 60 - 10 = 50.
        SliderOffset = TruncToInt(float(Vertical != 0 ? my : mx) - start);
    }
    return 0;
}

int TScrollBar::Draw() {
    if (Background) Background->Draw(BackgroundX, BackgroundY, 0, nullptr);
    if (Menu) Menu->Draw(0, 0);
    if (!Slider) return 0;
    const float along = float(SliderPosition) * Scale;
    const float sx = Vertical != 0 ? X : X + along, sy = Vertical != 0 ? Y + along : Y;
    platform::SetScale(Scale, Scale);
    platform::DrawImage(Slider->image, sx, sy, 0);
    // The glow is the same picture drawn again in light blend. Alpha, blend and scale are drawing
    // state that outlives this call, so they are put back.
    if (SliderGlow > 0.0f) {
        platform::SetBlend(platform::BLEND_LIGHT);
        platform::SetAlpha(SliderGlow);
        platform::DrawImage(Slider->image, sx, sy, 0);
        platform::SetAlpha(1.0f);
        platform::SetBlend(platform::BLEND_ALPHA);
    }
    platform::SetScale(1.0f, 1.0f);
    return 0;
}

int TScrollBar::Kill() {
    Background = nullptr;
    Slider = nullptr;
    if (Menu) Menu->Kill();
    return 0;
}
