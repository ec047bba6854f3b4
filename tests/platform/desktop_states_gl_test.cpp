// Whether the game asks the desktop for full screen or makes the window the desktop's size itself:
// the window manager's announcement on the root window, as an X server shows it. Each case writes
// the root's properties itself, so this runs on a display of its own.
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/desktop_states.h"
#include "platform/window/sdl_desktop.h"

// Xlib's macros (None, Bool, Status) would break gtest's headers: gtest comes first.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// What a window manager leaves on the root: its check window (and whether that window names
// itself, or is already gone) and the states it lists as supported.
struct TAnnouncement {
    const char* what;
    bool checkWindow;
    bool checkNamesItself;
    bool checkGone;
    std::vector<std::string> supported;
    bool takesRequests;
};

class WindowManagerCheck : public ::testing::Test {
protected:
    void SetUp() override {
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr) << "no X display";
        ASSERT_NE(OpenGL2DDriver(), nullptr) << "no GL window";
    }
    void TearDown() override {
        if (!x) return;
        Clear();
        XCloseDisplay(x);
    }
    Atom Intern(const std::string& name) { return XInternAtom(x, name.c_str(), False); }
    void SetWindowProperty(Window on, Window value) {
        XChangeProperty(x, on, Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }
    void Announce(const TAnnouncement& a) {
        Clear();
        const Window root = DefaultRootWindow(x);
        if (a.checkWindow) {
            check = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
            SetWindowProperty(root, check);
            if (a.checkNamesItself) SetWindowProperty(check, check);
            if (a.checkGone) {
                XDestroyWindow(x, check);
                check = None;
            }
        }
        std::vector<Atom> atoms;
        for (const std::string& name : a.supported)
            atoms.push_back(Intern(name));
        if (!atoms.empty())
            XChangeProperty(x, root, Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
        XSync(x, False);
    }
    void Clear() {
        const Window root = DefaultRootWindow(x);
        XDeleteProperty(x, root, Intern("_NET_SUPPORTING_WM_CHECK"));
        XDeleteProperty(x, root, Intern("_NET_SUPPORTED"));
        if (check != None) XDestroyWindow(x, check);
        check = None;
        XSync(x, False);
    }

    Display* x = nullptr;
    Window check = None;
};

TEST_F(WindowManagerCheck, OnlyALiveManagerThatSupportsTheFullScreenStateIsAsked) {
    const std::vector<std::string> full = {"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"};
    const TAnnouncement cases[] = {
        {"a bare server", false, false, false, {}, false},
        {"a live manager with the full-screen state", true, true, false, full, true},
        {"a live manager without it", true, true, false, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE"}, false},
        {"a check window that does not name itself", true, false, false, full, false},
        {"a manager that quit and left its properties", true, true, true, full, false},
    };
    for (const TAnnouncement& c : cases) {
        Announce(c);
        EXPECT_EQ(DesktopTakesFullScreenRequests(GameWindow()), c.takesRequests) << c.what;
    }
    EXPECT_TRUE(SystemPointerMovable()) << "X11 lets a program move the pointer";
}

// Where nobody acts on a request, full screen is still the whole desktop, from its corner: as the
// X server has the window, not as SDL believes it to be.
TEST_F(WindowManagerCheck, OnABareServerFullScreenIsTheDesktopsSizeFromItsCorner) {
    ASSERT_TRUE(Graphics(800, 600, 32, 60));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(GameWindow(), &info));
    const Window window = info.info.x11.window;
    int dw = 0, dh = 0;
    DesktopSize(dw, dh);
    XWindowAttributes at{};
    int wx = -1, wy = -1;
    for (int tries = 0; tries < 100; ++tries) { // the server takes the requests in its own time
        PollSystem();
        Flip(0);
        Window child;
        XGetWindowAttributes(x, window, &at);
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &wx, &wy, &child);
        if (at.map_state == IsViewable && at.width == dw && at.height == dh && wx == 0 && wy == 0) break;
        SDL_Delay(20);
    }
    EXPECT_EQ(at.map_state, IsViewable);
    EXPECT_EQ(wx, 0);
    EXPECT_EQ(wy, 0);
    EXPECT_EQ(at.width, dw);
    EXPECT_EQ(at.height, dh);
    EXPECT_EQ(SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_FULLSCREEN, 0u)
        << "no request that nobody answers";
    EndGraphics();
}

} // namespace
