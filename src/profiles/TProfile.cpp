/*
 * Holds a player's progress in memory and moves it to and from its file. Fields and SetFields
 * convert between the object and the plain record that the encoder and decoder work on, while Save
 * and Load add file access, hooks and error reports around them. Load ends in a Save when the file
 * is missing or needed repair, so disk and memory agree again. The name must be set first, since
 * both derive the path from it.
 */
#include "profiles/TProfile.h"

#include "core/TGame.h"
#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "platform/system/files.h"
#include "profiles/player_names.h"

#include <cerrno>

std::function<int(TProfile&)> TProfile::CreateUserFunction;

namespace {
namespace profile_cpp {

// A name that may not name a file ends the program with the save's message, writing nothing.
std::string CheckedPath(const std::string& name) {
    std::string path = ProfileFilePath(name);
    // Names are checked before they get here: one that still makes no file name is the game's fault.
    if (path.empty())
        ccRunTimeError("Could not create file '" + Game->ProfilePath + name + ".dat'", 1, END_GAME_FAULT);
    return path;
}

// Two repairs "a" and "b" become "a; b", which keeps them in one log entry.
std::string JoinRepairs(const std::vector<std::string>& repairs) {
    std::string text;
    for (const std::string& repair : repairs)
        text += (text.empty() ? "" : "; ") + repair;
    return text;
}

} // namespace profile_cpp
} // namespace

// The base class starts at levels 1 and 2 with 3 lives; these lines bring that to 0 until Init
// gives a new player's values.
TProfile::TProfile() {
    CurrentLevel = 0;
    LockedLevel = 0;
    Lives = 0;
}

TProfileRef TProfile::Create(const std::string& name) {
    auto profile = std::make_shared<TProfile>();
    profile->Init(name);
    // The hook runs after Init, so what it sets is not overwritten by the defaults.
    if (CreateUserFunction) CreateUserFunction(*profile);
    return profile;
}

int TProfile::Init(const std::string& name) {
    Name = name;
    SetFields(TProfileFields{});
    return ClearHints();
}

int TProfile::ClearHints() {
    return HintsSet(0);
}

int TProfile::HintsSet(int value) {
    HintsShown.fill(value);
    return 0;
}

// Must list the same members as SetFields: one missing here is not saved, and one missing there is
// lost on loading.
TProfileFields TProfile::Fields() const {
    TProfileFields f;
    f.CurrentLevel = CurrentLevel;
    f.LockedLevel = LockedLevel;
    f.Score = Score;
    f.Lives = Lives;
    f.Kills = Kills;
    f.TimeTaken = TimeTaken;
    f.Difficulty = Difficulty;
    f.TipsFlag = TipsFlag;
    f.InstructionsFlag = InstructionsFlag;
    f.HintsShown = HintsShown;
    return f;
}

void TProfile::SetFields(const TProfileFields& f) {
    CurrentLevel = f.CurrentLevel;
    LockedLevel = f.LockedLevel;
    Score = f.Score;
    Lives = f.Lives;
    Kills = f.Kills;
    TimeTaken = f.TimeTaken;
    Difficulty = f.Difficulty;
    TipsFlag = f.TipsFlag;
    InstructionsFlag = f.InstructionsFlag;
    HintsShown = f.HintsShown;
}

int TProfile::Save() {
    const std::string path = profile_cpp::CheckedPath(Name);
    if (path.empty()) return 0;
    std::string bytes = EncodeProfileFields(Fields());
    if (SaveUserFunction) {
        // The hook's bytes follow the encoded fields, and Load hands them back to LoadUserFunction
        // as decoded.extra.
        platform::TMemoryStream extra;
        SaveUserFunction(extra);
        bytes += extra.Bytes();
    }
    // A link in the profiles folder is replaced, never written through to a file elsewhere.
    if (!platform::SaveTextAtomic(path, bytes)) {
        // errno is copied at once, because the folder test and the string building below may
        // change it.
        const int error = errno;
        ccSystemFailure(
            std::string(FolderEntryExists(path) ? "Could not write file '" : "Could not create file '") +
                path + "'",
            error);
        return 0;
    }
    ccShareFileOSX(path);
    return 0;
}

int TProfile::Load() {
    const std::string path = profile_cpp::CheckedPath(Name);
    if (path.empty()) return 0;
    // A dangling link counts as an entry here, so it is not mistaken for a new player's missing
    // file.
    if (!FolderEntryExists(path)) {
        Save();
        return 0;
    }
    std::string why;
    auto bytes = platform::ReadRegularFile(path, kProfileMaxFileBytes, &why);
    TProfileDecoded decoded;
    // A folder, FIFO or dangling link in the file's place cannot be repaired: only noted.
    const bool notAFile = !bytes && platform::FileType(path) != platform::FILETYPE_FILE;
    if (bytes) {
        decoded = DecodeProfileFile(*bytes);
    } else if (!notAFile) {
        decoded.repairs.push_back("it cannot be read (" + why + ")");
    }
    // If nothing could be read, decoded still holds its defaults, and these replace the values
    // held before.
    SetFields(decoded.fields);
    // The hook gets its bytes before the repairing Save below, which writes the extra part again
    // from SaveUserFunction.
    if (LoadUserFunction) {
        platform::TMemoryStream extra(decoded.extra);
        LoadUserFunction(extra);
    }
    if (notAFile) ccErrorLog(NotAReadableFile("Profile", path));
    if (!decoded.repairs.empty())
        ccErrorLog("Damaged profile file '" + path +
                   "' repaired: " + profile_cpp::JoinRepairs(decoded.repairs));
    if (notAFile || !decoded.repairs.empty()) Save();
    return 1;
}

int TProfile::ShowHint(int index, int save) {
    // The range is tested before the array is read: index 100 returns 0 and touches nothing.
    if (index < 0 || index >= MAX_HINTS || HintsShown[size_t(index)] != 0) return 0;
    HintsShown[size_t(index)] = 1;
    if (save != 0) Save();
    return 1;
}

// Makes a new profile object where the player dialog refills the old one, so CreateUserFunction
// runs again and hooks set on the previous object do not carry over.
int CreateProfile(const std::string& name) {
    Game->ProfileName = name;
    TProfileRef profile = TProfile::Create(Game->ProfileName);
    Game->CurrentProfile = profile;
    profile->Load();
    Game->IniUpdate(1);
    return 0;
}
