// Another program's keyboard grab and the windows that cover the game's, as the watch reads them
// from the X server on a display of its own: a grab held before the watch began, one first told by
// a focus moved under it, a focus moved under a grab, the covers a locker and a window manager
// leave, and a display that cannot be opened.
#include "platform/window/lock_watch.h"

// Xlib's macros (None, Bool, Status) would break gtest's headers: gtest comes first.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

using namespace platform;

namespace {

// Waits five seconds at most for the condition: the server is a busy machine's process.
bool Within(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class LockWatchX : public ::testing::Test {
protected:
    void SetUp() override {
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr) << "no X display";
        other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        root = DefaultRootWindow(x);
        game = Shown(x, 100, 100, 300, 200);
        XSetInputFocus(x, game, RevertToPointerRoot, CurrentTime);
        XSync(x, False);
    }
    void TearDown() override {
        watch.Stop();
        if (other) XCloseDisplay(other);
        if (x) XCloseDisplay(x);
    }
    // A window of another program mapped at once (no window manager runs here).
    Window Shown(Display* on, int left, int top, int w, int h, Window parent = 0) {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        const Window w_ =
            XCreateWindow(on, parent ? parent : DefaultRootWindow(on), left, top, unsigned(w), unsigned(h), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &a);
        XMapRaised(on, w_);
        XSync(on, False);
        return w_;
    }
    void Grab() {
        ASSERT_EQ(
            XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
        XSync(other, False);
    }
    void Ungrab() {
        XUngrabKeyboard(other, CurrentTime);
        XSync(other, False);
    }
    void Watch() {
        if (const std::optional<TGrab> begun = watch.Watch(DisplayString(x), game))
            feed = TLockFeed(*begun, TLockWatch::TClock::now());
    }
    int W() const { return DisplayWidth(x, DefaultScreen(x)); }
    int H() const { return DisplayHeight(x, DefaultScreen(x)); }
    // The grab as the game's feed folds it from what the watch read.
    bool Grabbed() {
        signs = feed.Look(watch.Read(TLockWatch::TClock::now()), [] { return false; });
        return signs.grabbed;
    }
    // As the last look told it.
    bool GrabBeganUnseen() const { return signs.grabBeganUnseen; }
    bool Covered() {
        Watch();
        return watch.Covered();
    }

    Display* x = nullptr;
    Display* other = nullptr;
    Window root = 0, game = 0;
    TLockWatch watch;
    TLockFeed feed;
    TLockSigns signs;
};

TEST_F(LockWatchX, SeesAGrabHeldBeforeItBeganUntilItsUngrab) {
    Watch();
    EXPECT_FALSE(Grabbed()) << "no grab yet";
    watch.Stop();
    Grab();
    Watch();
    EXPECT_TRUE(Grabbed()) << "a grab held as the watch began";
    EXPECT_TRUE(GrabBeganUnseen());
    Ungrab();
    EXPECT_TRUE(Within([&] { return !Grabbed(); })) << "the ungrab was not seen";
    EXPECT_FALSE(GrabBeganUnseen());
    Grab();
    ASSERT_TRUE(Within([&] { return Grabbed(); }));
    EXPECT_FALSE(GrabBeganUnseen()) << "a grab taken while the watch ran";
    Ungrab();
}

TEST_F(LockWatchX, AFocusMovedUnderAGrabLeavesItHeld) {
    Watch();
    Grab();
    ASSERT_TRUE(Within([&] { return Grabbed(); }));
    // Another program's window takes the focus and closes, the focus back on the game's.
    const Window chat = Shown(other, 0, 0, 50, 50);
    XSetInputFocus(other, chat, RevertToPointerRoot, CurrentTime);
    XSync(other, False);
    EXPECT_TRUE(Grabbed());
    XDestroyWindow(other, chat);
    XSetInputFocus(other, game, RevertToPointerRoot, CurrentTime);
    XSync(other, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Grabbed()) << "a focus moved under the grab ended it";
    Ungrab();
    EXPECT_TRUE(Within([&] { return !Grabbed(); }));
}

// A lock taken while another program's window had the focus: the watch hears of it only when the
// focus comes to the game's window under it.
TEST_F(LockWatchX, AGrabFirstToldByTheFocusGivenUnderItBeganUnseen) {
    const Window chat = Shown(other, 0, 0, 50, 50);
    XSetInputFocus(other, chat, RevertToPointerRoot, CurrentTime);
    XSync(other, False);
    Watch();
    EXPECT_FALSE(Grabbed());
    Grab();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(Grabbed()) << "the grab's events went to the other window";
    XDestroyWindow(other, chat);
    XSetInputFocus(other, game, RevertToPointerRoot, CurrentTime);
    XSync(other, False);
    EXPECT_TRUE(Grabbed()) << "the focus given to the game under the grab: read as soon as it is sent";
    EXPECT_TRUE(GrabBeganUnseen());
    Ungrab();
    EXPECT_TRUE(Within([&] { return !Grabbed(); }));
    EXPECT_FALSE(GrabBeganUnseen());
}

TEST_F(LockWatchX, IsCoveredOnlyWhereOtherWindowsAboveHideAllOfIt) {
    EXPECT_FALSE(Covered()) << "nothing over the window";
    const Window half = Shown(other, 0, 0, 250, 400);
    EXPECT_FALSE(Covered()) << "a window over half of it (a menu, a switcher)";
    const Window otherHalf = Shown(other, 250, 0, 300, 400);
    EXPECT_TRUE(Covered()) << "two windows over a half each (a locker's per monitor)";
    XDestroyWindow(other, half);
    XDestroyWindow(other, otherHalf);
    XSync(other, False);
    const Window cover = Shown(other, 0, 0, 640, 480);
    EXPECT_TRUE(Covered()) << "a locker's window over the screen";
    XUnmapWindow(other, cover);
    XSync(other, False);
    EXPECT_FALSE(Covered()) << "a cover unmapped";
    XMapWindow(other, cover);
    XLowerWindow(other, cover);
    XSync(other, False);
    EXPECT_FALSE(Covered()) << "a cover below the game's window";
}

// What the player cannot see needs no cover: the part past the screen's edge, and a rim at it.
TEST_F(LockWatchX, IsCoveredOverWhatCanBeSeen) {
    XMoveWindow(x, game, W() - 100, 100);
    XSync(x, False);
    const Window cover = Shown(other, 0, 0, W(), H());
    EXPECT_TRUE(Covered()) << "a locker's window over the screen, the game's partly past its edge";
    XMoveResizeWindow(other, cover, 1, 1, unsigned(W() - 2), unsigned(H() - 2));
    XSync(other, False);
    EXPECT_TRUE(Covered()) << "a cover a pixel short of every edge";
    XMoveResizeWindow(other, cover, 0, 0, unsigned(W() - 40), unsigned(H()));
    XSync(other, False);
    EXPECT_FALSE(Covered()) << "a strip of the window in sight";
}

// The window manager's own windows (its outlines, its switcher) are no locker's; a client's window
// inside one of its frames is. A window covers by its input shape within its bounding shape.
TEST_F(LockWatchX, TheManagersOwnWindowsAndHollowOutlinesCoverNothing) {
    Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    const Window check = Shown(manager, 0, 0, 1, 1);
    const Atom supporting = XInternAtom(manager, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(manager, root, supporting, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    const Window outline = Shown(manager, 0, 0, W(), H());
    EXPECT_FALSE(Covered()) << "the manager's outline over the screen";
    Shown(other, 0, 0, W(), H(), outline);
    EXPECT_TRUE(Covered()) << "a client's window in the manager's frame";
    XDeleteProperty(manager, root, supporting);
    XCloseDisplay(manager);
    // A hollow frame: drawn as its outline only, taking the input of its whole.
    const Window hollow = Shown(other, 0, 0, W(), H());
    const unsigned short w = static_cast<unsigned short>(W()), h = static_cast<unsigned short>(H());
    XRectangle edges[] = {{0, 0, w, 8}, {0, short(h - 8), w, 8}, {0, 0, 8, h}, {short(w - 8), 0, 8, h}};
    XShapeCombineRectangles(other, hollow, ShapeBounding, 0, 0, edges, 4, ShapeSet, Unsorted);
    XSync(other, False);
    EXPECT_FALSE(Covered()) << "a hollow outline";
}

TEST_F(LockWatchX, AWindowThatLetsTheInputThroughCoversOnlyByWhatItHolds) {
    // A window the input passes through: over everything, its input shape empty.
    const Window passing = Shown(other, 0, 0, 640, 480);
    XShapeCombineRectangles(other, passing, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XSync(other, False);
    EXPECT_FALSE(Covered()) << "the window alone";
    Shown(other, 0, 0, 640, 480, passing);
    EXPECT_TRUE(Covered()) << "a locker's window within it";
}

// A server with its client slots all taken: said once for the log, and tried again at the next
// mode's window; its return is said as its failure was.
TEST_F(LockWatchX, SaysOnceWhenItCannotOpenTheDisplayAndTriesAgainAtTheNextMode) {
    const std::string words = "screen lockers not watched: cannot open a connection to the display :65000";
    watch.Watch(":65000", game);
    watch.Watch(":65000", game);
    EXPECT_FALSE(Grabbed());
    EXPECT_FALSE(watch.Covered());
    EXPECT_EQ(watch.TakeNotice(), words);
    EXPECT_EQ(watch.TakeNotice(), "") << "said twice";
    watch.TryAgain();
    watch.Watch(":65000", game);
    EXPECT_EQ(watch.TakeNotice(), words) << "not tried again";
    watch.TryAgain();
    watch.Watch(DisplayString(other), game);
    EXPECT_EQ(watch.TakeNotice(), std::string("screen lockers watched again: a connection to the display ") +
                                      DisplayString(other) + " opened")
        << "the watch's return said nothing";
    EXPECT_EQ(watch.TakeNotice(), "");
    EXPECT_FALSE(Grabbed());
}

} // namespace
