/*
 * Runs the pause menu as two slides, FadeIn and FadeOut, with Active set from Show until the
 * closing slide has ended. Show and Hide start the slides, Logic advances them and reads Escape
 * and the buttons, and Draw takes its height and dimming from them. GetRatio is the shared
 * measure: GetTopY turns it into an offset that moves both the scroll and the buttons. Load has to
 * come first, because Logic uses both animations unchecked.
 */
#include "game/TGameMenu.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_input.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "game/TGameScreen.h"
#include "media/TGameFade.h"
#include "media/TSoundBank.h"
#include "platform/render/draw.h"
#include "platform/window/input.h"
#include "profiles/TProfile.h"
#include "screens/TInstructionsScreen.h"
#include "screens/TOptionsScreen.h"
#include "screens/TTitleScreen.h"

TGameMenuRef GameMenu;

int TGameMenu::Load() {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 5);
    // Each button is named after its picture; "resume" answers Enter and Space.
    Menu->AddQuick("resume", "")->OKButton = 1;
    Menu->AddQuick("options", "");
    Menu->AddQuick("help", "");
    Menu->AddQuick("saveandexit", "");
    Menu->Centre();
    // Taken after Centre: this is the resting height that SetMenuY adds the slide's offset to, so
    // the slides never accumulate an error.
    MenuY = Menu->y;
    for (const TButtonRef& button : *Menu)
        button->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    ActivateSound = sounds->Find("buttonclick");
    ImageLoad("scrollbody.png", 0, 1);
    platform::MidHandleImage(Image);
    FadeIn = TAnimation::Create(SLIDE_MS, 0, 0, 0, 0);
    FadeOut = TAnimation::Create(SLIDE_MS, 0, 0, 0, 0);
    Active = 0;
    return 0;
}

int TGameMenu::Kill() {
    TScreen::Kill();
    ActivateSound = nullptr;
    DeactivateSound = nullptr;
    FadeIn = nullptr;
    FadeOut = nullptr;
    return 0;
}

void TGameMenu::PlayEffect(const TGameSoundRef& sound) const {
    if (sound && Game->Channels) Game->Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

int TGameMenu::Show(int playSound) {
    Active = 1;
    ccFlushAll();
    // No hover or glow left over from the last time the menu was open.
    Menu->ManageNoSound(0, 0);
    Menu->ClearGlow();
    QuitFlag = 0;
    // Kept for Hide, which switches the pointer off again if it was off before.
    MouseState = Game->Mouse->Active;
    if (ActivateSound && playSound != 0) {
        PlayEffect(ActivateSound);
        PlayEffect(sounds->Find("scroll"));
    }
    FadeIn->Reset();
    // Places the buttons at the bottom of the slide at once, so they are not drawn first at the
    // height they had before.
    return SetMenuY();
}

int TGameMenu::Hide() {
    if (MouseState == 0) Game->Mouse->Off();
    if (DeactivateSound) PlayEffect(DeactivateSound);
    PlayEffect(sounds->Find("scroll"));
    // A menu closed while still sliding in slides back from the height it reached.
    const float opened = FadeIn->Active != 0 ? FadeIn->Length[0] - FadeIn->Counter : FadeIn->Length[0];
    FadeOut->Reset();
    FadeOut->Counter = opened;
    // Draw looks at FadeIn first, so leaving it active would make the dimming follow the wrong
    // slide.
    FadeIn->Active = 0;
    ccFlushAll();
    return 0;
}

float TGameMenu::GetRatio() const {
    // The closing slide comes first. The null tests let this be called before Load and after Kill.
    if (FadeOut && FadeOut->Active != 0) return FadeOut->GetRatio();
    if (FadeIn && FadeIn->Active != 0) return FadeIn->GetRatioInv();
    return 1.0f;
}

float TGameMenu::GetTopY() const {
    // 0 when fully open and DROP when closed; a ratio of 0.25 gives 345 pixels.
    return (1.0f - GetRatio()) * DROP;
}

int TGameMenu::SetMenuY() {
    return Menu->SetY(MenuY + GetTopY());
}

int TGameMenu::LeaveFor(const TScreenRef& screen) {
    // No music channel is passed here, unlike for "saveandexit", which leaves the game screen for
    // good.
    Game->GameFade->Init(float(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = screen;
    GameScreen->StopKill = 1;
    GameScreen->StopInit = 1;
    // Sends the other screen back to the game screen when it is left.
    screen->Destination = GameScreen;
    return 0;
}

int TGameMenu::TestButtons() {
    int result = STEADY;
    if (Menu->Clicked("Resume") != 0) {
        Hide();
        result = JUST_CLOSED;
    }
    if (Menu->Clicked("options") != 0) LeaveFor(OptionsScreen);
    if (Menu->Clicked("help") != 0) LeaveFor(InstructionsScreen);
    if (Menu->Clicked("saveandexit") != 0) {
        Game->GameFade->Init(float(FADE_SPEED), 1, Game->MusicChannel, 1, 0, nullptr);
        Game->DestinationTScreen = TitleScreen;
        if (Game->CurrentProfile) Game->CurrentProfile->Save();
    }
    // Only "resume" changes the answer; the other buttons leave the menu open under the screen
    // fade.
    return result;
}

int TGameMenu::Logic() {
    if (Active != 0) {
        FadeIn->Manage();
        if (FadeOut->Manage() != 0) {
            // The menu stays active through the whole closing slide and is put away only here.
            // Returning at once means that Escape is not read in this tick.
            Active = 0;
            if (QuitFlag != 0) GameScreen->Quit();
            return CLOSED;
        }
        SetMenuY();
        // The base logic waits until both slides are over and the menu stands still.
        if (FadeIn->Active == 0 && FadeOut->Active == 0) TScreen::Logic();
    }
    // Keys wait while the menu slides closed.
    if (FadeOut->Active != 0) return CLOSED;
    int result = STEADY;
    // One key toggles the menu, so this is read whether it is open or not.
    if (KeyHit(platform::vk::ESCAPE) != 0) {
        if (Active == 0) {
            Show(1);
            result = JUST_OPENED;
        } else {
            Game->EscapeSoundPlay();
            Hide();
            result = JUST_CLOSED;
        }
    }
    // Hide leaves Active at 1, so the buttons are still tested in the tick that Escape closes the
    // menu; the answer is JUST_CLOSED either way.
    if (Active != 0 && TestButtons() == JUST_CLOSED) result = JUST_CLOSED;
    return result;
}

int TGameMenu::Draw() {
    if (Active == 0) return 0;
    // Stays at full dimming when neither slide runs. During a slide a sine eases it: a ratio of
    // one third gives sin 30 = 0.5, so a dimming of 0.25.
    float dim = MAX_DIM;
    if (FadeIn->Active != 0)
        dim = MAX_DIM * SinDeg(90.0f * FadeIn->GetRatioInv());
    else if (FadeOut->Active != 0)
        dim = MAX_DIM * SinDeg(90.0f * FadeOut->GetRatio());
    ccDimScreen(dim);
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    // The scroll adds the offset here, while the buttons were already moved by SetMenuY and are
    // drawn without one.
    platform::DrawImage(Image, float(ScreenWidth / 2), float(ScreenHeight / 2) + GetTopY());
    Menu->Draw(0, 0);
    return 1;
}
