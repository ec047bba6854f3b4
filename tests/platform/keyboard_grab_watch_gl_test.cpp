// Another program's keyboard grab and the windows that cover the game's, as the watch reads them
// from the X server: the focus events' reading as a table, and on a display of its own, a grab held
// before the watch began, a focus moved under a grab, the covers a locker and a window manager
// leave, and a display that cannot be opened.
#include "platform/window/keyboard_grab_watch.h"

// Xlib's macros (None, Bool, Status) would break gtest's headers: gtest comes first.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace platform;

namespace {

// Reads another program's keyboard grab and the windows over the game's in two layers: a table of
// single focus events run straight through GrabHeldAfter, and tests against a real X server. In
// those, connection x owns the game's window and connection other plays the foreign program.
// Requests on separate connections have no order between them, so the helpers that change the
// server end with XSync before anything is read. Grabs are read from focus events, covers from the
// windows as they stand when asked.
struct TFocusCase {
    const char* what;
    TFocusNote event;
    bool before, after;
};

// The root's events count just with the details X uses for a focus on no particular window,
// NotifyPointerRoot and NotifyDetailNone. So FocusOut, NotifyGrab, NotifyNonlinear turns false to
// true on the window but leaves false on the root.
TEST(KeyboardGrabWatch, ReadsAGrabFromTheFocusEventsItSends) {
    constexpr bool ROOT = true, WINDOW = false;
    const TFocusCase cases[] = {
        {"a locker's grab takes the focus from the window",
         {FocusOut, NotifyGrab, NotifyNonlinear, WINDOW},
         false,
         true},
        {"its ungrab gives it back", {FocusIn, NotifyUngrab, NotifyNonlinear, WINDOW}, true, false},
        {"a window opened under the grab takes the focus",
         {FocusOut, NotifyWhileGrabbed, NotifyNonlinear, WINDOW},
         true,
         true},
        {"the focus given back under the grab",
         {FocusIn, NotifyWhileGrabbed, NotifyNonlinear, WINDOW},
         true,
         true},
        {"the focus given to a child under the grab",
         {FocusIn, NotifyWhileGrabbed, NotifyAncestor, WINDOW},
         true,
         true},
        {"the focus really moves away", {FocusOut, NotifyNormal, NotifyNonlinear, WINDOW}, true, false},
        {"the focus really comes back", {FocusIn, NotifyNormal, NotifyNonlinear, WINDOW}, true, false},
        {"the grab's other end, on the grab's own window",
         {FocusOut, NotifyUngrab, NotifyNonlinear, WINDOW},
         true,
         true},
        {"the focus within the window's own children",
         {FocusOut, NotifyGrab, NotifyInferior, WINDOW},
         false,
         false},
        {"a bare server: a grab where the pointer had the focus",
         {FocusOut, NotifyGrab, NotifyPointerRoot, ROOT},
         false,
         true},
        {"a bare server: with no focus at all", {FocusOut, NotifyGrab, NotifyDetailNone, ROOT}, false, true},
        {"a bare server: the ungrab", {FocusIn, NotifyUngrab, NotifyPointerRoot, ROOT}, true, false},
        {"a bare server: a client sets the focus under the grab",
         {FocusIn, NotifyWhileGrabbed, NotifyPointerRoot, ROOT},
         true,
         true},
        {"a bare server: the focus set away under the grab",
         {FocusOut, NotifyWhileGrabbed, NotifyDetailNone, ROOT},
         true,
         true},
        {"a bare server: the focus really moves",
         {FocusIn, NotifyNormal, NotifyPointerRoot, ROOT},
         true,
         false},
        {"the root's word where a window has the focus",
         {FocusOut, NotifyGrab, NotifyNonlinear, ROOT},
         false,
         false},
        {"the root's word of a focus moved, a window's",
         {FocusIn, NotifyNormal, NotifyNonlinearVirtual, ROOT},
         true,
         true},
    };
    for (const TFocusCase& c : cases)
        EXPECT_EQ(GrabHeldAfter(c.event, c.before), c.after) << c.what;
}

// Waits five seconds at most for the condition: the server is a busy machine's process.
bool Within(const std::function<bool()>& condition) {
    // A true condition returns at once, so a quick server costs no wait. The condition may be
    // called hundreds of times and has to bear that.
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class KeyboardGrabWatchX : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test's body but still run TearDown, which is why
    // both pointers start null and are checked there.
    void SetUp() override {
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr) << "no X display";
        other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        root = DefaultRootWindow(x);
        game = Shown(x, 100, 100, 300, 200);
        // A grab sends FocusOut to the game only if the game has the focus. X refuses the focus to
        // a window not yet viewable, so Shown must come first.
        XSetInputFocus(x, game, RevertToPointerRoot, CurrentTime);
        XSync(x, False);
    }
    // The watch stops while the game's window still exists. Closing other then drops any grab or
    // window a failed test left behind, as the server frees them with the connection.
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
    // The grab is on the root, the parent of the game's window, so the focused game is told of it
    // by FocusOut with NotifyGrab. A failed ASSERT leaves this helper alone: the calling test goes
    // on.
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
    void Watch() { watch.Watch(DisplayString(x), game); }
    bool Covered() {
        Watch();
        return watch.Covered();
    }

    Display* x = nullptr;
    Display* other = nullptr;
    Window root = 0, game = 0;
    TKeyboardGrabWatch watch;
};

// A grab taken before the watch sends it no focus event, so the second Watch() has to find it in
// another way. HeldBeforeTheWatch marks that kind; the ungrab clears the mark, and a later grab
// seen as it is taken must not set it again.
TEST_F(KeyboardGrabWatchX, SeesAGrabHeldBeforeItBeganUntilItsUngrab) {
    Watch();
    EXPECT_FALSE(watch.ReadFocusEventsForGrab()) << "no grab yet";
    watch.Stop();
    Grab();
    Watch();
    EXPECT_TRUE(watch.ReadFocusEventsForGrab()) << "a grab held as the watch began";
    EXPECT_TRUE(watch.HeldBeforeTheWatch());
    Ungrab();
    EXPECT_TRUE(Within([&] { return !watch.ReadFocusEventsForGrab(); })) << "the ungrab was not seen";
    EXPECT_FALSE(watch.HeldBeforeTheWatch());
    Grab();
    // ASSERT, because the next check would pass without proving anything if the grab had not been
    // seen yet.
    ASSERT_TRUE(Within([&] { return watch.ReadFocusEventsForGrab(); }));
    EXPECT_FALSE(watch.HeldBeforeTheWatch()) << "a grab taken while the watch ran";
    Ungrab();
}

TEST_F(KeyboardGrabWatchX, AFocusMovedUnderAGrabLeavesItHeld) {
    Watch();
    Grab();
    ASSERT_TRUE(Within([&] { return watch.ReadFocusEventsForGrab(); }));
    // Another program's window takes the focus and closes, the focus back on the game's.
    const Window chat = Shown(other, 0, 0, 50, 50);
    XSetInputFocus(other, chat, RevertToPointerRoot, CurrentTime);
    XSync(other, False);
    EXPECT_TRUE(watch.ReadFocusEventsForGrab());
    XDestroyWindow(other, chat);
    // The closed window's focus falls to the pointer root, as its own XSetInputFocus asked, so the
    // game gets it back by this request. It arrives as FocusIn with NotifyWhileGrabbed, which must
    // not pass for an ungrab.
    XSetInputFocus(other, game, RevertToPointerRoot, CurrentTime);
    XSync(other, False);
    // Within would be content with its first look, before the events came. A state that must not
    // change needs the wait first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(watch.ReadFocusEventsForGrab()) << "a focus moved under the grab ended it";
    Ungrab();
    EXPECT_TRUE(Within([&] { return !watch.ReadFocusEventsForGrab(); }));
}

// The game spans 100 to 400 across and 100 to 300 down. The first half ends at 250 and leaves 150
// columns bare; the second runs from 250 to 550, so only the two together hide it all.
TEST_F(KeyboardGrabWatchX, IsCoveredOnlyWhereOtherWindowsAboveHideAllOfIt) {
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

TEST_F(KeyboardGrabWatchX, AWindowThatLetsTheInputThroughCoversOnlyByWhatItHolds) {
    // A compositor's overlay: over everything, its input shape empty.
    const Window overlay = Shown(other, 0, 0, 640, 480);
    // No rectangles with ShapeSet empties the input shape while the drawn shape stays whole, so a
    // judgement by size alone would call the game covered.
    XShapeCombineRectangles(other, overlay, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XSync(other, False);
    EXPECT_FALSE(Covered()) << "the overlay alone";
    Shown(other, 0, 0, 640, 480, overlay);
    EXPECT_TRUE(Covered()) << "a locker's window within the overlay";
}

// A server with its client slots all taken: said once for the log, and tried again at the next
// mode's window.
TEST_F(KeyboardGrabWatchX, SaysOnceWhenItCannotOpenTheDisplayAndTriesAgainAtTheNextMode) {
    const std::string words = "screen lockers not watched: cannot open a connection to the display :65000";
    watch.Watch(":65000", game);
    // A second failure before the notice is taken must not queue another: the first TakeNotice
    // gives the words, the next an empty string.
    watch.Watch(":65000", game);
    EXPECT_FALSE(watch.ReadFocusEventsForGrab());
    EXPECT_FALSE(watch.Covered());
    EXPECT_EQ(watch.TakeNotice(), words);
    EXPECT_EQ(watch.TakeNotice(), "") << "said twice";
    watch.TryAgain();
    watch.Watch(":65000", game);
    EXPECT_EQ(watch.TakeNotice(), words) << "not tried again";
    watch.TryAgain();
    watch.Watch(DisplayString(other), game);
    EXPECT_EQ(watch.TakeNotice(), "");
    EXPECT_FALSE(watch.ReadFocusEventsForGrab());
}

} // namespace
