/*
 * Plays a list of pictures, each through up to three timed effects: in, hold and out. The show
 * manages only its current slide, steps on when that slide has run out of effects, and hands the
 * finished slide to the next one as LastSlide, so that a cross-fade can draw it underneath. Time
 * is counted in Manage; Draw derives alpha, mask size and dimming from the share of the current
 * effect that has passed.
 */
#include "media/TSlideShow.h"

#include "framework/cc_draw.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"

#include <algorithm>

TTransitionEffectRef TTransitionEffect::Create(int type, int ms) {
    auto effect = std::make_shared<TTransitionEffect>();
    effect->EffectType = type;
    effect->Length = TruncToInt(CalcAnimLength(ms));
    return effect;
}

TTransitionEffectRef TTransitionEffect::CreateCopy() const {
    auto copy = std::make_shared<TTransitionEffect>();
    copy->EffectType = EffectType;
    copy->Length = Length;
    copy->ScrollSpeedX = ScrollSpeedX;
    copy->ScrollSpeedY = ScrollSpeedY;
    copy->MaskImage = MaskImage;
    copy->MaskStartSize = MaskStartSize;
    copy->MaskEndSize = MaskEndSize;
    return copy;
}

TSlideRef TSlide::Create(const std::string& imageFile, int flags, int centred, const TTransitionEffectRef& in,
                         const TTransitionEffectRef& hold, const TTransitionEffectRef& out,
                         const std::string& /*slideName*/) {
    auto slide = std::make_shared<TSlide>();
    if (!imageFile.empty()) slide->Image = TGameImage::Create(imageFile, flags, centred);
    slide->InEffect = in;
    slide->HoldEffect = hold;
    slide->OutEffect = out;
    slide->Centred = centred;
    if (centred != 0) slide->CentreCoords();
    slide->CurrentEffect = in ? in : hold ? hold : out;
    return slide;
}

int TSlide::CentreCoords() {
    if (!Image) return 0;
    x = float(ScreenWidth / 2);
    y = float(ScreenHeight / 2);
    return 0;
}

int TSlide::Kill() {
    Image = nullptr;
    LastSlide = nullptr;
    return 0;
}

int TSlide::StoreOriginalCoords() {
    ox = x;
    oy = y;
    return 0;
}

// A positive scroll speed moves the picture left and up. The speeds come from the slide's own
// current effect, so a finished slide goes on with its last one.
void TSlide::Move(float step) {
    x -= CurrentEffect->ScrollSpeedX * step;
    y -= CurrentEffect->ScrollSpeedY * step;
    scale += CurrentEffect->ZoomSpeed * step;
}

// Goes from in to hold to out and skips effects that are absent: with only in and out, in leads
// straight to out. Effects are told apart by pointer, so in and hold must be separate objects.
bool TSlide::NextEffect() {
    if (CurrentEffect == InEffect && HoldEffect)
        CurrentEffect = HoldEffect;
    else if (CurrentEffect != OutEffect && OutEffect)
        CurrentEffect = OutEffect;
    else
        return false;
    return true;
}

int TSlide::Manage() {
    if (!CurrentEffect) return 1; // a slide without effects ends at once
    // A result of 0 from UserManage stops scroll and zoom for this tick, but the effect's time
    // still runs.
    int moving = UserManage ? UserManage(*this) : 1;
    if (moving != 0) {
        Move(Delta);
        // Keeps the slide underneath moving, so it does not freeze while this one fades in.
        if (CurrentEffect->EffectType == TTransitionEffect::CROSS_FADE && LastSlide &&
            LastSlide->CurrentEffect)
            LastSlide->Move(Delta);
    }
    Counter += Delta;
    if (Counter < float(CurrentEffect->Length)) return 0;
    Counter -= float(CurrentEffect->Length); // the excess counts in the next effect
    return NextEffect() ? 0 : 1;
}

float TSlide::Progress() const {
    // An effect of no length is already complete.
    return CurrentEffect->Length > 0 ? Counter / float(CurrentEffect->Length) : 1.0f;
}

int TSlide::Draw() {
    if (!CurrentEffect) return 0;
    float r = Progress();
    int type = CurrentEffect->EffectType;
    platform::SetBlend(platform::BLEND_SOLID);
    if (type == TTransitionEffect::CROSS_FADE) {
        // Without a slide before, the cross-fade rises from black.
        if (LastSlide && LastSlide->Image) {
            platform::SetScale(LastSlide->scale, LastSlide->scale);
            platform::DrawImage(LastSlide->Image->image, LastSlide->x, LastSlide->y);
            if (LastSlide->UserDraw) {
                platform::SetBlend(platform::BLEND_ALPHA);
                LastSlide->UserDraw(*LastSlide);
            }
            platform::SetScale(1, 1);
        } else {
            platform::SetColor(0, 0, 0);
            platform::DrawRect(0, 0, float(ScreenWidth), float(ScreenHeight));
            platform::SetColor(255, 255, 255);
        }
        platform::SetBlend(platform::BLEND_ALPHA);
        // The new slide covers the old one by its progress: 10 of 40 ticks gives alpha 0.25.
        platform::SetAlpha(r);
    }
    if (Image) {
        platform::SetScale(scale, scale);
        platform::DrawImage(Image->image, x, y);
    }
    platform::SetBlend(platform::BLEND_ALPHA);
    // Called before scale and alpha are reset, so on a cross-fade an overlay fades in together
    // with the picture.
    if (UserDraw) UserDraw(*this);
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
    const TTransitionEffect& effect = *CurrentEffect;
    bool mask = effect.MaskImage != nullptr;
    // The mask size changes linearly over the effect: from 1 to 5, at half time it is 3.
    float grown = effect.MaskStartSize + r * (effect.MaskEndSize - effect.MaskStartSize);
    if (mask && (type == TTransitionEffect::PLAIN || type == TTransitionEffect::CROSS_FADE))
        DrawMask(effect.MaskEndSize);
    if (type == TTransitionEffect::IN_FROM_BLACK || type == TTransitionEffect::OUT_TO_BLACK) {
        // A quarter of the way through, coming from black dims by 0.75 and going to black by 0.25.
        float dim = type == TTransitionEffect::IN_FROM_BLACK ? 1.0f - r : r;
        if (mask) DrawMask(grown);
        // A mask replaces the dimming unless MaskAndFade is 1.
        if (!mask || effect.MaskAndFade == 1) ccDimScreen(dim);
    }
    return 0;
}

// Reads MaskImage without a test, so the current effect must have one; Draw checks this before it
// calls. The scale is back at 1 afterwards.
int TSlide::DrawMask(float size) {
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::SetScale(size, size);
    platform::DrawImage(CurrentEffect->MaskImage->image, float(ScreenWidth / 2), float(ScreenHeight / 2), 0);
    platform::SetScale(1, 1);
    return 0;
}

TSlideShowRef TSlideShow::Create() {
    return std::make_shared<TSlideShow>();
}

TSlideRef TSlideShow::AddSlide(const std::string& imageFile, int flags, int centred,
                               const TTransitionEffectRef& in, const TTransitionEffectRef& hold,
                               const TTransitionEffectRef& out, const std::string& slideName) {
    TSlideRef slide = TSlide::Create(imageFile, flags, centred, in, hold, out, slideName);
    AddLast(slide);
    return slide;
}

int TSlideShow::Kill() {
    for (const auto& slide : *this)
        slide->Kill();
    Clear();
    return 0;
}

TSlideRef TSlideShow::GetCurrentSlide() const {
    return ValueAtIndex(CurrentSlide);
}

int TSlideShow::PreCache() {
    for (const auto& slide : *this)
        if (slide->Image) slide->Image->Precache();
    return 0;
}

// Gives 2 when the next slide starts, 1 on the tick the show ends and 0 otherwise. An empty show
// has no current slide and ends on its first call.
int TSlideShow::Manage() {
    if (Finished == 1) return 0;
    TSlideRef slide = GetCurrentSlide();
    if (slide && slide->Manage() != 1) return 0;
    ++CurrentSlide;
    if (CurrentSlide >= Count()) {
        Finished = 1;
        // Steps back onto the last slide, so that GetCurrentSlide still has one to give; an empty
        // show stays at 0.
        CurrentSlide = std::max(0, Count() - 1);
        return 1;
    }
    GetCurrentSlide()->LastSlide = slide;
    return 2;
}

int TSlideShow::Draw() {
    if (Finished == 1) return 0;
    TSlideRef slide = GetCurrentSlide();
    if (!slide) return 0; // an empty show draws nothing
    slide->Draw();
    platform::SetBlend(platform::BLEND_SOLID);
    if (LetterBoxHeight > 0) {
        // The height left over is split in two: a screen 600 high with a LetterBoxHeight of 400
        // gets a bar of 100 at the top and at the bottom.
        int bar = (ScreenHeight - LetterBoxHeight) / 2;
        if (bar > 0) {
            platform::SetColor(0, 0, 0);
            platform::DrawRect(0, 0, float(ScreenWidth), float(bar));
            platform::DrawRect(0, float(ScreenHeight - bar), float(ScreenWidth), float(bar));
            platform::SetColor(255, 255, 255);
        }
    }
    return 1;
}
