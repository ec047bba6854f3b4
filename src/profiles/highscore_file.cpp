/*
 * Turns high-score rows into bytes and back without touching a file. Decoding walks the bytes row
 * by row with one shared position and stops at the first problem, keeping the rows before it and
 * describing the fault for the caller to report. An empty input is sound and gives no rows.
 */
#include "profiles/highscore_file.h"

#include <cstdint>

namespace {
namespace highscore_file_cpp {

void PutInt(std::string& out, int value) {
    // Unsigned shifts give negative scores a fixed byte pattern too; 1000 is stored as E8 03 00
    // 00.
    const uint32_t v = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((v >> shift) & 0xFF));
}

int GetInt(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // The highest byte comes first, and the cast keeps bytes above 127 from being sign-extended.
    // The caller has checked that four bytes are there.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return int32_t(v);
}

// Reads the row starting at pos into row; "" and pos moved past it, or what is wrong with it.
std::string ReadRow(const std::string& bytes, size_t& pos, THighScore& row) {
    size_t end = bytes.find('\0', pos);
    if (end == std::string::npos) return "the file ends inside a name";
    if (end - pos > kHighScoreMaxNameBytes) return "a name of " + std::to_string(end - pos) + " bytes";
    row.name.clear();
    for (size_t i = pos; i < end; ++i) {
        // Byte 48 reads as 65, "A"; byte 250 gives 267 mod 256 = 11 and is refused.
        const int code = (uint8_t(bytes[i]) + kHighScoreNameOffset) % 256;
        if (code < 32 || code > 126) return "a character of code " + std::to_string(code) + " in a name";
        row.name.push_back(char(code));
    }
    if (bytes.size() - (end + 1) < 8) return "the file ends inside a score";
    row.score = GetInt(bytes, end + 1);
    row.level = GetInt(bytes, end + 5);
    // The 0 byte and two 4-byte numbers make 9. A refused row leaves pos where it was.
    pos = end + 9;
    return "";
}

} // namespace highscore_file_cpp
} // namespace

std::string EncodeHighScoreRows(const std::vector<THighScore>& rows) {
    std::string out;
    for (const THighScore& row : rows) {
        // Adding 256 keeps the sum from going negative for codes below 17.
        for (char c : row.name)
            out.push_back(char((uint8_t(c) - kHighScoreNameOffset + 256) % 256));
        out.push_back('\0');
        highscore_file_cpp::PutInt(out, row.score);
        highscore_file_cpp::PutInt(out, row.level);
    }
    return out;
}

THighScoreDecoded DecodeHighScoreFile(const std::string& bytes) {
    THighScoreDecoded result;
    if (bytes.size() > kHighScoreMaxFileBytes) {
        result.useDefaults = true;
        result.repair = std::to_string(bytes.size()) + " bytes, more than 64 KiB";
        return result;
    }
    size_t pos = 0;
    while (pos < bytes.size()) {
        // Tested while bytes remain, so exactly ten rows are sound, and anything after them is
        // reported but the ten are kept.
        if (int(result.rows.size()) == kHighScoreMaxRows) {
            result.repair = "more than " + std::to_string(kHighScoreMaxRows) + " rows";
            return result;
        }
        THighScore row;
        std::string problem = highscore_file_cpp::ReadRow(bytes, pos, row);
        if (!problem.empty()) {
            result.repair = "row " + std::to_string(result.rows.size() + 1) + ": " + problem;
            result.useDefaults = result.rows.empty();
            return result;
        }
        result.rows.push_back(row);
    }
    return result;
}
