// On an X server without the optional extensions the game reads (X's screen saver, RandR; Xvfb
// cannot go without XInput 2 or SHAPE), as XWayland has no saver extension: each is asked for once
// a connection, its absence said once, and nothing is written to the standard error look after look.
// The program runs on a display of its own started without them (tests/platform/CMakeLists.txt).
#include "platform/window/lock_watch.h"

// Xlib's macros (None, Bool, Status) would break gtest's headers: gtest comes first.
#include <gtest/gtest.h>

#include "platform/window/x_monitors.h"

#include <X11/Xlib.h>

#include <map>
#include <string>

using namespace platform;

namespace {
namespace x_extensions_missing_gl_test_cpp {

bool ServerHas(Display* x, const char* extension) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(x, extension, &opcode, &event, &error);
}

// A window of another program's, mapped at once (no window manager runs here).
Window Shown(Display* x, int left, int top, int w, int h) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const Window shown = XCreateWindow(x, DefaultRootWindow(x), left, top, unsigned(w), unsigned(h), 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(x, shown);
    XSync(x, False);
    return shown;
}

// A minute of looks, four a second as the game makes them, with another program's keyboard grab
// held over the second half (the cover and the monitors are read only under a grab), and a new
// mode's window half-way: nothing written to the standard error, and each notice said once.
TEST(XExtensionsMissing, AMinuteOfLooksWritesNothingAndSaysEachMissingPieceOnce) {
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr) << "no X display";
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(ServerHas(x, "MIT-SCREEN-SAVER")) << "the display must have no saver extension";
    ASSERT_FALSE(ServerHas(x, "RANDR")) << "the display must have no RandR";
    const Window first = Shown(x, 100, 100, 300, 200), second = Shown(x, 150, 150, 300, 200);
    XSetInputFocus(x, first, RevertToPointerRoot, CurrentTime);
    XSync(x, False);

    std::map<std::string, int> told;
    bool saverOn = false, covered = false;
    int monitors = 0;
    TLockWatch watch;
    ::testing::internal::CaptureStderr();
    auto now = TLockWatch::TClock::now();
    watch.Watch(DisplayString(x), first);
    for (int look = 0; look < 240; ++look, now += std::chrono::milliseconds(250)) {
        if (look == 120) {
            watch.Stop(); // the window of a new mode: a new connection
            watch.Watch(DisplayString(x), second);
            XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime);
            XSync(other, False);
        }
        saverOn = saverOn || watch.Read(now).saverOn;
        covered = covered || watch.Covered();
        monitors += int(XMonitors(x).size());
        for (std::string notice; !(notice = watch.TakeNotice()).empty();)
            ++told[notice];
    }
    std::fflush(stderr);
    const std::string written = ::testing::internal::GetCapturedStderr();
    watch.Stop();
    XCloseDisplay(other);
    XCloseDisplay(x);

    EXPECT_EQ(written, "") << "written to the standard error over a minute of looks";
    EXPECT_FALSE(saverOn);
    EXPECT_FALSE(covered);
    EXPECT_EQ(monitors, 0) << "monitors listed without RandR";
    int saverNotices = 0;
    for (const auto& [words, count] : told) {
        EXPECT_EQ(count, 1) << "said " << count << " times: " << words;
        if (words.find("screen saver cannot be read") != std::string::npos) ++saverNotices;
    }
    EXPECT_EQ(saverNotices, 1) << "the missing saver extension is said once";
}

} // namespace x_extensions_missing_gl_test_cpp
} // namespace
