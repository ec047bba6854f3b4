/*
 * Builds, runs and draws the settings page. Load makes the widgets from the values Game holds, and
 * each tick Logic passes slider and button input straight back to Game, so a setting is in force
 * before it is stored. SlidersUnsaved links the rest: ManageSliders raises it, Close writes the
 * settings and clears it, and SaveAtExit reads it when the program ends. ShownFullScreen plays a
 * similar part for the switch, letting both Logic and Draw notice a mode changed elsewhere. Load
 * has to come before Logic and Draw, which use the menu and sliders as they stand.
 */
#include "screens/TOptionsScreen.h"

#include "core/TGame.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "platform/render/draw.h"
#include "platform/system/text.h"
#include "screens/TCreditsScreen.h"
#include "widgets/dialog_builders.h"

TOptionsScreenRef OptionsScreen;

namespace {
namespace options_screen_cpp {

TGameImageRef Caption(const std::string& file) {
    return TGameImage::Create(Game->MenuPath + file, -1, 1);
}

// The sliders differ only in height, name and starting value; setting the value here makes the
// knob show the setting in force from the first frame.
TSliderRef Slider(int y, const std::string& sliderName, int value) {
    TSliderRef slider = TSlider::CreateSpecial("slider", "Dot", 111, y, 8, sliderName, 5);
    slider->SetValue(value);
    return slider;
}

} // namespace options_screen_cpp
} // namespace

TGameImageRef LoadPaperDecoration(const std::string& file) {
    TGameImageRef image = TGameImage::Create(Game->ImagePath + file, -1, 1);
    image->MidHandle(0);
    return image;
}

void DrawPaperDecorations(const TGameImageRef& bottomString, const TGameImageRef& tag,
                          const TGameImageRef& topString) {
    platform::SetBlend(platform::BLEND_ALPHA);
    // Painted from back to front, so the tag hangs between the two strings.
    bottomString->Draw(210, -26, 0, nullptr);
    tag->Draw(10, -26, 0, nullptr);
    topString->Draw(196, -26, 0, nullptr);
}

int TOptionsScreen::Load() {
    name = "options";
    ImageLoad("pressie.jpg", 0, 1);
    MusicLabel = options_screen_cpp::Caption("Music.png");
    SoundLabel = options_screen_cpp::Caption("Sound.png");
    DetailLabel = options_screen_cpp::Caption("Details.png");
    FullscreenLabel = options_screen_cpp::Caption("FullScreen.png");
    TagImage = LoadPaperDecoration("tagoptions.png");
    BottomString = LoadPaperDecoration("BottomString.png");
    TopString = LoadPaperDecoration("TopString.png");
    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    LoadToggle(Game->FullScreen, "fullscreen");
    // Noted together with the picture just chosen, so ShowTheMode reloads nothing until the mode
    // really differs.
    ShownFullScreen = Game->FullScreen;
    TButtonRef toggle = Menu->FindButton("fullscreen");
    toggle->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    // x is shifted from the place the menu gave the button, while y is set outright.
    toggle->x -= 94;
    toggle->y = 419;
    OKButtonCreate(*Menu);
    Menu->FindButton("OK")->x -= 172;
    TButtonRef credits = Menu->AddQuick("credits", "");
    credits->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    credits->x -= 170;
    credits->y = 471;
    MusicSlider = options_screen_cpp::Slider(220, "Music", Game->MusicVolume);
    SoundSlider = options_screen_cpp::Slider(298, "Sound", Game->SoundVolume);
    DetailSlider = options_screen_cpp::Slider(376, "Detail", Game->Particles);
    ChannelClick = platform::AllocChannel();
    Game->FadeMusic = 0;
    return 0;
}

int TOptionsScreen::Start() {
    TScreen::Start();
    // The second argument 0 fades the screen in, where LeaveFor passes 1 to fade out. The fourth,
    // 0 here, holds the tick back until the fade is over.
    Game->GameFade->Init(float(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    return 0;
}

int TOptionsScreen::Logic() {
    TScreen::Logic();
    ManageSliders();
    ManageToggles();
    // Nothing is written on the way to the credits. The slider values already live in Game and
    // SlidersUnsaved stays set, so OK or Escape after coming back still stores them.
    if (Menu->Clicked("credits") != 0) LeaveFor(CreditsScreen);
    if (Menu->Clicked("ok") != 0) {
        LeaveFor(Destination);
        Close();
    }
    return 0;
}

// A held button over a slider sets its value every tick; the new value takes effect at once.
void TOptionsScreen::ManageSliders() {
    if (MusicSlider->Manage() != 0) {
        Game->MusicSetVolume(MusicSlider->Value, 0);
        SlidersUnsaved = 1;
    }
    if (SoundSlider->Manage() != 0) {
        Game->SoundSetVolume(SoundSlider->Value, 0);
        // Lets the player hear the new volume while the knob is being dragged.
        ClickSound();
        SlidersUnsaved = 1;
    }
    if (DetailSlider->Manage() != 0) {
        Game->ParticlesSet(DetailSlider->Value, 0);
        SlidersUnsaved = 1;
    }
}

// The full-screen toggle, and the switches this screen never shows ("vsync" and the drivers).
void TOptionsScreen::ManageToggles() {
    ShowTheMode();
    if (Menu->Clicked("fullscreen") != 0) {
        Game->ToggleFullScreen();
        // Brings the switch up to date within the same tick. If ToggleFullScreen left FullScreen
        // as it was, this finds nothing to reload.
        ShowTheMode();
    }
    if (Menu->Clicked("vsync") != 0) {
        Game->ToggleVSync();
        ReloadToggleButton(Menu->FindButton("vsync"), Game->VSync, "vsync");
    }
    if (Menu->Clicked("DirectX") != 0) {
        Game->SetDriver(0);
        SetDriverButtons();
    }
    if (Menu->Clicked("OpenGL") != 0) {
        Game->SetDriver(1);
        SetDriverButtons();
    }
}

void TOptionsScreen::LeaveFor(const TScreenRef& screen) {
    // The fourth argument 1 keeps Logic running while the screen fades out.
    Game->GameFade->Init(float(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = screen;
}

int TOptionsScreen::Close() {
    Game->IniUpdate(1);
    // Restarts the fixed-rate clock, so the time spent writing the settings is not caught up in
    // extra ticks.
    Game->FixedRateLogic->Init();
    SlidersUnsaved = 0;
    return 0;
}

int TOptionsScreen::SaveAtExit() {
    // A quit at once ends the program on this screen; one that fades out has left it for the exit
    // screen. The credits, left for without saving, are not this screen.
    const TScreenRef self = shared_from_this();
    // Quitting at once after a slider drag finds this screen current, so Close runs and the result
    // is 1. Quitting from the credits finds the credits as the current or the last screen, so the
    // result is 0.
    const bool quitHere = Game->CurrentTScreen == self ||
                          (Game->CurrentTScreen == Game->ExitScreen && Game->LastTScreen == self);
    if (!quitHere || SlidersUnsaved == 0) return 0;
    Close();
    return 1;
}

int TOptionsScreen::SetEscDestination() {
    Game->DestinationTScreen = Destination;
    // Escape saves just as OK does, but only names the destination; no fade is started here.
    Close();
    return 0;
}

// The switch shows the mode the game is in, whatever changed it: its own click, Alt+Enter or
// Command+Shift+F read before the screen's tick, or a mode the game had to give up. So a click
// always goes to the other mode than the one shown.
void TOptionsScreen::ShowTheMode() {
    // This runs on every tick and every drawn frame, so the button is reloaded only when the two
    // modes differ.
    if (ShownFullScreen == Game->FullScreen) return;
    ReloadToggleButton(Menu->FindButton("fullscreen"), Game->FullScreen, "fullscreen");
    ShownFullScreen = Game->FullScreen;
}

int TOptionsScreen::LoadToggle(int on, const std::string& toggleName) {
    Menu->AddQuick(on != 0 ? "on" : "off", toggleName);
    return 0;
}

int TOptionsScreen::ReloadToggleButton(const TButtonRef& button, int on, const std::string& toggleName) {
    // The menu may hold no button of that name, as with "vsync" on this screen; null is then
    // passed over.
    if (!button) return 0;
    button->Load(on != 0 ? "on" : "off", on != 0 ? "onMO" : "offMO", "", "", 0, 0, 1);
    // The name and both sounds are given again after the button has been loaded anew, so clicks
    // are still found by name and heard.
    button->SetName(platform::Upper(toggleName));
    button->SoundMouseOver = Menu->SoundMouseOver;
    button->SoundClick = Menu->SoundClick;
    return 0;
}

int TOptionsScreen::ClickSound() {
    // A held slider asks for a click every tick. Waiting for the last one to end makes them follow
    // one another instead of starting over each time.
    if (platform::ChannelPlaying(ChannelClick) != 0) return 0;
    TButtonRef ok = Menu->FindButton("ok");
    if (ok && ok->SoundClick) ok->SoundClick->PlayInChannel(ChannelClick, 0);
    return 0;
}

int TOptionsScreen::SetDriverButtons() {
    TButtonRef directX = Menu->FindButton("DirectX");
    TButtonRef openGL = Menu->FindButton("OpenGL");
    if (directX) directX->Disabled = Game->Driver == 0 ? 0 : 1;
    if (openGL) openGL->Disabled = Game->Driver == 0 ? 1 : 0;
    return 0;
}

int TOptionsScreen::Draw() {
    ShowTheMode(); // also while a fade holds the screen's tick back
    // The background needs no blending. DrawPaperDecorations then switches to alpha, which the
    // menu, captions and sliders after it rely on, as this method does not set it again.
    platform::SetBlend(platform::BLEND_SOLID);
    platform::DrawImage(Image, 0, 0);
    DrawPaperDecorations(BottomString, TagImage, TopString);
    Menu->Draw(0, 0);
    MusicLabel->Draw(231, 203, 0, nullptr);
    SoundLabel->Draw(231, 281, 0, nullptr);
    DetailLabel->Draw(231, 359, 0, nullptr);
    FullscreenLabel->Draw(180, 445, 0, nullptr);
    MusicSlider->Draw();
    SoundSlider->Draw();
    DetailSlider->Draw();
    return 0;
}

int TOptionsScreen::Kill() {
    TScreen::Kill();
    MusicLabel = SoundLabel = DetailLabel = FullscreenLabel = nullptr;
    MusicSlider = SoundSlider = DetailSlider = nullptr;
    TagImage = BottomString = TopString = nullptr;
    // Stopped while the reference is still held, so a click does not ring on after the screen is
    // gone.
    platform::StopChannel(ChannelClick);
    ChannelClick = nullptr;
    return 0;
}
