/*
 * Picks the player the game starts with and builds the title's dialog for choosing another. The
 * start-up choice checks that the profiles folder can be read, weighs the name from the settings
 * against the folder's listing, and then leaves the chosen name and its loaded profile in Game.
 * The dialog is only configured here: looks, sizes and the functions it calls back.
 */
#include "profiles/title_players.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "media/TSoundBank.h"
#include "platform/system/files.h"
#include "profiles/TProfile.h"
#include "profiles/player_names.h"
#include "widgets/dialog_builders.h"

#include <cerrno>

namespace {
namespace title_players_cpp {

// A name of the settings whose profile entry is there but holds no regular file (a folder, a FIFO,
// a dangling link) cannot be used: noted in the log, it is passed over like a refused name.
bool UsableStartName(const std::string& name) {
    // Must come before the path is built, since ProfileFilePath gives "" for a refused name.
    if (!PlayerNameProblem(name).empty()) return false;
    const std::string path = ProfileFilePath(name);
    // A name with no entry at all counts as usable: it is a player whose file has not been written
    // yet.
    if (!FolderEntryExists(path) || platform::FileType(path) == platform::FILETYPE_FILE) return true;
    ccErrorLog(NotAReadableFile("Profile", path));
    return false;
}

} // namespace title_players_cpp
} // namespace

int ChooseStartProfile() {
    if (!platform::ReadDir(Game->ProfilePath)) {
        const int error = errno; // before the message's allocations
        ccSystemFailure("Failed to read directory '" + Game->ProfilePath + "'", error);
        return 0;
    }
    std::string name = Game->ProfileName;
    const bool usable = title_players_cpp::UsableStartName(name);
    const std::vector<std::string> names = ListProfileNames();
    // Comes before Game is touched, and applies even when the settings name is usable: with no
    // listed profile the caller gets 0.
    if (names.empty()) return 0;
    if (usable) {
        // If the settings say "anna" and the folder lists "Anna", the listed spelling wins, so the
        // existing file is the one loaded. Without a match the name stays as it is.
        const std::string listed = FindProfileName(name);
        if (!listed.empty()) name = listed;
    } else {
        // The list can't be empty here, as the check above has already returned.
        name = names.front();
    }
    Game->ProfileName = name;
    Game->CurrentProfile = TProfile::Create(name);
    Game->CurrentProfile->Load();
    return 1;
}

TPlayerManagerRef MakeTitlePlayerManager() {
    TPlayerManagerRef manager = TPlayerManager::Create(
        "Choose Player", ccLoadBitmap(Game->ImagePath + "chooseplayer.png", -1), 0, 0, 0, 6, "");
    manager->ButtonGap = 5;
    manager->DrawHighlight = 0;
    manager->SetupCaption(UIFont, TColor::Create(0, 255, 0, 1.0f), TShadow::Create(3.0f, 3.0f, 0.4f),
                          nullptr);
    // The heading is part of the picture.
    manager->Caption->Text = std::string(1, ' ');
    manager->DimWhenActive = 1;
    manager->DimWhenShowingDialogs = 1;
    TMenu& menu = *manager->Menu;
    // FindButton may find nothing, so the result is tested before use, here and in the glow loop
    // below.
    if (TButtonRef ok = menu.FindButton("OK")) {
        ok->LoadImages("OK2", "OK2MO", 0, 0, 1);
        ok->Init();
    }
    menu.MakeRow(manager->ButtonGap);
    menu.MakeRow(manager->ButtonGap);
    menu.ChangeShadow(0, 0, 0, 0);
    manager->Border = 70;
    for (const char* name : {"OK", "Cancel", "Create", "Delete"})
        if (TButtonRef button = menu.FindButton(name)) button->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    manager->BoxBorderH = 150;
    manager->BoxBorderV = 30;
    manager->BoxY = 155;
    TListBox& list = *manager->ListBox;
    list.SetupFont(UIFont, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(-1.0f, 2.0f, 0.4f), nullptr,
                   nullptr);
    list.SetupBox(TColor::Create(100, 100, 100, 0.5f));
    list.Centred = 1;
    list.HighlightCol->Set(0, 0, 150, 0.25f);
    list.HighlightUnder = 0;
    list.SetClickSound(sounds->Find("buttonclick"));
    // The dialog reaches error boxes, yes/no questions, the name prompt and profile creation
    // through these hooks, so they are set before the manager is handed to the caller.
    manager->ErrorDialogFunc = ErrorDialog;
    manager->DialogYesNoFunc = MakeDialogYesNo;
    manager->EnterNamePromptFunc = EnterNamePrompt;
    manager->CreateProfileFunc = CreateProfile;
    return manager;
}
