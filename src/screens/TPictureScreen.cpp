/*
 * Shows the picture PicIndex selects and goes back to Destination. The index has to be set before
 * Load, which builds the file name from it. Logic leaves through Close, which starts the fade and
 * names the destination, while Escape only names it.
 */
#include "screens/TPictureScreen.h"

#include "core/TFixedRateLogic.h"
#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "media/TMousePointer.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "widgets/dialog_builders.h"

TPictureScreenRef PictureScreen;

// PicIndex 7 gives "pic7.jpg".
std::string TPictureScreen::GetPicName() {
    return "pic" + std::to_string(PicIndex) + ".jpg";
}

int TPictureScreen::Load() {
    name = "picture";
    ImageLoad(GetPicName(), 0, 1);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    OKButtonCreate(*Menu);
    if (TButtonRef ok = Menu->FindButton("OK")) ok->y += 12;
    // Text is measured in the current font, so the font is chosen before the two measurements.
    platform::SetImageFont(UIFont);
    LabelH = platform::TextHeight(LabelText);
    LabelW = platform::TextWidth(LabelText);
    LabelY = Border;
    LabelX = (ScreenWidth - LabelW) / 2;
    Game->FadeMusic = 0; // Escape leaves the music playing
    return 0;
}

int TPictureScreen::Start() {
    TScreen::Start();
    Game->GameFade->Init(float(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->FixedRateLogic->Init(); // the time spent loading the picture is not caught up
    LabelMO = 0;
    return 0;
}

int TPictureScreen::Logic() {
    if (DialogOK) {
        // 0 means the message is still open: the tick ends here and neither the menu nor a click
        // on the picture is looked at.
        if (DialogOK->Manage() == 0) return 0;
        DialogOK->Kill();
        DialogOK = nullptr;
        Menu->ManageNoSound(0, 0);
    }
    TScreen::Logic();
    if (Game->Mouse->GetMh(1) != 0) {
        if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayClick();
        // Returning here skips the button test below, so a click that lands on OK does not run
        // Close twice in one tick.
        return Close();
    }
    if (Menu->Clicked("ok") != 0) Close();
    return 0;
}

int TPictureScreen::Close() {
    Game->GameFade->Init(float(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = Destination;
    return 0;
}

int TPictureScreen::Draw() {
    platform::SetBlend(platform::BLEND_SOLID);
    platform::DrawImage(Image, 0, 0);
    platform::SetBlend(platform::BLEND_ALPHA);
    Menu->Draw(0, 0);
    platform::SetColor(255, 255, 255);
    if (DialogOK) DialogOK->Draw();
    return 0;
}

int TPictureScreen::SetEscDestination() {
    Game->DestinationTScreen = Destination;
    return 0;
}
