#include "program/program.h"

#include "core/TGame.h"
#include "core/TScreen.h"
#include "framework/cc_errors.h"
#include "framework/cc_input.h"
#include "framework/cc_out_of_play.h"
#include "framework/cc_system.h"
#include "framework/core_services.h"
#include "game/TGameScreen.h"
#include "game/autoplay.h"
#include "media/TGameFade.h"
#include "media/TParticleList.h"
#include "platform/audio/audio.h"
#include "platform/render/program_cache.h"
#include "platform/system/files.h"
#include "platform/system/random.h"
#include "platform/system/system.h"
#include "platform/window/desktop_identity.h"
#include "platform/window/graphics.h"
#include "program/asset_loading.h"
#include "program/screens.h"
#include "program/start_up.h"
#include "screens/TOptionsScreen.h"
#include "screens/screen_seam.h"

#include <cstdio>
#include <new>

std::string FontsPath;

namespace {
namespace program_cpp {

const char* const OUT_OF_MEMORY = "Out of memory";

} // namespace program_cpp
} // namespace

std::string GeneralErrorMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::TRuntimeError& e) {
        if (DebugInt == 0) return e.what();
        return "(" + std::to_string(DebugInt) + ") " + e.what();
    } catch (const std::bad_alloc&) {
        return program_cpp::OUT_OF_MEMORY;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

TFatalEnd FatalEndOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::TRuntimeError&) {
        // What the platform throws itself: the graphics mode, its window or its drawing refused.
        return END_NO_GRAPHICS_MODE;
    } catch (const std::bad_alloc&) {
        return END_OUT_OF_MEMORY;
    } catch (...) {
        return END_GAME_FAULT;
    }
}

int HandleGeneralError(std::exception_ptr error) {
    ccFatalEnd(FatalEndOf(error));
    platform::EndGraphics();
    platform::ShowMouse();
    std::string message = GeneralErrorMessage(error);
    // Written down before the box waits for the player: a game killed with its box up has told why.
    ccErrorNote(message);
    platform::NotifyFatal(message);
    return 0;
}

int CleanUp() {
    return Game->Kill();
}

int Shutdown(bool clean) {
    platform::TraceMilestone("ending");
    // A run that failed leaves no marker, so the next start does not trust its settings.
    if (clean) TGame::MakeGoodExit();
    platform::ShowMouse();
    int status = CleanUp();
    // The process ends without running destructors: the device is closed here, so the driver
    // finishes its output (a wave writer's header gets the real length) rather than being cut off.
    platform::ShutdownAudio();
    return status;
}

int ForceIniSettings() {
    Game->PortalSplash = 0;
    Game->IniFill();
    Game->Ini->Save();
    return 0;
}

namespace {
namespace program_cpp {

// Stages 1001 to 1010: the game object, its folders and settings, the banks and the fonts.
void StartUp() {
    DebugInt = 1001;
    ccCreateMutex("Sleetwhistle");
    VERSION_NO = "1.06";
    VERSION = "V" + VERSION_NO;
    FULLNAME = "Sleetwhistle " + VERSION;

    DebugInt = 1002;
    platform::SetAppTitle(FULLNAME);
    platform::SetAppId(SLEETWHISTLE_APP_ID);
    ccGraphicalErrors = 0;
    CreateGameObject();
    SetGameFolders();
    CheckDataFolder();
    // Drawing programs linked on an earlier run are kept in the user's cache folder.
    platform::SetProgramCacheFolder(platform::UserCacheHome() + "/Brindlecove/Sleetwhistle/");
    ReadSettings();
    platform::TraceMilestone("settings read");
    FixSettings();
    SetGameRules();
    MakeBanks();
    LoadFonts();
    platform::TraceMilestone("fonts loaded");

    DebugInt = 1010;
    MakeScreens();
    ScreenSeamInstall();
    AutoplayInstall();
}

// Stages 1011 to 1014, inside the protected region: the graphics mode and the first screen.
void OpenAndBegin() {
    ccGraphicalErrors = 1;
    DebugInt = 1011;
    Game->GraphicsCreate(0);
    platform::TraceMilestone("graphics open");
    DebugInt = 1012;
    platform::SeedRnd(platform::MilliSecs());
    platform::HideMouse();

    DebugInt = 1013;
    LoadData();
    DebugInt = 1014;
    ccFlushAll();
    Game->DebugReset();
    Game->FixedRateLogic->Init();
    Game->NoTimingTicks = 3;
}

void MainLoop() {
    while (Game->MainLogicLoop() != -1)
        Game->ScreenDraw();
}

// The graphics mode, the loading and the main loop, until the player quits: in the main loop, or
// in a loop of its own (a splash, the loading, a box) while the game is held out of play.
void OpenAndPlay() {
    try {
        OpenAndBegin();
        MainLoop();
    } catch (const TQuitWhileHeld&) {
        Game->QuitAtOnce();
        platform::TraceMilestone("quit while held");
    }
}

} // namespace program_cpp
} // namespace

int RunProgram() {
    platform::TraceMilestone("start");
    MakeParticleLists();
    try {
        program_cpp::StartUp();
    } catch (const TStartUpReport&) {
        // Before the graphics mode: no marker. A report printed its line, logged it and showed its
        // box itself.
        return platform::FATAL_STATUS;
    } catch (const platform::TRuntimeError& e) {
        // What the platform threw itself, unreported (a stream that could not be read): its line.
        std::fprintf(stderr, "%s\n", e.what());
        ccStartUpLog(e.what());
        return platform::FATAL_STATUS;
    } catch (...) {
        const std::string message = GeneralErrorMessage(std::current_exception());
        std::fprintf(stderr, "%s\n", message.c_str());
        ccStartUpLog(message); // before the box, which may never close
        platform::NotifyFatal(message);
        return platform::FATAL_STATUS;
    }
    try {
        program_cpp::OpenAndPlay();
        if (GameScreen) GameScreen->SaveWonLevelAtExit();
        if (OptionsScreen) OptionsScreen->SaveAtExit();
    } catch (...) {
        HandleGeneralError(std::current_exception());
        Shutdown(false);
        return platform::FATAL_STATUS;
    }
    Shutdown(true);
    return 0;
}
