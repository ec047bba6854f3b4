// Reading and checking the test seams that take a value.
#include "platform/system/seams.h"

#include "platform/system/system.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
namespace seams_cpp {

[[noreturn]] void Refuse(const char* name, const std::string& value, const std::string& why) {
    std::cerr << name << "='" << value << "' refused: " << why << std::endl;
    End(2);
}

// A whole number from lo to hi, written out in full ("16", "-3"; not "16ms", " 16" or "1e3").
std::optional<int> Number(const char* name, int lo, int hi, const std::string& wanted) {
    const char* env = std::getenv(name);
    if (!env || !*env) return std::nullopt;
    const std::string text = env;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        Refuse(name, text, "expected " + wanted);
    return int(value);
}

// A switch: "0" or "1", nothing else ("yes", "true" or " 1" could as well mean either).
std::optional<bool> Switch(const char* name) {
    const char* env = std::getenv(name);
    if (!env || !*env) return std::nullopt;
    const std::string text = env;
    if (text != "0" && text != "1") Refuse(name, text, "expected 0 or 1");
    return text == "1";
}

// The events of a script file (a pipe too; not a folder), read whole and checked here, once: a bad
// line found only at the first event poll would come after start-up made its files.
std::optional<std::vector<TScriptedEvent>> Script(const char* name) {
    const char* env = std::getenv(name);
    if (!env || !*env) return std::nullopt;
    const std::string path = env;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || access(path.c_str(), R_OK) != 0)
        Refuse(name, path, "cannot read it");
    if (S_ISDIR(info.st_mode)) Refuse(name, path, "a folder, not a file");
    std::vector<TScriptedEvent> events;
    std::string why;
    if (!ReadInputScript(path, events, &why)) Refuse(name, path, why);
    return events;
}

const char* const FRAMES_WANTED = "expected DIR:N1,N2,... with each N a whole number of flips from 1 up";

// The folder holding the path ("." for a name alone).
std::string Above(const std::string& path) {
    const size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return "/";
    const size_t slash = path.rfind('/', end);
    if (slash == std::string::npos) return ".";
    const size_t last = path.find_last_not_of('/', slash);
    return last == std::string::npos ? "/" : path.substr(0, last + 1);
}

// Why frames cannot be written into the folder, or "" when they can: it is a folder the run may
// write into, or the nearest folder above it that is there is one.
std::string FolderUnusable(const std::string& dir) {
    struct stat info {};
    if (stat(dir.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return dir + " is not a folder";
        return access(dir.c_str(), W_OK | X_OK) == 0 ? "" : "cannot write into " + dir;
    }
    std::string above = dir;
    do {
        if (errno != ENOENT) return "cannot make " + dir; // a file on the way, or a locked folder
        above = Above(above);
    } while (stat(above.c_str(), &info) != 0);
    if (!S_ISDIR(info.st_mode) || access(above.c_str(), W_OK | X_OK) != 0) return "cannot make " + dir;
    return "";
}

// The frames to keep, checked at start: kept frames found missing only at the first flip that
// keeps one would leave a run that tests nothing.
std::optional<TFrameCapture> Frames(const char* name) {
    const char* env = std::getenv(name);
    if (!env || !*env) return std::nullopt;
    std::string why;
    std::optional<TFrameCapture> capture = ReadFrameCapture(env, why);
    if (!capture) Refuse(name, env, why);
    return capture;
}

// A file lines are appended to (the damage, the trace), checked at start: lines that cannot be
// written are lost at every flip, and the run would check nothing. It is made at the first line.
std::string AppendFile(const char* name) {
    const char* env = std::getenv(name);
    if (!env || !*env) return "";
    const std::string path = env;
    struct stat info {};
    const bool there = stat(path.c_str(), &info) == 0;
    const bool missing = !there && errno == ENOENT; // not a file on the way
    if (path.back() == '/' || (there && S_ISDIR(info.st_mode))) Refuse(name, path, "a folder, not a file");
    if (there) {
        if (access(path.c_str(), W_OK) != 0) Refuse(name, path, "cannot append to it");
        return path;
    }
    const std::string above = Above(path);
    if (!missing || stat(above.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        Refuse(name, path, "no folder " + above + " to make it in");
    if (access(above.c_str(), W_OK | X_OK) != 0) Refuse(name, path, "cannot make it in " + above);
    return path;
}

// "ENOSPC" or "ENOSPC@20000": a disk that refuses every write from that moment on.
std::optional<TWriteFault> WriteFault(const char* name) {
    const char* env = std::getenv(name);
    if (!env || !*env) return std::nullopt;
    static const std::pair<const char*, int> kErrors[] = {
        {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EIO", EIO},    {"EFBIG", EFBIG},
        {"EROFS", EROFS},   {"EACCES", EACCES}, {"EPERM", EPERM}};
    const std::string text = env;
    const size_t at = text.find('@');
    const std::string error = text.substr(0, at);
    const char* wanted = "expected ENOSPC, EDQUOT, EIO, EFBIG, EROFS, EACCES or EPERM, then @MS "
                         "with MS a whole number of milliseconds from 0 up, or nothing";
    TWriteFault fault;
    auto known = std::find_if(std::begin(kErrors), std::end(kErrors),
                              [&](const auto& entry) { return error == entry.first; });
    if (known == std::end(kErrors)) Refuse(name, text, wanted);
    fault.error = known->second;
    if (at != std::string::npos) {
        const char* first = text.data() + at + 1;
        const char* last = text.data() + text.size();
        auto [end, failed] = std::from_chars(first, last, fault.fromMs);
        if (first == last || failed != std::errc() || end != last || fault.fromMs < 0)
            Refuse(name, text, wanted);
    }
    return fault;
}

TSeams ReadSeams() {
    TSeams s;
    s.clockMs = Number("SLEETWHISTLE_CLOCK", 1, 1000, "a whole number of milliseconds from 1 to 1000");
    s.seed = Number("SLEETWHISTLE_SEED", INT_MIN, INT_MAX, "a whole number from -2147483648 to 2147483647");
    s.autoplayMs = Number("SLEETWHISTLE_AUTOPLAY", 1, INT_MAX, "a whole number of milliseconds from 1 up");
    s.autoplayLevels =
        Number("SLEETWHISTLE_AUTOPLAY_LEVELS", 1, INT_MAX, "a whole number of levels from 1 up");
    s.autoplaySameLevel = Switch("SLEETWHISTLE_AUTOPLAY_SAME_LEVEL").value_or(false);
    s.audioDelayMs =
        Number("SLEETWHISTLE_AUDIO_DELAY", 0, 1000, "a whole number of milliseconds from 0 to 1000");
    s.inputScript = Script("SLEETWHISTLE_INPUT");
    s.frames = Frames("SLEETWHISTLE_FRAMES");
    s.windowFrames = Frames("SLEETWHISTLE_WINDOW_FRAMES");
    s.framePngLevel = Number("SLEETWHISTLE_FRAME_PNG_LEVEL", 0, 9, "a whole number from 0 to 9");
    s.damageLog = AppendFile("SLEETWHISTLE_DAMAGE");
    s.swapChain = Number("SLEETWHISTLE_SWAP_CHAIN", 1, 8, "a whole number of back buffers from 1 to 8");
    s.idleLockSeconds = Number("SLEETWHISTLE_IDLE_LOCK", 1, 60, "a whole number of seconds from 1 to 60");
    s.headless = Switch("SLEETWHISTLE_HEADLESS").value_or(false);
    s.trace = AppendFile("SLEETWHISTLE_TRACE");
    s.drawOnRead = Switch("SLEETWHISTLE_DRAW_ON_READ").value_or(false);
    s.offscreenFrame = Switch("SLEETWHISTLE_OFFSCREEN_FRAME");
    s.wholeFrames = Switch("SLEETWHISTLE_WHOLE_FRAMES").value_or(false);
    s.writeFault = WriteFault("SLEETWHISTLE_WRITE_FAULT");
    return s;
}

} // namespace seams_cpp
} // namespace

const TSeams& Seams() {
    static const TSeams seams = seams_cpp::ReadSeams();
    return seams;
}

std::optional<TFrameCapture> ReadFrameCapture(const std::string& text, std::string& why) {
    // The last colon: a folder's name may hold one.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        why = seams_cpp::FRAMES_WANTED;
        return std::nullopt;
    }
    TFrameCapture capture;
    capture.dir = text.substr(0, colon);
    // Each flip written out in full, as the numbers of the other seams; none at all for "DIR:". A
    // comma may end the list, as lists written a flip at a time leave one.
    std::string list = text.substr(colon + 1);
    if (list.size() > 1 && list.back() == ',') list.pop_back();
    for (size_t at = 0; !list.empty();) {
        const size_t end = std::min(list.find(',', at), list.size());
        long flip = 0;
        auto [stop, error] = std::from_chars(list.data() + at, list.data() + end, flip);
        if (error != std::errc() || stop != list.data() + end || flip < 1 || flip > INT_MAX) {
            why = seams_cpp::FRAMES_WANTED;
            return std::nullopt;
        }
        capture.flips.insert(flip);
        if (end == list.size()) break;
        at = end + 1;
    }
    why = seams_cpp::FolderUnusable(capture.dir);
    if (!why.empty()) return std::nullopt;
    return capture;
}

bool MakeFolder(const std::string& dir) {
    struct stat info {};
    if (stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const std::string above = seams_cpp::Above(dir);
    return above != dir && MakeFolder(above) && (mkdir(dir.c_str(), 0775) == 0 || errno == EEXIST);
}

} // namespace platform
