// Chooses the decoder of a sound file by its signature.
#include "platform/audio/sound_decode.h"

#include <cstring>

namespace platform {

namespace {
namespace sound_decode_cpp {

// The formats a sound file may be in, known by the first four bytes of the file.
struct TSoundFormat {
    const char* magic;
    bool (*decode)(const std::string&, TPcm&, std::string&);
    std::unique_ptr<TPcmStream> (*open)(std::shared_ptr<const std::string>, std::string&);
};
const TSoundFormat kFormats[] = {
    {"RIFF", DecodeWav, OpenWavStream},
    {"OggS", DecodeOggVorbis, OpenOggVorbisStream},
};

// The format of the file's bytes; null, with `error` saying why, when none.
const TSoundFormat* FormatOf(const std::string& bytes, std::string& error) {
    for (const TSoundFormat& format : kFormats)
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), format.magic, 4) == 0) return &format;
    error = bytes.empty() ? "sound file is empty" : "not a WAV or Ogg Vorbis file";
    return nullptr;
}

} // namespace sound_decode_cpp
} // namespace

bool RefuseSound(std::string& error, const std::string& why) {
    error = why;
    return false;
}

bool DecodeSound(const std::string& bytes, TPcm& out, std::string& error) {
    if (const sound_decode_cpp::TSoundFormat* format = sound_decode_cpp::FormatOf(bytes, error))
        return format->decode(bytes, out, error);
    out = TPcm{};
    return false;
}

std::unique_ptr<TPcmStream> OpenPcmStream(std::shared_ptr<const std::string> bytes, std::string& error) {
    const sound_decode_cpp::TSoundFormat* format = sound_decode_cpp::FormatOf(*bytes, error);
    return format ? format->open(std::move(bytes), error) : nullptr;
}

size_t FillPcm(TPcmStream& stream, int16_t* out, size_t frames, bool loop) {
    size_t filled = 0;
    bool rewound = false; // a loop that decodes nothing after going back ends instead of spinning
    while (filled < frames) {
        size_t n = stream.Read(out + filled * size_t(stream.Channels()), frames - filled);
        if (n > 0) {
            filled += n;
            rewound = false;
            continue;
        }
        if (!loop || rewound || !stream.Rewind()) break;
        rewound = true;
    }
    return filled;
}

} // namespace platform
