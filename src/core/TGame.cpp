/*
 * Starts and stops the game object and converts between milliseconds and logic ticks. The
 * constructor makes the owned objects; Init then prepares folders, settings, sound driver,
 * channels and clock in that order, as later steps use what earlier ones set up. SubPath and
 * ProfilePath must be set before Init. Changes to the particle setting that are saved also restart
 * the clock.
 */
#include "core/TGame.h"

#include "core/TScreen.h"
#include "core/program_state.h"
#include "framework/cc_draw.h"
#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "framework/cc_numbers.h"
#include "framework/cc_system.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "media/TLoadingScreen.h"
#include "platform/render/draw.h"
#include "platform/system/TStream.h"
#include "platform/system/files.h"
#include "platform/system/random.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"
#include "profiles/THighScoreList.h"

#include <cerrno>

TGameRef Game;

TGame::TGame()
    : Ini(std::make_shared<TIniFile>()), VersionNumber(VERSION_NO),
      FixedRateLogic(std::make_shared<TFixedRateLogic>()), LogicTime(std::make_shared<TDebugVar>()),
      DrawTime(std::make_shared<TDebugVar>()), CodeTime(std::make_shared<TDebugVar>()),
      FPS(std::make_shared<TFPSCounter>()) {
    // The rest of the owned objects, in their order.
    LoadingScreen = std::make_shared<TLoadingScreen>();
    ExitScreen = std::make_shared<TExitScreen>();
    GameFade = std::make_shared<TGameFade>();
    Mouse = std::make_shared<TMousePointer>();
    HighScores = std::make_shared<THighScoreList>();
}

namespace {
namespace game_cpp {

// Creates the per-user folder with its missing parents and opens up only the levels this start
// created, from SubPath up to the base folder: a level that existed keeps its mode.
void CreateUserFolder(const std::string& subPath, const std::string& base) {
    // Gathered before CreateDir, since afterwards every level exists and the new ones can no
    // longer be told apart. For "/a/b/c/" and base "/a/", with only "/a/" present, the list is
    // "/a/b/c/", then "/a/b/". The base needs its closing slash to match.
    std::vector<std::string> created;
    std::string level = subPath;
    while (level != base && !level.empty()) {
        if (platform::FileType(level) != platform::FILETYPE_NONE) break;
        created.push_back(level);
        level.pop_back();
        size_t slash = level.rfind('/');
        if (slash == std::string::npos) break;
        level.resize(slash + 1);
    }
    if (!platform::CreateDir(subPath, true)) {
        // Copied at once, because building the message could overwrite errno.
        const int error = errno;
        ccSystemFailure("Cannot create shared data folder " + subPath, error);
        return;
    }
    for (const std::string& folder : created)
        ccShareFileOSX(folder);
}

// The packaged defaults become the settings file when there is none; an empty one stays.
void CopyDefaultSettings(const std::string& settings, const std::string& defaults) {
    if (ccFileExists(settings) || !ccFileExists(defaults)) return;
    DebugInt = 5001;
    std::string text;
    if (platform::LoadText(defaults, text) && platform::SaveTextAtomic(settings, text))
        ccShareFileOSX(settings);
}

} // namespace game_cpp
} // namespace

int TGame::Init(int first, int perUser) {
    // DebugInt holds the number of the last step reached. The numbers are labels and do not rise
    // steadily: 2 follows 8004.
    DebugInt = 1;
    platform::SeedRnd(platform::MilliSecs());
    FixedRateLogic->Label = "Ticks   ";
    LogicTime->Label = "Logic   ";
    DrawTime->Label = "Draw    ";
    CodeTime->Label = "Code    ";
    FPS->Label = "FPS     ";

    if (UseCorrectPath == 1) {
        DebugInt = 1001;
        if (!platform::ReadDir(SubPath)) {
            DebugInt = 1002;
            std::string base =
                ccAddSlash(perUser != 0 ? ccGetMacProfileUserDataFolder() : ccGetSharedUserDataFolder());
            game_cpp::CreateUserFolder(SubPath, base);
        }
    }
    DebugInt = 3;
    Ini->FileName = SettingsFileName();
    DebugInt = 4;
    IniFill();
    DebugInt = 5;
    // Runs before Load, so a first start already reads the packaged defaults; IniExtract follows
    // Load because it needs what the file held.
    game_cpp::CopyDefaultSettings(Ini->Path(), DataPrefix + "data/Default.ini");
    DebugInt = 5002;
    Ini->Load();
    DebugInt = 6;
    IniExtract();

    DebugInt = 6001;
    if (!platform::ReadDir(ProfilePath)) {
        DebugInt = 6002;
        // Made without missing parents, unlike SubPath, so the folder above must already exist.
        if (!platform::CreateDir(ProfilePath, false)) {
            const int error = errno;
            ccSystemFailure("Cannot create shared profiles folder " + ProfilePath, error);
        } else {
            ccShareFileOSX(ProfilePath);
        }
    }
    DebugInt = 7;
    SetFlipSync();

    DebugInt = 8;
    DebugInt = 8001;
    static const char* const kDrivers[] = {"FreeAudio", "DirectSound", "OpenAL Generic Software"};
    // A first of 1 to 3 forces a driver, 2 being "DirectSound", and above 3 none is chosen. Zero
    // or less takes the saved driver, with "None" replaced by "FreeAudio".
    if (first > 0) {
        if (first <= 3) ChangeSoundDriver(kDrivers[first - 1], 0);
    } else {
        ChangeSoundDriver(SoundDriver == "None" ? "FreeAudio" : SoundDriver, 0);
    }
    DebugInt = 8002;
    DebugInt = 8004;
    FixedRateLogic->Create();
    DebugInt = 2;
    MusicChannel = platform::AllocChannel();
    SpeechChannel = platform::AllocChannel();
    EscapeChannel = platform::AllocChannel();
    DebugInt = 9;
    // The clock has its tick length from here on (ChangeSoundDriver restarted it), so tick
    // conversions made anywhere in the game may use it.
    if (FixedRateLogic->MS <= 0) FixedRateLogic->CalcMS();
    // Looks Game up at each call instead of capturing this, so the hook still works without a
    // game, at 5 ms a tick and normal speed.
    SetCalcAnimLength([](float ms) { return Game ? Game->CalcAnimLengthFromFloat(ms) : ms / 5.0f; });
    return 0;
}

int TGame::Kill() {
    platform::StopChannel(MusicChannel);
    MusicChannel = nullptr;
    platform::StopChannel(SpeechChannel);
    SpeechChannel = nullptr;
    platform::StopChannel(EscapeChannel);
    EscapeChannel = nullptr;
    return ChannelsKill();
}

// Only save == 1 writes the settings. The clock restarts after the write, so the time it took is
// not turned into ticks.
int TGame::ParticlesSet(int percent, int save) {
    ccRangeCheck100(percent);
    Particles = percent;
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::ParticlesChange(int step) {
    int percent = Particles + step;
    ccRangeCheck100(percent);
    Particles = percent;
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}

float TGame::CalcAnimLength(int ms) const {
    return CalcAnimLengthFromFloat(float(ms));
}

// Needs MS above zero. At 5 ms a tick, 1000 ms are 200 ticks at speed 1 and 100 at speed 2.
float TGame::CalcAnimLengthFromFloat(float ms) const {
    return ms / FixedRateLogic->MS / CurrentSpeed;
}

// The way back, truncated to whole ms: 200 ticks at 5 ms are 1000 ms at speed 1. With useSpeed 0
// the current speed is ignored.
int TGame::CalcMilliSecsFromFrames(int ticks, int useSpeed) const {
    float speed = useSpeed != 0 ? CurrentSpeed : 1.0f;
    return int(float(ticks) * FixedRateLogic->MS * speed);
}

int TGame::GetMusicVolume() const {
    // Zero means no custom volume, not silence. Otherwise it is a percentage: 80 with a custom 50
    // gives 40.
    if (CustomMusicVolume == 0) return MusicVolume;
    return TruncToInt(double(MusicVolume) * (double(CustomMusicVolume) / 100.0));
}

int TGame::MusicNone() {
    MusicFileName = "none";
    MusicName = "none";
    MusicRestart = 1;
    return 0;
}

int TGame::Fading() const {
    return GameFade->Active;
}

int TGame::FadeOff() {
    NoFade = 1;
    return 0;
}

int TGame::MoveBar() {
    // The window keeps answering the desktop between two loaded assets, and out of play the
    // loading waits in its flip, its music held.
    platform::PollSystem();
    LoadingScreen->Progress();
    LoadingScreen->Draw();
    ccFlip();
    return 0;
}

// SubPath is joined without a separator, so it must end in a slash for the file to lie inside that
// folder.
std::string TGame::SettingsFileName() const {
    return SubPath + "Sleetwhistle";
}
