/*
 * Carries the program from nothing to a configured game, one function for each step. The steps
 * pass data through globals, above all Game: CreateGameObject makes it and the others work on it,
 * so it has to run first. SetGameFolders must come before CheckDataFolder and LoadFonts, which
 * build their paths from Game->DataPrefix. DebugInt takes a stage number on entry, so it tells how
 * far the start got.
 */
#include "program/start_up.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "core/input_state.h"
#include "framework/cc_errors.h"
#include "framework/core_services.h"
#include "media/TImageBank.h"
#include "media/TSoundBank.h"
#include "platform/system/files.h"
#include "platform/system/system.h"
#include "platform/window/x_error_trap.h"
#include "program/program.h"

void CreateGameObject() {
    DebugInt = 1002;
    ScreenWidth = 800;
    ScreenHeight = 600;
    Game = std::make_shared<TGame>();
    InstallInputHooks();
    // The lambda captures nothing and looks the ending up in FATAL_ENDS, so whether the
    // changed-settings marker is dropped depends on the kind of ending alone.
    SetFatalEndHook([](TFatalEnd end) {
        if (FATAL_ENDS[end].keepsSettings) TGame::ForgetIniChanged();
    });
    platform::SetDisplayLostHandler(
        [](const std::string& words) { ccEndWithoutBox(words, END_DISPLAY_LOST); });
}

void SetGameFolders(const std::string& dataPrefix) {
    DebugInt = 1003;
    if (dataPrefix.empty()) {
        Game->DataInAppBundle = 1;
    } else {
        Game->DataInAppBundle = 0;
        Game->DataPrefix = dataPrefix;
        platform::SetDataRoot(dataPrefix);
    }
    Game->SetSubPathWrapper("Brindlecove/Sleetwhistle", 1);
}

void CheckDataFolder() {
    DebugInt = 1003;
    std::string missing;
    // The prefix is joined as it stands, so a non-empty one must end in a separator: "kit/" gives
    // "kit/Data/", but "kit" would give "kitData/".
    const std::string folder = Game->DataPrefix + "Data/";
    // Default.ini is looked for only once the folder is known to exist, so the message names the
    // outermost thing missing.
    if (platform::FileType(folder) != platform::FILETYPE_DIR) {
        missing = "The game's data folder is missing: it was looked for at " + platform::ShownPath(folder);
    } else if (platform::FileType(folder + "Default.ini") != platform::FILETYPE_FILE) {
        missing = "Error loading file " + platform::ShownPath(folder + "Default.ini");
    }
    if (missing.empty()) return;
    // No fatal end settled, as ccRunTimeError would: that would drop the last run's
    // changed-settings marker, which the next start, with the data folder back, still needs.
    ccStartUpFailure(missing);
}

void ReadSettings() {
    DebugInt = 1004;
    Game->CheckGoodExit();
    DebugInt = 10041;
    Game->Init(0, 1);
}

void FixSettings() {
    DebugInt = 1005;
    ForceIniSettings();
    Game->FixedRateLogic->JitterCorrection = 0;
    Game->ChannelsCreate(16);
    Game->DebugDisplayX = 5;
    Game->DebugDisplayY = 95;
}

void SetGameRules() {
    DebugInt = 1006;
    Game->SetEscapeSound("buttonclick");
    Game->MaxLevels = 55;
    Game->IgnoreFrameworkKeys = 1;
    Game->IgnoreDebugKey = 1;
}

void MakeBanks() {
    DebugInt = 1007;
    DebugInt = 1008;
    images = std::make_shared<TImageBank>();
    images->SetPath(Game->ImagePath);
    sounds = std::make_shared<TSoundBank>();
    sounds->SetPath(Game->SoundPath);
}

void LoadFonts() {
    DebugInt = 1009;
    FontsPath = Game->DataPrefix + "Data/fonts/";
    LoadGameFonts(FontsPath);
}
