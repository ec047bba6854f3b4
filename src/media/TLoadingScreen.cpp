/*
 * Shows the loading progress and then leads on to the Destination screen. SpecialLoad prepares the
 * pictures and the bar, SetSteps follows with the number of steps, and Progress moves the bar and
 * copies its Finished flag, which switches Draw from caption and bar to the button. Logic waits
 * for a click, or for Escape when that is enabled, if there is a button; without one it starts the
 * fade out straight away.
 */
#include "media/TLoadingScreen.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_files.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "media/TMousePointer.h"
#include "platform/render/draw.h"
#include "platform/system/files.h"
#include "platform/window/graphics.h"
#include "platform/window/input.h"

namespace {
namespace loading_screen_cpp {

// The bar's optional picture stem + kind + "." + ext, or null when it is not there.
platform::ImageRef OptionalBarPicture(const std::string& stem, const std::string& kind,
                                      const std::string& ext) {
    // For a stem "bar" and ext "png", kind "empty" looks for "barempty.png" in the image folder.
    // The existence test keeps an absent optional picture away from the loader.
    std::string path = Game->ImagePath + stem + kind + "." + ext;
    return ccFileExists(path) ? ccLoadBitmap(path, -1) : nullptr;
}

} // namespace loading_screen_cpp
} // namespace

int TLoadingScreen::SpecialLoad(const std::string& background, const std::string& bar,
                                const std::string& caption) {
    name = "loading";
    ImageLoad(background, 0, 1);
    if (!bar.empty()) {
        std::string ext = platform::ExtractExt(bar), stem = platform::StripExt(bar);
        platform::ImageRef empty = loading_screen_cpp::OptionalBarPicture(stem, "empty", ext);
        platform::ImageRef final = loading_screen_cpp::OptionalBarPicture(stem, "final", ext);
        // Init zeroes the bar's steps, so SetSteps has to be called after SpecialLoad.
        LoadingBar->Init(ccLoadBitmap(Game->ImagePath + bar, -1), empty, final);
    }
    LoadingTextImage = ccLoadBitmap(Game->ImagePath + caption, -1);
    // The handle moves to the caption's middle because LoadingX and LoadingY are the centre of the
    // screen.
    platform::MidHandleImage(LoadingTextImage);
    LoadingX = ScreenWidth / 2;
    LoadingY = ScreenHeight / 2;
    Finished = 0;
    Game->MusicNone();
    return 0;
}

int TLoadingScreen::SetSteps(int steps) {
    return LoadingBar->SetSteps(steps);
}

int TLoadingScreen::SetClickHereButton(const std::string& image, const std::string& mouseOverImage,
                                       const std::string& mouseOverSound, const std::string& clickSound,
                                       int atY) {
    ClickHereButton = std::make_shared<TButton>();
    ClickHereButton->Load(image, mouseOverImage, mouseOverSound, clickSound, 0, 0, 1);
    ClickHereButton->CentreX(atY);
    ClickHereButton->OKButton = 1;
    return 0;
}

int TLoadingScreen::Progress() {
    LoadingBar->Progress();
    Finished = LoadingBar->Finished;
    if (Finished == 1) {
        // No input made during loading carries over; a request to quit stays for the core.
        ccFlushAll();
        ccDropQueuedInput();
        // The pointer may have moved during loading, so its position is read again before the
        // button is shown.
        Game->Mouse->UpdateCoords();
    }
    return 0;
}

int TLoadingScreen::Draw() {
    TScreen::Draw();
    // Without a button the bar stays on screen after the last step, and just the caption goes.
    if (Finished == 0 || !ClickHereButton) {
        LoadingBar->Draw();
        // The bar's Draw can leave solid blending behind, which would show the caption's
        // transparent parts.
        platform::SetBlend(platform::BLEND_ALPHA);
        if (Finished == 0) DrawLoading(0);
    } else {
        // Beside the button the bar appears only as its final picture; a bar without one
        // disappears.
        if (LoadingBar->FinalImage) LoadingBar->Draw();
        ClickHereButton->Draw();
    }
    if (CustomDrawFunction) CustomDrawFunction();
    return 0;
}

int TLoadingScreen::DrawLoading(int flip) {
    if (flip != 0) platform::Cls();
    if (flip == 0 || Game->Music == 1) {
        // The second caption needs both its picture and its switch. It is drawn at the same point,
        // but SpecialLoad centres the handle of the first one only.
        bool second = LoadingTextImage2 && DrawLoadingTextImage2 == 1;
        platform::DrawImage(second ? LoadingTextImage2 : LoadingTextImage, float(LoadingX), float(LoadingY));
    }
    if (flip != 0) {
        if (Game->FadeMouse != 1) Game->Mouse->Draw();
        ccFlipInTheMainLoop(1);
    }
    return 0;
}

int TLoadingScreen::Logic() {
    if (ClickHereButton) {
        // The argument 0 leaves the hits in place, so the button's Manage can still see the same
        // click.
        int click = Game->Mouse->GetMh(0);
        ClickHereButton->Manage();
        bool escape = EscapeCloses == 0 && KeyHit(platform::vk::ESCAPE) != 0;
        if (!ClickHereButton->Clicked && click == 0 && !escape) return 0;
        // A click beside the button is passed on as a press of it. Escape alone goes straight to
        // the fade.
        if (click != 0 && !ClickHereButton->Clicked) ClickHereButton->SimulateClick();
    }
    // A null channel makes the fade skip the music volume. The speech channel is faded either way.
    Game->GameFade->Init(float(FADE_SPEED), 1, FadeMusic == 1 ? Game->MusicChannel : nullptr, 0, 0, nullptr);
    // Set whether or not Init accepted the fade, so the destination also holds when another fade
    // was already running.
    Game->DestinationTScreen = Destination;
    return 0;
}

int TLoadingScreen::Start() {
    TScreen::Start();
    if (EscapeCloses == 0) Game->IgnoreEscapeKey = 1;
    return 0;
}

// The bar is gone afterwards, so SetSteps, Progress and Draw must not follow. The custom function
// runs last and finds the bar and the button already released.
int TLoadingScreen::Kill() {
    TScreen::Kill();
    LoadingBar = nullptr;
    LoadingTextImage2 = nullptr;
    if (ClickHereButton) ClickHereButton->Kill();
    ClickHereButton = nullptr;
    if (CustomKillFunction) CustomKillFunction();
    return 0;
}
