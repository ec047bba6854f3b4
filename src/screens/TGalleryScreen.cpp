/*
 * Lays out picture thumbnails in a grid, tracks which one the pointer is on and opens the picture
 * clicked. SlotPositions is the one source of the layout: SlotAt tests the pointer against it and
 * Draw places the slots by it, so the two cannot drift apart. Logic keeps the slot in MOIndex,
 * which ClickSlot and DrawSlot then read. Unlocked decides both which thumbnails Load fetches and
 * which clicks open a picture.
 */
#include "screens/TGalleryScreen.h"

#include "core/TGame.h"
#include "framework/core_services.h"
#include "media/TChannelArray.h"
#include "media/TGameFade.h"
#include "media/TMousePointer.h"
#include "media/TSoundBank.h"
#include "platform/render/draw.h"
#include "profiles/TProfile.h"
#include "screens/TPictureScreen.h"
#include "widgets/dialog_builders.h"

#include <string>

TGalleryScreenRef GalleryScreen;

int TGalleryScreen::Load() {
    name = "gallery";
    ImageLoad("gallery.jpg", 0, 1);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    OKButtonCreate(*Menu);
    if (TButtonRef ok = Menu->FindButton("OK")) ok->y += 12; // 3 px above the bottom edge
    for (int slot = 0; slot < Total; ++slot) {
        if (Unlocked(slot) == 0) continue; // a locked picture's thumbnail need not exist
        // A locked slot's entry stays null, and DrawSlot takes null as the sign to show Locked
        // instead.
        Pics[size_t(slot)] =
            TGameImage::Create(Game->ImagePath + "thumb" + std::to_string(slot + 1) + ".png", -1, 0);
    }
    Locked = TGameImage::Create(Game->ImagePath + "lockedpicture.png", -1, 0);
    PicFrame = TGameImage::Create(Game->ImagePath + "pictureframe.png", -1, 0);
    InvalidSound = sounds->Find("invalid");
    return 0;
}

int TGalleryScreen::CoreStart() {
    TScreen::CoreStart();
    ResetStops();
    // With no slot remembered, a pointer already resting on a picture counts as new in the next
    // PointAtSlots, so the sound and the pulse start again.
    MOIndex = -1;
    Game->FadeMusic = 0; // Escape leaves the music playing
    Game->GameFade->Init(float(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    return 0;
}

int TGalleryScreen::Kill() {
    TScreen::Kill();
    Pics.fill(nullptr);
    Locked = nullptr;
    PicFrame = nullptr;
    InvalidSound = nullptr;
    return 0;
}

int TGalleryScreen::Unlocked(int slot) const {
    if (!Game->CurrentProfile || slot < 0 || slot >= Total) return 0;
    // Slot 0 reads flag 89 and slot 10 flag 99. The range test above must come first, as it keeps
    // the index within these eleven flags.
    return Game->CurrentProfile->HintsShown[size_t(HintOffset + slot)] == 1 ? 1 : 0;
}

// Slot 0 stands at (112, 154), slot 4 at (528, 154), slot 5 at (112, 238) and slot 10 at (320,
// 322).
std::array<TGalleryScreen::TSlotPosition, TGalleryScreen::Total> TGalleryScreen::SlotPositions() const {
    std::array<TSlotPosition, Total> slots;
    int x = TopX, y = TopY, row = 0;
    for (int i = 0; i < Total; ++i) {
        slots[size_t(i)] = {x, y};
        x += XGap;
        if ((i + 1) % Cols != 0) continue;
        x = TopX;
        y += YGap;
        if (++row == 2) x += 2 * XGap; // the third row holds one slot, under the middle column
    }
    return slots;
}

int TGalleryScreen::SlotAt(int x, int y) const {
    const auto slots = SlotPositions();
    for (int i = 0; i < Total; ++i) {
        const TSlotPosition& s = slots[size_t(i)];
        // The box is smaller than the grid step, which leaves dead strips between pictures: slot 0
        // covers x 112 to 211 and slot 1 starts at 216.
        if (x >= s.x && x < s.x + PicW && y > s.y && y < s.y + PicH) return i;
    }
    return -1;
}

int TGalleryScreen::Logic() {
    TScreen::Logic();
    // During a fade the pointer is ignored, so a second click cannot restart the fade or change
    // the destination.
    if (Game->Fading() != 0) return 0;
    glow->Manage();
    PointAtSlots();
    if (MOIndex != -1 && Game->Mouse->GetMh(1) != 0) ClickSlot();
    if (Menu->Clicked("ok") != 0) LeaveBy(Destination);
    return 0;
}

void TGalleryScreen::PointAtSlots() {
    const int old = MOIndex;
    MOIndex = SlotAt(Game->Mouse->x, Game->Mouse->y);
    // Staying on the same slot changes nothing; passing straight from one picture to another does
    // restart the sound and the pulse.
    if (MOIndex == -1 || MOIndex == old) return;
    if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayMouseOver();
    glow->Init(0, 180, 1, 0);
    glow->SetCounter(90); // the highlight starts at its brightest
}

void TGalleryScreen::ClickSlot() {
    if (Unlocked(MOIndex) == 0) {
        if (InvalidSound) Game->Channels->PlayGameSound(*InvalidSound, nullptr, 1.0f, 0.0f);
        return;
    }
    LeaveBy(PictureScreen);
    StopKill = 1; // kept loaded, and entered again by CoreStart alone
    StopInit = 1;
    // PicIndex counts from 1 as the thumbnail files do, so slot 0 opens picture 1.
    PictureScreen->PicIndex = MOIndex + 1;
    PictureScreen->Destination = shared_from_this();
    if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayClick();
}

void TGalleryScreen::LeaveBy(const TScreenRef& destination) {
    Game->GameFade->Init(float(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = destination;
}

int TGalleryScreen::Draw() {
    platform::SetBlend(platform::BLEND_SOLID);
    platform::DrawImage(Image, 0, 0);
    const auto slots = SlotPositions();
    for (int i = 0; i < Total; ++i)
        DrawSlot(i, slots[size_t(i)]);
    // A hovered last slot leaves BLEND_SOLID behind, so blending is set again for the menu.
    platform::SetBlend(platform::BLEND_ALPHA);
    Menu->Draw(0, 0);
    return 0;
}

// The thumbnail (or the lock) and the frame, each with a light pass when the pointer is on it.
void TGalleryScreen::DrawSlot(int slot, const TSlotPosition& at) const {
    const TGameImageRef& picture = Pics[size_t(slot)] ? Pics[size_t(slot)] : Locked;
    const bool hovered = slot == MOIndex;
    const float x = float(at.x), y = float(at.y);
    platform::SetBlend(platform::BLEND_SOLID);
    picture->Draw(x, y, 0, nullptr);
    platform::SetBlend(platform::BLEND_ALPHA);
    if (hovered) {
        platform::SetBlend(platform::BLEND_LIGHT);
        platform::SetAlpha(glow->ratio / 4.0f);
        picture->Draw(x, y, 0, nullptr);
        platform::SetBlend(platform::BLEND_ALPHA);
        platform::SetAlpha(1.0f);
    }
    PicFrame->Draw(x - 9.0f, y, 0, nullptr);
    if (hovered) {
        platform::SetBlend(platform::BLEND_LIGHT);
        platform::SetAlpha(glow->ratio / 4.0f);
        PicFrame->Draw(x - 9.0f, y, 0, nullptr);
        platform::SetBlend(platform::BLEND_SOLID);
        platform::SetAlpha(1.0f);
    }
}

int TGalleryScreen::SetEscDestination() {
    Game->DestinationTScreen = Destination;
    return 0;
}
