// Linked drawing programs kept between runs: one file per program, a fixed header and the
// driver's binary.
#include "platform/render/program_cache.h"

#include "platform/system/TStream.h"
#include "platform/system/files.h"

#include <epoxy/gl.h>

#include <cstring>
#include <optional>

namespace platform {
namespace {
namespace program_cache_cpp {

std::string cacheFolder;

// Eight bytes with no terminator, so it is copied and compared by size, not as a C string. Change
// it whenever Header's layout changes, or ReadBinary would read older files by the new layout.
constexpr char kMagic[8] = {'S', 'W', 'P', 'R', 'O', 'G', '1', '\n'};
// 4 MiB, applied on both sides: SaveCachedProgram writes nothing larger, and ReadBinary passes it,
// plus the header's size, as its read limit.
constexpr size_t kMaxProgramBytes = 4 << 20;
constexpr uint64_t kHashBasis = 0xcbf29ce484222325ULL;

// Written to disk as raw memory, so byte order and layout are the machine's own. The fields add up
// to 32 bytes, with the 64-bit ones at offsets 8 and 24, which leaves no padding.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t format;
    uint32_t length;
    uint64_t checksum; // of the driver's bytes, for drivers that do not check their own
};

// FNV-1a, 64 bits.
uint64_t Hash(uint64_t hash, const void* bytes, size_t size) {
    auto p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 0x100000001b3ULL;
    return hash;
}

uint64_t HashText(uint64_t hash, const char* text) {
    // glGetString returns null on an error, and strlen must not see that; null hashes the same as
    // an empty text.
    text = text ? text : "";
    return Hash(hash, text, std::strlen(text) + 1); // the terminator keeps "ab"+"c" apart from "a"+"bc"
}

std::string PathOf(const std::string& name) {
    return cacheFolder + name + ".glprogram";
}

bool DriverKeepsBinaries() {
    // Starts at 0 because a failed query leaves it untouched, which then counts as no formats.
    int formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// The driver's bytes and format from a kept file whose header matches the key.
std::optional<std::string> ReadBinary(const std::string& name, uint64_t key, uint32_t& format) {
    std::optional<std::string> file = ReadRegularFile(PathOf(name), sizeof(Header) + kMaxProgramBytes);
    if (!file || file->size() < sizeof(Header)) return std::nullopt;
    Header header;
    // Copied out rather than cast, since the string's buffer holds plain characters and promises
    // no alignment for a Header.
    std::memcpy(&header, file->data(), sizeof header);
    std::string bytes = file->substr(sizeof header);
    // The length test catches a file cut short or grown, and the checksum, computed last, catches
    // changed bytes of the right length. Zero length needs its own test: the hash of no bytes is
    // simply kHashBasis, so an empty binary could pass the checksum.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key ||
        header.length != bytes.size() || header.length == 0 ||
        header.checksum != Hash(kHashBasis, bytes.data(), bytes.size()))
        return std::nullopt;
    format = header.format;
    return bytes;
}

} // namespace program_cache_cpp
} // namespace

void SetProgramCacheFolder(const std::string& folder) {
    program_cache_cpp::cacheFolder = folder;
}

uint64_t ProgramKey(const char* vertexSource, const char* fragmentSource) {
    uint64_t hash = program_cache_cpp::kHashBasis;
    hash = program_cache_cpp::HashText(hash, vertexSource);
    hash = program_cache_cpp::HashText(hash, fragmentSource);
    // The driver's identity is part of the key because a program binary is only good for the
    // driver that made it; after an update the key differs and ReadBinary turns the old file down.
    for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
        hash = program_cache_cpp::HashText(hash, reinterpret_cast<const char*>(glGetString(what)));
    return hash;
}

unsigned LoadCachedProgram(const std::string& name, uint64_t key) {
    if (program_cache_cpp::cacheFolder.empty() || !program_cache_cpp::DriverKeepsBinaries()) return 0;
    uint32_t format = 0;
    std::optional<std::string> bytes = program_cache_cpp::ReadBinary(name, key, format);
    if (!bytes) return 0;
    unsigned program = glCreateProgram();
    // The driver may still refuse a binary whose key and checksum match, so only the link status
    // decides whether the program can be used.
    glProgramBinary(program, format, bytes->data(), GLsizei(bytes->size()));
    int linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    // A format the driver no longer takes raises an error of its own; it is answered here.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgram(program);
    return 0;
}

void SaveCachedProgram(const std::string& name, uint64_t key, unsigned program) {
    if (program_cache_cpp::cacheFolder.empty() || !program_cache_cpp::DriverKeepsBinaries()) return;
    int linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return;
    int length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || size_t(length) > program_cache_cpp::kMaxProgramBytes) return;
    std::string bytes(size_t(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced. With 5000 announced and 4800 written,
    // the 200 spare zeros must go before the length and checksum are taken.
    bytes.resize(size_t(written));
    program_cache_cpp::Header header;
    std::memcpy(header.magic, program_cache_cpp::kMagic, sizeof program_cache_cpp::kMagic);
    header.key = key;
    header.format = format;
    header.length = uint32_t(bytes.size());
    header.checksum = program_cache_cpp::Hash(program_cache_cpp::kHashBasis, bytes.data(), bytes.size());
    // Reached only once there is a binary to keep, so the folder is not made for nothing.
    if (!CreateDir(program_cache_cpp::cacheFolder, true)) return;
    SaveTextAtomic(program_cache_cpp::PathOf(name),
                   std::string(reinterpret_cast<const char*>(&header), sizeof header) + bytes);
}

} // namespace platform
