#include "game_kit.h"

#include "core/TGame.h"
#include "core/input_state.h"
#include "framework/cc_errors.h"
#include "framework/core_services.h"
#include "headless/board_headless.h"
#include "media/TImageBank.h"
#include "media/TParticleList.h"
#include "media/TSoundBank.h"
#include "platform/audio/TRecordingAudioBackend.h"
#include "platform/audio/audio_testing.h"
#include "platform/system/files.h"
#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/window/input.h"
#include "platform/window/x_error_trap.h"
#include "profiles/TProfile.h"
#include "program/asset_loading.h"
#include "program/screens.h"
#include "program/start_up.h"
#include "screens/TTitleScreen.h"

#include <cctype>
#include <memory>

namespace testkit {

namespace {
namespace game_kit_cpp {

// Every screen, then the two loading stages' steps with the title current; a player named is
// created first, as a returning player's run finds the profile.
void LoadScreens(const std::string& player) {
    MakeScreens();
    if (!player.empty()) CreateProfile(player);
    LoadLoadingScreen();
    Game->CurrentTScreen = TitleScreen;
    LoadData2();
}

} // namespace game_kit_cpp
} // namespace

void MakeGameObject() {
    MakeParticleLists();
    CreateGameObject();
}

void OpenGameData(const std::string& dataDir) {
    SetGameFolders(dataDir.empty() ? "" : dataDir + "/../");
    ReadSettings();
    FixSettings();
    SetGameRules();
}

void MakeGame(const TGameOptions& options) {
    MakeGameObject();
    TableFlushKeys();
    while (platform::PollEvent()) {
    }
    OpenGameData(options.dataDir);
    MakeBanks();
    LoadFonts();
    if (options.screens) game_kit_cpp::LoadScreens(options.player);
    Game->FixedRateLogic->Init();
}

void AddAnna() {
    CreateProfile("Anna");
    // Anna has seen the item hints of levels 1 to 9 and the three hints of play, so no hint
    // scroll stops a level; the tests of the hints clear them.
    for (int flag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17})
        Game->CurrentProfile->HintsShown[size_t(flag)] = 1;
}

void ResetGlobals() {
    BoardResetGlobals();
    ReleaseScreens();
    images = nullptr;
    sounds = nullptr;
    if (Game) Game->CurrentTScreen = nullptr;
    Game = nullptr;
    while (platform::PollEvent()) {
    }
    // A key a test pressed and never let go must not stay held into the next one: a held Command
    // makes the next test's Q a quit.
    platform::ReleaseHeldKeys();
    SetCoreInputHooks({});
    SetCalcAnimLength(nullptr);
    SetRunTimeErrorHandler(nullptr);
    SetFatalEndHook(nullptr);
    platform::SetDisplayLostHandler(nullptr);
    platform::SetWriteFault(std::nullopt);
    platform::SetEndHandler(nullptr);
    platform::SetNotifyHandler(nullptr);
    platform::SetDataRoot("");
    platform::IgnoreOsInput(false);
    platform::UseDeviceAudio();
    ShowErrors = 1;
    ccErrorPath = "";
}

int Step(int ms) {
    platform::AdvanceClock(ms);
    return Game->MainLogicLoop();
}

std::vector<std::string> CuedSounds(const platform::TRecordingAudioBackend& audio) {
    std::vector<std::string> names;
    for (const platform::TAudioEvent& e : audio.Events())
        if (e.what == "cue") {
            std::string name = e.sound;
            const size_t slash = name.find_last_of('/');
            if (slash != std::string::npos) name = name.substr(slash + 1);
            const size_t dot = name.find_last_of('.');
            if (dot != std::string::npos) name = name.substr(0, dot);
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            names.push_back(name);
        }
    return names;
}

} // namespace testkit
