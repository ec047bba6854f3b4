/*
 * Loads a sectioned text file into a map from upper-cased key to lines, and looks blocks up in it.
 * Create builds a table and hands it to Read, which walks the file with one index that passes the
 * header, the key line and then the body. Find and FindString work on the result.
 */
#include "profiles/TGameText.h"

#include "core/TGame.h"
#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "framework/cc_ini.h"
#include "platform/system/text.h"

namespace {
namespace game_text_cpp {

bool IsHeaderLine(const std::string& line) {
    return !line.empty() && line[0] == '[';
}

} // namespace game_text_cpp
} // namespace

TGameTextRef TGameText::Create(const std::string& fileName) {
    auto table = std::make_shared<TGameText>();
    table->Read(fileName);
    return table;
}

int TGameText::Read(const std::string& fileName) {
    Clear();
    const std::string path = Game->TextPath + fileName;
    platform::StreamRef stream = ccLoadFile(path);
    const TStringArray lines = ccSplitStringIntoLines(stream->ReadAll());
    stream->Close();
    int index = 0;
    while (index < int(lines.size())) {
        ccTestSectionHeader("TEXT", lines[size_t(index)]);
        ++index;
        // The key line must exist and not itself open a section: a header at the file's end or two
        // headers in a row fail here.
        if (index >= int(lines.size()) || game_text_cpp::IsHeaderLine(lines[size_t(index)])) {
            ccRunTimeError("Error loading file " + path + ": a [TEXT] section has no key line", 1,
                           END_DATA_DAMAGED);
            return 0;
        }
        const std::string key = platform::Upper(lines[size_t(index)]);
        ++index;
        // The call has to move index to the next header, since the loop tests that line next.
        Insert(key, std::make_shared<TStringArray>(ccLoadSectionArrayFromArray(lines, index)));
    }
    return 0;
}

TStringArray TGameText::Find(const std::string& key) const {
    Value lines = ValueForKey(platform::Upper(key));
    return lines ? *lines : TStringArray{};
}

std::string TGameText::FindString(const std::string& key) const {
    const TStringArray lines = Find(key);
    std::string text;
    // The break goes before each line but the first, so lines A and B give A, CR LF, B with none
    // trailing.
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}
