/*
 * Keeps a high-score table as a linked list and mirrors it to a .dat file. Create sets the path
 * that Load and Save use, so it comes first. Load fills the list from the decoded file and writes
 * it back only when it was missing or needed repair; Add and Insert change memory alone until Save
 * is called.
 */
#include "profiles/THighScoreList.h"

#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "platform/system/TStream.h"
#include "platform/system/files.h"

#include "profiles/player_names.h"

#include <cerrno>
#include <vector>

int THighScoreList::Create(const std::string& path, int maxNameLength) {
    Clear();
    filepath = path + ".dat";
    MaxNameLength = maxNameLength;
    return 0;
}

int THighScoreList::Add(const std::string& name, int score, int level) {
    AddLast(std::make_shared<THighScore>(THighScore{name, score, level}));
    return 0;
}

int THighScoreList::Insert(const std::string& name, int score, int level) {
    Link* link = FirstLink();
    // Stops at the first score not higher than the new one, so a tie goes ahead of the older
    // entry: 8000 put into 9000, 8000, 7000 lands second. The link is null when every score is
    // higher or the list is empty. This relies on the list being in descending order.
    while (link && link->Value()->score > score)
        link = link->NextLink();
    InsertBeforeLink(std::make_shared<THighScore>(THighScore{name, score, level}), link);
    return 0;
}

int THighScoreList::Load() {
    Clear();
    if (!FolderEntryExists(filepath)) return CreateDefault();
    std::string why;
    auto bytes = platform::ReadRegularFile(filepath, kHighScoreMaxFileBytes + 1, &why);
    THighScoreDecoded decoded;
    if (!bytes && platform::FileType(filepath) != platform::FILETYPE_FILE) {
        // A folder, FIFO or dangling link cannot be repaired: only noted, and the defaults saved.
        ccErrorLog(NotAReadableFile("High-score", filepath));
        return CreateDefault();
    }
    if (bytes) {
        decoded = DecodeHighScoreFile(*bytes);
    } else {
        decoded.useDefaults = true;
        decoded.repair = "it cannot be read (" + why + ")";
    }
    // Add appends, so the rows keep the order the decoder gave them.
    for (const THighScore& row : decoded.rows)
        Add(row.name, row.score, row.level);
    // An empty repair text means the file was sound, and it is left unwritten.
    if (decoded.repair.empty()) return 0;
    ccErrorLog("Damaged high-score file '" + filepath + "' repaired: " + decoded.repair);
    return decoded.useDefaults ? CreateDefault() : Save();
}

int THighScoreList::Save() {
    std::vector<THighScore> rows;
    for (const auto& row : *this)
        rows.push_back(*row);
    // A link named as the table is replaced, never written through to a file elsewhere.
    if (!platform::SaveTextAtomic(filepath, EncodeHighScoreRows(rows))) {
        const int error = errno; // before the message's allocations
        ccSystemFailure("Failed to save file " + filepath, error);
        return 0;
    }
    ccShareFileOSX(filepath);
    return 0;
}

int THighScoreList::CreateDefault() {
    static const char* const names[] = {"Zumbo",  "Fennet", "Ravlo",  "Mirsk",  "Tolvy",
                                        "Gabbin", "Ostrel", "Pindle", "Wexley", "Umbry"};
    // Runs from 10000 at level 10 down to 1000 at level 1, already in the order Insert needs. The
    // rows are appended without clearing, so callers should come with an empty list.
    for (int i = 0; i < 10; ++i)
        Add(names[i], 10000 - 1000 * i, 10 - i);
    return Save();
}

// A count of zero or less saves a table with no rows.
int THighScoreList::Zero(int count) {
    Clear();
    for (int i = 0; i < count; ++i)
        Add("Empty", 0, 0);
    return Save();
}
