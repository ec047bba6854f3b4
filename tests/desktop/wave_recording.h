// The game's sound as OpenAL Soft's wave writer records it while a desktop run goes on, and its
// loudness over a stretch: the music plays at an RMS of about 0.05, and the game out of play is
// silent.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace desktop {

// The music's RMS over a few seconds: about 0.05 while it plays, 0 while the game is out of play.
constexpr double MUSIC_PLAYING = 0.015, SILENT = 0.003;

// The WAV file OpenAL Soft's wave writer fills while the game runs. The writer mixes at the
// device's real-time pace (it catches up whenever it falls behind), so the data written between
// two moments is their distance in time at the format's byte rate: the file's size taken at each
// moment marks where it lies in the file. The header's sizes are only written at the close, so the
// data is read up to the file's size now.
class TWaveRecording {
public:
    explicit TWaveRecording(std::string file) : path(std::move(file)) {}

    // The file's size now; 0 before the game opened its device.
    long Size() const {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? long(info.st_size) : 0;
    }
    // The bytes of the given seconds of sound.
    long Bytes(double seconds) const { return ReadFormat() ? long(seconds * rate) * block : 0; }
    // The RMS of the samples between two sizes of the file (all channels, full scale 1); none
    // where the format is unknown or the stretch holds no whole frame.
    std::optional<double> Rms(long from, long to) const {
        if (!ReadFormat()) return std::nullopt;
        from = Aligned(std::max(from, dataAt));
        to = Aligned(to);
        if (to - from < block) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes(size_t(to - from));
        in.seekg(from);
        if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return std::nullopt;
        const int width = bits / 8;
        double sum = 0;
        const size_t count = bytes.size() / size_t(width);
        for (size_t i = 0; i < count; ++i)
            sum += Sample(bytes.data() + i * size_t(width)) * Sample(bytes.data() + i * size_t(width));
        return std::sqrt(sum / double(count));
    }
    std::string Describe() const {
        return path + " (" + std::to_string(Size()) + " bytes, " + (ReadFormat() ? "" : "no ") + "format " +
               std::to_string(rate) + " Hz x " + std::to_string(block) + " bytes, " +
               (isFloat ? "float" : "integer") + ")";
    }

private:
    static uint32_t Word(const char* p, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | uint8_t(p[i]);
        return value;
    }
    // The RIFF header's fmt chunk (PCM, IEEE float or their extensible forms) and where the data begins.
    bool ReadFormat() const {
        if (dataAt > 0) return true;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> head(4096);
        in.read(head.data(), std::streamsize(head.size()));
        const long got = long(in.gcount());
        if (got < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
            std::memcmp(head.data() + 8, "WAVE", 4) != 0)
            return false;
        for (long at = 12; at + 8 <= got;) {
            const char* chunk = head.data() + at;
            const long size = long(Word(chunk + 4, 4));
            if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 8 + 16 <= got) {
                uint32_t tag = Word(chunk + 8, 2);
                rate = long(Word(chunk + 12, 4));
                block = long(Word(chunk + 20, 2));
                bits = int(Word(chunk + 22, 2));
                // WAVE_FORMAT_EXTENSIBLE: the sub-format GUID begins with the plain tag.
                if (tag == 0xFFFE && at + 8 + 26 <= got) tag = Word(chunk + 8 + 24, 2);
                isFloat = tag == 3;
                if (!(tag == 1 || tag == 3) || !(bits == 16 || bits == 32) || (tag == 3 && bits != 32))
                    return false;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                dataAt = rate > 0 && block > 0 ? at + 8 : 0;
                return dataAt > 0;
            }
            at += 8 + size + (size & 1);
        }
        return false;
    }
    long Aligned(long offset) const { return dataAt + (offset - dataAt) / block * block; }
    double Sample(const char* p) const {
        if (isFloat) {
            float value;
            std::memcpy(&value, p, sizeof value);
            return value;
        }
        return bits == 16 ? int16_t(Word(p, 2)) / 32768.0 : int32_t(Word(p, 4)) / 2147483648.0;
    }

    std::string path;
    mutable long dataAt = 0, rate = 0, block = 0;
    mutable int bits = 0;
    mutable bool isFloat = false;
};

// The music's RMS since the file had the size given, past the first seconds skipped; none where
// nothing was written.
inline std::optional<double> RmsSince(const TWaveRecording& sound, long size, double skipSeconds) {
    return sound.Rms(size + sound.Bytes(skipSeconds), sound.Size());
}

inline std::string Shown(const std::optional<double>& rms) {
    return rms ? std::to_string(*rms) : "none (nothing written)";
}

} // namespace desktop
