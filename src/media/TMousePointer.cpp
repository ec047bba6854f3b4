/*
 * Keeps the pointer's position, buttons and hit counts, and draws it with its particles and a
 * carried picture. Update copies the platform's state and refreshes the totals that GetMb and
 * GetMh hand out. UpdateCoords instead works out the position from the system cursor, and Draw
 * uses it in a window. Particles are drawn first, then the carried picture, then the pointer on
 * top.
 */
#include "media/TMousePointer.h"

#include "core/TGame.h"
#include "framework/cc_files.h"
#include "framework/cc_numbers.h"
#include "framework/cc_system.h"
#include "platform/render/draw.h"
#include "platform/window/graphics.h"
#include "platform/window/input.h"

int TMousePointer::On() {
    Active = 1;
    return 0;
}

int TMousePointer::Off() {
    Active = 0;
    // Emptied so that old particles do not reappear when the pointer is switched on again.
    ParticleList->Clear();
    return 0;
}

int TMousePointer::Load(const std::string& name) {
    std::string folder = Game ? Game->ImagePath : "";
    Image = ccLoadBitmap(folder + name + Ext, -1);
    // The offsets are applied at loading, so they have to be set before Load is called.
    if (Image) platform::SetImageHandle(Image, float(offsetx), float(offsety));
    return CalcSize();
}

int TMousePointer::CalcSize() {
    w = platform::ImageWidth(Image);
    h = platform::ImageHeight(Image);
    return 0;
}

int TMousePointer::Update() {
    x = platform::MouseX();
    y = platform::MouseY();
    b1 = platform::MouseDown(1);
    b2 = platform::MouseDown(2);
    b3 = platform::MouseDown(3);
    // Hits are overwritten, not added up: those nobody has read by the next Update drop out of mh.
    h1 = platform::MouseHit(1);
    h2 = platform::MouseHit(2);
    h3 = platform::MouseHit(3);
    return CalcButtonTotals();
}

int TMousePointer::Manage() {
    if (Active != 1) return 0;
    if (ParticleFunc) {
        ParticleFunc();
        ParticleList->Manage();
    }
    return 1;
}

// Without a cursor or a game the old position stays.
int TMousePointer::UpdateCoords() {
    std::shared_ptr<TPoint> cursor = ccGetCursorPosOSX();
    if (!cursor || !Game) return 0;
    Game->SetClientCoords();
    x = cursor->X - Game->ClientX;
    // The cursor's y counts from the bottom of the desktop: with a height of 900, a cursor at 600
    // and ClientY 100, y becomes 200.
    y = Game->DesktopHeight - cursor->Y - Game->ClientY;
    if (Game->UsingVirtualResolution) {
        // Scaling follows the subtraction because the window offset is in desktop pixels. A ratio
        // of 0.5 turns 400 into 200.
        x = ccRound(float(x) * Game->VirtualRatioX);
        y = ccRound(float(y) * Game->VirtualRatioY);
    }
    return 0;
}

int TMousePointer::ClearButtons() {
    b1 = b2 = b3 = mb = 0;
    return ClearMouseHit();
}

int TMousePointer::ClearMouseHit() {
    h1 = h2 = h3 = mh = 0;
    return 0;
}

int TMousePointer::GetMb() const {
    return mb;
}

// Returns the count from before the clearing. It sums three buttons and can exceed 1, so callers
// compare it with 0.
int TMousePointer::GetMh(int clear) {
    int hits = mh;
    if (clear) ClearMouseHit();
    return hits;
}

int TMousePointer::CalcButtonTotals() {
    mb = b1 + b2 + b3;
    mh = h1 + h2 + h3;
    return 0;
}

// The caller has checked Image2. The rotation set in Draw applies here too, and the scale is reset
// so that the pointer itself keeps its size.
void TMousePointer::DrawCarriedImage() const {
    float ix = float(x + Image2xoff), iy = float(y + Image2yoff);
    platform::SetScale(Image2Scale, Image2Scale);
    if (Image2Shadow) {
        Image2Shadow->Apply();
        platform::DrawImage(Image2, ix + Image2Shadow->X, iy + Image2Shadow->Y, Image2Frame);
        TShadow::Restore();
    }
    platform::DrawImage(Image2, ix, iy, Image2Frame);
    platform::SetScale(1.0f, 1.0f);
}

int TMousePointer::Draw() {
    // In a window the drawn pointer follows the system cursor even between events.
    if (Game && Game->FullScreen == 0) UpdateCoords();
    if (Active == 0 || platform::GamePointerHidden()) return 0;
    ParticleList->Draw();
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::SetRotation(float(Rotation));
    if (Image2) DrawCarriedImage();
    // A missing picture still leaves a single dot to aim with. A loaded one is skipped when the
    // game has CustomMousePointer off.
    if (!Image) {
        platform::Plot(float(x), float(y));
    } else if (!Game || Game->CustomMousePointer) {
        platform::DrawImage(Image, float(x), float(y), ImageFrame);
    }
    // Reset before UserDraw, so custom drawing starts unrotated.
    platform::SetRotation(0.0f);
    if (UserDraw) UserDraw(x, y);
    return 0;
}
