/*
 * Turns a count of finished steps into a pixel length and draws that much of the bar picture. Init
 * comes first, since it takes the width from Image and clears the step values; SetSteps then
 * divides that width, and Progress is called once per step. Reaching the step count sets Finished,
 * which makes Draw switch to the final picture if there is one.
 */
#include "media/TLoadingBar.h"

#include "framework/cc_draw.h"
#include "framework/cc_images.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"

#include <algorithm>

int TLoadingBar::Init(const platform::ImageRef& image, const platform::ImageRef& emptyImage,
                      const platform::ImageRef& finalImage) {
    Image = image;
    EmptyImage = emptyImage;
    FinalImage = finalImage;
    // The three pictures are drawn at the same x and y, so they need the same top-left handle to
    // line up.
    for (const auto& picture : {Image, EmptyImage, FinalImage})
        if (picture) platform::SetImageHandle(picture, 0, 0);
    x = y = 0;
    w = platform::ImageWidth(Image);
    h = platform::ImageHeight(Image);
    Position = Steps = StepSize = 0.0f;
    CurrentStep = 0;
    Finished = 0;
    return 0;
}

int TLoadingBar::Centre(int atY) {
    x = (ScreenWidth - w) / 2;
    y = atY;
    return 0;
}

int TLoadingBar::SetSteps(int steps) {
    Steps = float(steps);
    // A 300 pixel bar with 40 steps grows 7.5 pixels a step. The count must be above 0, as it is
    // the divisor.
    StepSize = float(w) / Steps;
    return 0;
}

int TLoadingBar::SetBackgroundColour(int r, int g, int b) {
    BgR = r;
    BgG = g;
    BgB = b;
    return 0;
}

int TLoadingBar::SetBorderColour(int r, int g, int b) {
    BorderR = r;
    BorderG = g;
    BorderB = b;
    return 0;
}

int TLoadingBar::Progress() {
    ++CurrentStep;
    // Multiplied afresh from the count, so rounding errors in StepSize do not add up over many
    // steps.
    Position = float(CurrentStep) * StepSize;
    if (float(CurrentStep) == Steps) Finished = 1;
    return 0;
}

int TLoadingBar::Draw() {
    if (Mode == 1 && !Image) return 0;
    if (Finished && FinalImage) {
        // This path returns with alpha blending on, while the normal one ends on solid.
        platform::SetBlend(platform::BLEND_ALPHA);
        if (DrawEmptyUnderFinal) platform::DrawImage(EmptyImage, float(x), float(y));
        platform::DrawImage(FinalImage, float(x), float(y));
        return 1;
    }
    if (Mode == 0) {
        platform::SetBlend(platform::BLEND_SOLID);
        platform::SetColor(BgR, BgG, BgB);
        platform::DrawRect(float(x), float(y), float(w), float(h));
        platform::SetColor(BorderR, BorderG, BorderB);
        ccDrawRectOutline(x, y, w, h);
        // Back to white, or the bar picture below would take the border's colour.
        platform::SetColor(255, 255, 255);
    } else if (Mode == 1) {
        platform::SetBlend(platform::BLEND_ALPHA);
        platform::DrawImage(EmptyImage, float(x), float(y));
    } else if (Mode == 2) {
        platform::SetBlend(platform::BLEND_ALPHA);
    }
    // More steps than asked for must not read past the picture's right edge.
    float drawn = std::min(Position, float(w));
    // After 10 of 40 steps on a 300 pixel bar, the left 75 pixels are drawn.
    if (Image && drawn > 0) ccDrawImageArea(Image, float(x), float(y), 0, 0, drawn, float(h), 0);
    platform::SetBlend(platform::BLEND_SOLID);
    return 1;
}
