// Process-wide services: title, paths, clock (real or fake), dates, messages and ending.
#include "platform/system/system.h"

#include "platform/system/message_box.h"
#include "platform/system/seams.h"
#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {
namespace system_cpp {

// State shared by the process-wide calls below. The title heads message boxes, the two handlers
// stand in for the default box and exit when they are set, and the clock further down is the one
// behind MilliSecs, Delay and the test controls. None of it is locked.
std::string appTitle = "Sleetwhistle";
std::function<void(const std::string&, bool)> notifyHandler;
std::function<void(int)> endHandler;

// -1: not yet read from the environment.
int headless = -1;

// Real time is measured from start and fake time is counted in fakeNow. Switching between them
// changes only the fake fields, so start stays fixed and real time keeps running underneath.
struct Clock {
    bool fake = false;
    int msPerFlip = 0;
    long long fakeNow = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool configured = false;
};

// The clock is built on the first call, which also fixes the zero point of real time. The
// environment's step is applied only that once, so a later UseRealClock is not undone by the next
// call.
Clock& TheClock() {
    static Clock clock;
    if (!clock.configured) {
        clock.configured = true;
        if (std::optional<int> step = Seams().clockMs) {
            clock.fake = true;
            clock.msPerFlip = *step;
        }
    }
    return clock;
}

const std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace system_cpp
} // namespace

void SetAppTitle(const std::string& title) {
    system_cpp::appTitle = title;
}
const std::string& AppTitle() {
    return system_cpp::appTitle;
}

std::string AppFile() {
    std::string buf(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    // readlink returns a length and adds no terminator, so the buffer is cut to n below. A failure
    // gives an empty path.
    if (n <= 0) return "";
    buf.resize(n);
    return buf;
}

void RuntimeError(const std::string& message) {
    throw TRuntimeError(message);
}

void End(int status) {
    if (system_cpp::endHandler) {
        system_cpp::endHandler(status);
        // A handler must not return; make sure the process still ends.
    }
    // _Exit runs no destructors or exit handlers and need not flush stdio, so buffered output
    // would be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

std::string SystemErrorText(int error) {
    char buffer[256];
    // The GNU call may return a fixed string and leave buffer untouched, so only the returned
    // pointer is used.
    std::string text = strerror_r(error, buffer, sizeof buffer); // GNU's: returns the text
    if (!text.empty()) text[0] = char(std::tolower((unsigned char)text[0]));
    return text;
}

void TraceMilestone(const std::string& name) {
    const std::string& path = Seams().trace;
    if (path.empty()) return;
    // Wall time, so milestones keep real times even while the fake clock runs.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // Opened and closed for each milestone, so lines already written survive an abrupt end. A file
    // that cannot be opened drops the line silently.
    if (FILE* file = std::fopen(path.c_str(), "a")) {
        std::fprintf(file, "%lld %s\n", micros, name.c_str());
        std::fclose(file);
    }
}

bool Headless() {
    // The seam is read only while the value is still -1; an earlier SetHeadless therefore
    // overrides the environment.
    if (system_cpp::headless < 0) system_cpp::headless = Seams().headless ? 1 : 0;
    return system_cpp::headless == 1;
}

void SetHeadless(bool on) {
    system_cpp::headless = on ? 1 : 0;
}

void SetNotifyHandler(std::function<void(const std::string&, bool)> handler) {
    system_cpp::notifyHandler = std::move(handler);
}
void SetEndHandler(std::function<void(int)> handler) {
    system_cpp::endHandler = std::move(handler);
}

namespace {
namespace system_cpp {

// Tries the handler first, then the headless line, then the real box. Only the box uses
// endOnSignals; the other two paths return without it.
void Show(const std::string& text, bool serious, std::optional<int> endOnSignals) {
    if (notifyHandler) {
        notifyHandler(text, serious);
        return;
    }
    if (Headless()) {
        std::cerr << "NOTIFY: " << text << std::endl;
        return;
    }
    if (!ShowMessageBox(serious, appTitle, text, endOnSignals)) {
        // No display to show it on: the text still reaches the user through the terminal.
        std::cerr << appTitle << ": " << text << std::endl;
    }
}

} // namespace system_cpp
} // namespace

void Notify(const std::string& text, bool serious) {
    system_cpp::Show(text, serious, std::nullopt);
}

void NotifyFatal(const std::string& text) {
    system_cpp::Show(text, false, FATAL_STATUS);
}

void Print(const std::string& text) {
    std::cout << text << std::endl;
}

void DebugStop() {}

long long GCMemAlloced() {
    // The second field of statm is the resident size in pages: 1000 pages of 4096 bytes give
    // 4096000. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void ReleaseFreeMemory() {
    malloc_trim(0);
}

int MilliSecs() {
    system_cpp::Clock& c = system_cpp::TheClock();
    if (c.fake) return int(c.fakeNow);
    auto elapsed = std::chrono::steady_clock::now() - c.start;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Delay(int ms) {
    if (ms <= 0) return;
    system_cpp::Clock& c = system_cpp::TheClock();
    // Fake time moves on at once without sleeping, so scripted waits cost no real time.
    if (c.fake) {
        c.fakeNow += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void UseFakeClock(int msPerFlip) {
    system_cpp::Clock& c = system_cpp::TheClock();
    // Starts from the current real reading, so time does not jump back when the fake clock takes
    // over. If it is already fake, its time is kept and only the step changes.
    if (!c.fake) c.fakeNow = MilliSecs();
    c.fake = true;
    c.msPerFlip = std::max(0, msPerFlip);
}

void UseRealClock() {
    system_cpp::TheClock().fake = false;
}
bool FakeClockActive() {
    return system_cpp::TheClock().fake;
}

void AdvanceClock(int ms) {
    system_cpp::Clock& c = system_cpp::TheClock();
    // Ignored on the real clock, and for steps of zero or less, so this call cannot turn time
    // back.
    if (c.fake && ms > 0) c.fakeNow += ms;
}

void ClockFlipped() {
    system_cpp::Clock& c = system_cpp::TheClock();
    if (c.fake) c.fakeNow += c.msPerFlip;
}

ScopedFakeClock::ScopedFakeClock(int msPerFlip) {
    // Fetching the clock first applies any step from the environment, so the state saved here
    // includes it. Nested scopes unwind in reverse order, each restoring what it found.
    system_cpp::Clock& c = system_cpp::TheClock();
    wasFake = c.fake;
    wasStep = c.msPerFlip;
    wasNow = c.fakeNow;
    c.fake = true;
    c.msPerFlip = std::max(0, msPerFlip);
    c.fakeNow = 0;
}

ScopedFakeClock::~ScopedFakeClock() {
    system_cpp::Clock& c = system_cpp::TheClock();
    c.fake = wasFake;
    c.msPerFlip = wasStep;
    c.fakeNow = wasNow;
}

void CurrentDateTime(std::string& date, std::string& time) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    // tm_mon counts from 0 and tm_year from 1900: month 11 and year 126 print as Dec 2026.
    std::snprintf(buf, sizeof buf, "%02d %s %04d", local.tm_mday, system_cpp::kMonths[local.tm_mon % 12],
                  local.tm_year + 1900);
    date = buf;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    time = buf;
}

// Takes its own snapshot. A caller that needs a matching date and time should use CurrentDateTime,
// since midnight can pass between two separate calls.
std::string CurrentDate() {
    std::string d, t;
    CurrentDateTime(d, t);
    return d;
}

std::string CurrentTime() {
    std::string d, t;
    CurrentDateTime(d, t);
    return t;
}

} // namespace platform
