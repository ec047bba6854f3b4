// How a dialog draws itself, in a fixed order: the veil, the box, its highlight, the header, the
// labels, the menu and the pictures, all moved by the slide offset.
#include "widgets/TDialog.h"

#include "framework/cc_draw.h"
#include "platform/render/draw.h"

int TDialog::Draw() {
    if (Active == 0) return 0;
    Alpha = 1.0f;
    float dim = DimBackground;
    // The nullptr arm makes the whole expression a temporary pointer, and binding it to a const
    // reference keeps it alive until Draw returns. It is null outside a transition, so Alpha stays
    // 1 and the veil keeps its full strength.
    const TAnimationRef& running = Transitioning == 1   ? TransitionIn
                                   : Transitioning == 2 ? TransitionOut
                                                        : nullptr;
    if (running) {
        // Both rise from 0 while opening and fall to 0 while closing.
        float ratio = Transitioning == 1 ? running->GetRatioInv() : running->GetRatio();
        if (FadeDialog != 0) Alpha = ratio;
        // The veil follows the transition even when the box does not fade: at ratio 0.25 a
        // DimBackground of 0.6 gives 0.15.
        if (DimBackground != 0.0f) dim = ratio * DimBackground;
    }
    if (dim > 0.0f) ccDimScreen(dim);
    platform::SetAlpha(Alpha);
    if (Alpha != 1.0f) SetAlphas(Alpha);
    DrawBox();
    DoDrawHighlight(Alpha);
    if (Header) {
        Header->UseOffset = Slide != 0 ? 1 : 0;
        Header->offx = OffsetX;
        Header->offy = OffsetY;
        Header->Draw();
    }
    if (TextHeader) TextHeader->Draw(OffsetX, OffsetY, 1);
    Caption->Draw(OffsetX, OffsetY, 1);
    // The text alpha is shared state, so it goes back to full here before the menu draws.
    ccTextAlpha = 1.0f;
    if (Menu && MenuShow != 0) Menu->Draw(OffsetX, OffsetY);
    if (Picture) DrawPicture(Picture, PictureX, PictureY, PictureScale, PictureAngle, PictureShadow);
    if (Picture2) DrawPicture(Picture2, Picture2X, Picture2Y, Picture2Scale, Picture2Angle, Picture2Shadow);
    platform::SetAlpha(1.0f);
    return 1;
}

void TDialog::DrawBox() {
    float left = float(x) + OffsetX, top = float(y) + OffsetY;
    if (Background) {
        ccDrawImage(Background, left, top, Shadow.get());
        return;
    }
    DialogColor->Apply();
    ccDrawRect(left, top, float(w), float(h), Shadow.get());
    TColor::Restore();
    // The colour's Apply and Restore come between, so the dialog's alpha is set again for whatever
    // draws next.
    platform::SetAlpha(Alpha);
}

void TDialog::DrawPicture(const TGameImageRef& picture, int atX, int atY, float scale, float angle,
                          const TShadowRef& shadow) {
    // Scale and rotation are renderer state that outlives this call; both are put back to 1 and 0
    // at the end, or later drawing would inherit them.
    platform::SetScale(scale, scale);
    platform::SetRotation(angle);
    if (shadow) {
        // Apply reads the shadow object itself, so the fade is multiplied in and taken out again
        // afterwards. With a shadow alpha of 0.4 and Alpha at 0.5 it draws at 0.2; without the
        // restore the next frame would start from 0.2 and fade further.
        float keptAlpha = shadow->Alpha;
        shadow->Alpha *= Alpha;
        shadow->Apply();
        platform::DrawImage(picture->image, float(atX) + shadow->X + OffsetX,
                            float(atY) + shadow->Y + OffsetY, 0);
        TShadow::Restore();
        shadow->Alpha = keptAlpha;
    }
    platform::SetAlpha(Alpha);
    platform::DrawImage(picture->image, float(atX) + OffsetX, float(atY) + OffsetY, 0);
    platform::SetScale(1, 1);
    platform::SetRotation(0);
}

int TDialog::DoDrawHighlight(float alpha) {
    if (DrawHighlight == 0) return 0;
    platform::SetColor(255, 255, 255);
    // Half-strength white lines run along the top and left edges only. The far ends stop at the
    // box's last pixel: from left 100 with w 300 the top line ends at 399.
    platform::SetAlpha(0.5f * alpha);
    float left = float(x) + OffsetX, top = float(y) + OffsetY;
    platform::DrawLine(left, top, left + float(w) - 1.0f, top, false);
    platform::DrawLine(left, top, left, top + float(h) - 1.0f, false);
    platform::SetAlpha(alpha);
    return 0;
}
