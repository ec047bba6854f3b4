// The harness's own X connections let a window gone pass as "nothing" (a window another program
// destroyed between two questions) and fail the test on every other error: a request of the
// harness's own that the X server refuses is a fault of the check, which would otherwise pass for
// the wrong reason.
#include "desktop_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace desktop {
namespace harness_x_errors_test_cpp {

// An id no client holds: a window just destroyed meets the same errors.
constexpr Window GONE = 0x1ffffffe;

struct TRequestCase {
    const char* what;
    std::function<void(Display* d, Display* other)> request;
    const char* error; // the error's name, which the failure must show; nullptr where none may come
};

const TRequestCase REQUESTS[] = {
    {"a property asked by an atom that is none",
     [](Display* d, Display*) {
         Atom type = 0;
         int format = 0;
         unsigned long count = 0, after = 0;
         unsigned char* data = nullptr;
         XGetWindowProperty(d, DefaultRootWindow(d), Atom(0x7ffffff0), 0, 1, False, AnyPropertyType, &type,
                            &format, &count, &after, &data);
         if (data) XFree(data);
     },
     "BadAtom"},
    {"an image of the root asked beyond the screen",
     [](Display* d, Display*) {
         XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(DisplayWidth(d, 0) + 1), 1,
                                   AllPlanes, ZPixmap);
         if (image) XDestroyImage(image);
     },
     "BadMatch"},
    {"the root's button presses, which another connection selected first",
     [](Display* d, Display* other) {
         XSelectInput(other, DefaultRootWindow(other), ButtonPressMask);
         XSync(other, False);
         XSelectInput(d, DefaultRootWindow(d), ButtonPressMask);
         XSync(d, False);
     },
     "BadAccess"},
    {"the attributes of a window gone",
     [](Display* d, Display*) {
         XWindowAttributes attributes;
         XGetWindowAttributes(d, GONE, &attributes);
     },
     nullptr},
    {"the geometry of a drawable gone",
     [](Display* d, Display*) {
         Window root = 0;
         int x = 0, y = 0;
         unsigned int w = 0, h = 0, border = 0, depth = 0;
         XGetGeometry(d, GONE, &root, &x, &y, &w, &h, &border, &depth);
     },
     nullptr},
};

TEST(DesktopHarness, AnXErrorOtherThanAWindowGoneFailsTheTest) {
    const std::string missing = TDesktopRun::Missing({"Xvfb"});
    ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";
    TDesktopRun run;
    ASSERT_TRUE(run.StartXvfb(false));
    for (const TRequestCase& c : REQUESTS) {
        SCOPED_TRACE(c.what);
        // A connection of each case's own, so that no selection stays behind for the next.
        TXDisplay x(run.xvfbDisplay), other(run.xvfbDisplay);
        ASSERT_TRUE(x.Open() && other.Open());
        Display* d = static_cast<Display*>(x.Connection());
        Display* second = static_cast<Display*>(other.Connection());
        if (c.error) {
            EXPECT_NONFATAL_FAILURE(
                {
                    c.request(d, second);
                    XSync(d, False);
                },
                c.error);
        } else {
            c.request(d, second);
            XSync(d, False);
        }
        // The connection still answers.
        EXPECT_TRUE(x.Screenshot() != nullptr);
    }
}

// What the runs ask the X server about a window that is gone (destroyed by its program, a window
// manager's frame taken along as the manager quits) answers "nothing", and the test program goes
// on, where Xlib's default handler would end it on the BadWindow.
TEST(DesktopHarness, AQuestionAboutAWindowGoneAnswersNothing) {
    const std::string missing = TDesktopRun::Missing({"Xvfb"});
    ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";
    TDesktopRun run;
    ASSERT_TRUE(run.StartXvfb(false));
    TXDisplay& x = *run.screen;
    EXPECT_EQ(x.Geometry(GONE).w, 0);
    EXPECT_FALSE(x.Iconic(GONE));
    EXPECT_FALSE(x.HasState(GONE, "_NET_WM_STATE_FULLSCREEN"));
    x.RequestFullScreen(GONE, true);
    // The connection still answers.
    EXPECT_EQ(x.WindowOfProcess(run.XvfbPid()), 0UL);
    EXPECT_TRUE(x.Screenshot() != nullptr);
}

} // namespace harness_x_errors_test_cpp
} // namespace desktop
