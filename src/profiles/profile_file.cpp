/*
 * Turns a player's stored values into the bytes of a profile file and back, repairing what it can
 * on the way in. Encoding writes the head and then the flags through PutWord; decoding reads the
 * same layout through GetWord once the size has been judged. DecodeProfileFile chains the byte
 * step and the range step, and both add their notes to one repairs list.
 */
#include "profiles/profile_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
namespace profile_file_cpp {

// Masked ints are stored as value + kMaskBase + i * kMaskStep (mod 2^32), i the field's place.
constexpr uint32_t kMaskBase = 6081353;
constexpr uint32_t kMaskStep = 1937422;

// Unsigned arithmetic wraps, so adding the mask and later subtracting it gives back any int32,
// negatives included. Place 0 gets 6081353 and place 1 gets 8018775, so a LockedLevel of 2 is
// stored as 8018777.
uint32_t Mask(int i) {
    return kMaskBase + uint32_t(i) * kMaskStep;
}

void PutWord(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((v >> shift) & 0xFF));
}

// Does no bounds check: the caller must know that at + 4 bytes exist.
uint32_t GetWord(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// The order of this list is the file's order and also picks each field's mask, so reordering it
// makes existing files unreadable. i must be 0 to 4.
int32_t* MaskedField(TProfileFields& f, int i) {
    int32_t* fields[] = {&f.CurrentLevel, &f.LockedLevel, &f.Score, &f.Lives, &f.Kills};
    return fields[i];
}

void DecodeHead(const std::string& bytes, TProfileFields& f) {
    for (int i = 0; i < 5; ++i)
        *MaskedField(f, i) = int32_t(GetWord(bytes, size_t(4 * i)) - Mask(i));
    // The double travels as its raw 64 bits, low word first, matching EncodeProfileFields.
    uint64_t bits = uint64_t(GetWord(bytes, 20)) | (uint64_t(GetWord(bytes, 24)) << 32);
    std::memcpy(&f.TimeTaken, &bits, sizeof bits);
    f.Difficulty = int32_t(GetWord(bytes, 28));
    f.TipsFlag = int32_t(GetWord(bytes, 32));
    f.InstructionsFlag = int32_t(GetWord(bytes, 36));
}

std::string Bytes(size_t n) {
    return std::to_string(n) + " bytes";
}

void Clamp(int32_t& value, int32_t low, int32_t high, const char* name, std::vector<std::string>& repairs) {
    int32_t fixed = value < low ? low : value > high ? high : value;
    if (fixed == value) return;
    repairs.push_back(std::string(name) + " " + std::to_string(value) + " set to " + std::to_string(fixed));
    value = fixed;
}

} // namespace profile_file_cpp
} // namespace

std::string EncodeProfileFields(const TProfileFields& fields) {
    std::string out;
    out.reserve(kProfileFileBytes);
    TProfileFields f = fields;
    for (int i = 0; i < 5; ++i)
        profile_file_cpp::PutWord(out,
                                  uint32_t(*profile_file_cpp::MaskedField(f, i)) + profile_file_cpp::Mask(i));
    uint64_t bits = 0;
    std::memcpy(&bits, &f.TimeTaken, sizeof bits);
    profile_file_cpp::PutWord(out, uint32_t(bits));
    profile_file_cpp::PutWord(out, uint32_t(bits >> 32));
    profile_file_cpp::PutWord(out, uint32_t(f.Difficulty));
    profile_file_cpp::PutWord(out, uint32_t(f.TipsFlag));
    profile_file_cpp::PutWord(out, uint32_t(f.InstructionsFlag));
    for (int32_t flag : f.HintsShown)
        profile_file_cpp::PutWord(out, uint32_t(flag));
    return out;
}

TProfileDecoded DecodeProfileBytes(const std::string& bytes) {
    TProfileDecoded result;
    const size_t size = bytes.size();
    if (size > kProfileMaxFileBytes) {
        result.repairs.push_back(profile_file_cpp::Bytes(size) + ", more than 64 KiB");
        return result;
    }
    if (size < kProfileHeadBytes) {
        result.repairs.push_back(profile_file_cpp::Bytes(size) + ", shorter than its head");
        return result;
    }
    profile_file_cpp::DecodeHead(bytes, result.fields);
    // Bytes past 440 don't count as flags. A 439-byte file has 399 flag bytes: 99 whole flags are
    // read, flag 99 keeps its default 0, and the 3 odd bytes are reported.
    const size_t flagBytes = std::min(size, kProfileFileBytes) - kProfileHeadBytes;
    result.flagsRead = int(flagBytes / 4);
    for (int i = 0; i < result.flagsRead; ++i)
        result.fields.HintsShown[size_t(i)] =
            int32_t(profile_file_cpp::GetWord(bytes, kProfileHeadBytes + 4 * size_t(i)));
    if (flagBytes == 0) result.repairs.push_back(profile_file_cpp::Bytes(size) + ", no flags after its head");
    if (flagBytes % 4 != 0)
        result.repairs.push_back(profile_file_cpp::Bytes(size) + ", ending inside flag " +
                                 std::to_string(result.flagsRead));
    if (size > kProfileFileBytes) result.extra = bytes.substr(kProfileFileBytes);
    return result;
}

void CheckProfileValues(TProfileFields& f, std::vector<std::string>& repairs) {
    // LockedLevel goes first because it bounds CurrentLevel. With 60 and 58 stored, LockedLevel
    // becomes 56 and CurrentLevel then 55; the minimum of 2 keeps CurrentLevel's upper bound at 1
    // or more.
    profile_file_cpp::Clamp(f.LockedLevel, 2, kProfileLastLevel + 1, "LockedLevel", repairs);
    profile_file_cpp::Clamp(f.CurrentLevel, 1, f.LockedLevel - 1, "CurrentLevel", repairs);
    profile_file_cpp::Clamp(f.Lives, 0, INT32_MAX, "Lives", repairs);
    const double t = f.TimeTaken;
    // NaN fails both comparisons, so isfinite has to catch it.
    if (!std::isfinite(t) || t < 0.0 || t > kProfileMaxTimeTaken) {
        char text[64];
        std::snprintf(text, sizeof text, "TimeTaken %g set to 0", t);
        repairs.push_back(text);
        f.TimeTaken = 0.0;
    }
}

TProfileDecoded DecodeProfileFile(const std::string& bytes) {
    TProfileDecoded result = DecodeProfileBytes(bytes);
    CheckProfileValues(result.fields, result.repairs);
    return result;
}
