/*
 * Keeps registered settings in a list and exchanges them with a text file. Keys have to be added
 * before Load, because Load fills in existing entries and its closing Save rewrites the file from
 * the list, dropping names that were not registered.
 */
#include "framework/TIniFile.h"

#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "framework/cc_ini.h"
#include "platform/system/TStream.h"
#include "platform/system/text.h"

#include <cerrno>

int TIniFile::Add(const std::string& name, const std::string& value) {
    auto line = std::make_shared<TIniLine>();
    line->Name = platform::Upper(name);
    line->Value = value;
    AddLast(line);
    return 0;
}

int TIniFile::Save() {
    std::string path = Path();
    std::string bytes;
    for (const auto& line : *this)
        if (line) bytes += line->Name + "=" + ccIniValueForLine(line->Value) + "\r\n";
    if (!platform::SaveTextAtomic(path, bytes)) {
        const int error = errno; // before the message's allocations
        ccSystemFailure("Failed to save file " + path, error);
        return 0;
    }
    ccShareFileOSX(path);
    return 0;
}

int TIniFile::Load() {
    TStringArray lines;
    // An unreadable file counts as empty: the defaults stand and are written out.
    ccReadTextLines(Path(), lines);
    for (const std::string& text : lines) {
        std::string key = platform::Upper(ccIniFirstString(text));
        std::string value = ccIniLastString(text);
        // The loop does not stop at a match, so entries registered twice under one name both take
        // the value.
        for (const auto& line : *this)
            if (line && line->Name == key) line->Value = value;
    }
    return Save();
}
