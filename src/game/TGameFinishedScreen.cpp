/*
 * Runs the closing screen from loading to the fade back to the title. Load creates the picture,
 * its fade, the laugh and the music; Start then sets the picture's fade and the screen's own
 * fade-in going side by side. PostFadeIn plays the laugh, while Logic starts the music from the
 * result of the picture's fade. Close and SetEscDestination both lead to the title and share one
 * length, LeaveMs.
 */
#include "game/TGameFinishedScreen.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_draw.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "media/TLoadingScreen.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "screens/TTitleScreen.h"
#include "widgets/dialog_builders.h"

#include <algorithm>
#include <string>

TGameFinishedScreenRef GameFinishedScreen;

namespace {
namespace game_finished_screen_cpp {

constexpr int kSantaFadeMs = 1200;
// The left edge of the window frame in the room behind, and the room the caption keeps from it.
constexpr int WINDOW_LEFT = 616;
constexpr int CLEARANCE = 8;
// The way out is three ordinary fades long.
int LeaveMs() {
    // Computed at each call because FADE_SPEED is a variable the core may write; its start-up
    // value of 500 gives 1500 ms.
    return 3 * FADE_SPEED;
}

} // namespace game_finished_screen_cpp
} // namespace

int TGameFinishedScreen::Load() {
    name = "gamefinished";
    Game->LoadingScreen->DrawLoading(1);
    ImageLoad("title.jpg", 0, 1);
    Santa = TGameImage::Create(Game->ImagePath + "Santa.png", -1, 1);
    Game->MusicLoad("gameend.ogg", 1);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    OKButtonCreate(*Menu);
    // Moves the button 10 pixels down from where OKButtonCreate put it, if it is found.
    if (TButtonRef ok = Menu->FindButton("OK")) ok->y += 10.0f;
    Game->FadeMusic = 1;
    SantaFade = TAnimation::Create(game_finished_screen_cpp::kSantaFadeMs, 0, 0, 0, 0);
    HOHOSound = TGameSound::Create(Game->SoundPath + "hohoho.wav", 0);
    return 0;
}

int TGameFinishedScreen::Start() {
    TScreen::Start();
    SantaFade->Start();
    Game->GameFade->Init(float(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->FixedRateLogic->Init();
    return 0;
}

int TGameFinishedScreen::PostFadeIn() {
    // Without a loaded sound or sound channels the laugh is simply left out.
    if (HOHOSound && Game->Channels) Game->Channels->PlayGameSound(*HOHOSound, nullptr, 1.0f, 0.0f);
    return 0;
}

int TGameFinishedScreen::Logic() {
    TScreen::Logic();
    // Active is tested first, so a fade that is no longer running is not managed again and cannot
    // start the music a second time.
    if (SantaFade->Active != 0 && SantaFade->Manage() == 1) Game->MusicPlay(1, 0, 0);
    // A click anywhere counts as "OK", so the button's sound is played by hand. The early return
    // keeps the same click from reaching the menu test below and calling Close twice.
    if (Game->Mouse->GetMh(1) != 0) {
        if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayClick();
        Close();
        return 0;
    }
    if (Menu->Clicked("ok") != 0) Close();
    return 0;
}

int TGameFinishedScreen::Close() {
    // The music channel is handed to the fade, so the music goes out along with the picture.
    Game->GameFade->Init(float(game_finished_screen_cpp::LeaveMs()), 1, Game->MusicChannel, 1, 0, nullptr);
    Game->DestinationTScreen = TitleScreen;
    return 0;
}

int TGameFinishedScreen::Draw() {
    platform::SetBlend(platform::BLEND_SOLID);
    platform::DrawImage(Image, 0, 0);
    platform::SetBlend(platform::BLEND_ALPHA);
    // The inverse ratio rises from 0 to 1 while the fade runs; alpha goes back to 1 before the
    // text is drawn.
    platform::SetAlpha(SantaFade->GetRatioInv());
    platform::DrawImage(Santa->image, float(ScreenWidth / 2 - 5), 375.0f);
    platform::SetAlpha(1.0f);
    ccShadowTextSet(1.0f, 1.0f, 0.4f);
    platform::SetColor(255, 255, 255);
    platform::SetImageFont(MainFont);
    ccDrawTextCentred("The End", float(ScreenWidth / 2), 60.0f, 1, 0);
    platform::SetImageFont(MapFont);
    // Scaled down where it would reach the window of the room behind it.
    const std::string thanks = "Thank you for playing!";
    // The caption is centred, so its room is twice the distance from the centre to the limit: 2 *
    // (616 - 8 - 400) = 416 pixels on an 800 wide screen.
    const float room = 2.0f * float(game_finished_screen_cpp::WINDOW_LEFT -
                                    game_finished_screen_cpp::CLEARANCE - ScreenWidth / 2);
    // A text 520 pixels wide gets a scale of 0.8; the 1.0 keeps a short one from being enlarged.
    const float fit = std::min(1.0f, room / float(platform::TextWidth(thanks)));
    platform::SetScale(fit, fit);
    ccDrawTextCentred(thanks, float(ScreenWidth / 2), 115.0f, 1, 0);
    // Without this reset the menu would be drawn at the caption's scale.
    platform::SetScale(1.0f, 1.0f);
    Menu->Draw(0, 0);
    return 0;
}

int TGameFinishedScreen::SetEscDestination() {
    // Starts no fade itself, unlike Close: it names the destination and returns the length.
    Game->DestinationTScreen = TitleScreen;
    return game_finished_screen_cpp::LeaveMs();
}

int TGameFinishedScreen::Kill() {
    TScreen::Kill();
    Santa = nullptr;
    SantaFade = nullptr;
    HOHOSound = nullptr;
    return 0;
}
