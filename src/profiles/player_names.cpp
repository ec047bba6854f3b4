/*
 * Decides which player names may exist and links them to files in the profile folder.
 * PlayerNameProblem holds the rules, and the path builder and the folder listing both go through
 * it, so a listed name can be turned back into a path. Comparing names without regard to case is
 * left to the lookups.
 */
#include "profiles/player_names.h"

#include "core/TGame.h"
#include "platform/system/files.h"

#include <cstring>
#include <filesystem>

const char* const kFileNameUnsafeChars = "\"|*\\/:;~?<>,+=%";

namespace {
namespace player_names_cpp {

// Folds plain A to Z by hand, so the result does not depend on the locale.
char LowerAZ(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool SameIgnoringCaseAZ(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAZ(a[i]) != LowerAZ(b[i])) return false;
    return true;
}

// Typing "anna" finds "Anna.dat", since some file systems would treat both as one file. Any entry
// with the extension counts, even a folder, because it would occupy the path.
bool ProfileExists(const std::string& name) {
    for (const std::string& entry : platform::ListDir(Game->ProfilePath)) {
        if (platform::ExtractExt(entry) != "dat") continue;
        if (SameIgnoringCaseAZ(platform::StripExt(entry), name)) return true;
    }
    return false;
}

} // namespace player_names_cpp
} // namespace

std::string PlayerNameProblem(const std::string& name) {
    if (name.empty()) return "Error: please enter a name!";
    if (int(name.size()) > kPlayerNameMaxLength) return "Error: a name can have at most 12 characters!";
    if (name.front() == ' ' || name.back() == ' ') return "Error: a name cannot start or end with a blank!";
    if (name.front() == '.') return "Error: a name cannot start with a full stop!";
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 126) return "Error: a name can only hold plain letters, digits and signs!";
    }
    // The range test has already refused the 0 character, which strchr would otherwise find at the
    // end of the set.
    for (char c : name)
        if (std::strchr(kFileNameUnsafeChars, c))
            return std::string("Error: the sign ") + c + " cannot be used in a name!";
    return "";
}

// Returns 1 for a usable name and -1 with a message for a refused one. An empty name also gives 1
// with no message, so the caller must deal with it.
int CheckPlayerName(const std::string& name, std::string& message) {
    message = "";
    if (name.empty()) return 1;
    message = PlayerNameProblem(name);
    if (!message.empty()) return -1;
    if (player_names_cpp::ProfileExists(name)) {
        message = "Error: a profile with this name already exists!";
        return -1;
    }
    return 1;
}

// Slashes, backslashes and colons are among the refused signs, so the name adds no folder of its
// own to the path.
std::string ProfileFilePath(const std::string& name) {
    if (!PlayerNameProblem(name).empty()) return "";
    return Game->ProfilePath + name + ".dat";
}

std::vector<std::string> ListProfileNames() {
    std::vector<std::string> names;
    for (const std::string& entry : platform::ListDir(Game->ProfilePath)) {
        if (platform::ExtractExt(entry) != "dat") continue;
        const std::string name = platform::StripExt(entry);
        if (!PlayerNameProblem(name).empty()) continue;
        // Folders and other entries that merely end in .dat are left out of the list.
        if (platform::FileType(Game->ProfilePath + entry) != platform::FILETYPE_FILE) continue;
        names.push_back(name);
    }
    return names;
}

// Returns the spelling on disk: "ANNA" gives "Anna" when that is the file. If two names differ
// only in case, the first listed wins.
std::string FindProfileName(const std::string& name) {
    for (const std::string& listed : ListProfileNames())
        if (player_names_cpp::SameIgnoringCaseAZ(listed, name)) return listed;
    return "";
}

bool FolderEntryExists(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, not its target, so a dangling link exists. A failed
    // query counts as no entry and throws nothing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string NotAReadableFile(const std::string& kind, const std::string& path) {
    return kind + " file '" + path + "' is not a readable file";
}
