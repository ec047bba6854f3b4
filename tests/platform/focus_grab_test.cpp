// What X's focus events say of another program's keyboard grab, a row an event: the rule the watch
// reads them by, on every kind of window the events come to.
#include "platform/window/focus_grab.h"

#include <gtest/gtest.h>

#include <X11/X.h>

#include <vector>

using namespace platform;

namespace focus_grab_test_cpp {

// One focus event and whether a grab is held before and after it. The event's fields are its type,
// mode, detail and whether it came to the root window.
struct TFocusCase {
    const char* what;
    TFocusNote event;
    bool before, after;
};

TEST(FocusGrab, ReadsAGrabFromTheFocusEventsItSends) {
    // Names for the event's last field, so that a row says which window heard it instead of a bare
    // true or false.
    constexpr bool ROOT = true, WINDOW = false;
    // On an ordinary window, NotifyGrab on losing the focus starts a grab, NotifyUngrab on gaining
    // it ends one, NotifyWhileGrabbed means held whatever was known before, and NotifyNormal means
    // not held. The opposite end of an ungrab and moves among the window's children
    // (NotifyInferior) leave the answer as it was. On the root, only the details NotifyPointerRoot
    // and NotifyDetailNone count; other root events describe a focus that some window has, and
    // change nothing.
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
        {"a lock taken while another window had the focus: the game given the focus under it",
         {FocusIn, NotifyWhileGrabbed, NotifyNonlinear, WINDOW},
         false,
         true},
        {"the focus taken from the game under a grab it had not seen",
         {FocusOut, NotifyWhileGrabbed, NotifyNonlinear, WINDOW},
         false,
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
        {"a bare server: the focus set under a grab it had not seen",
         {FocusIn, NotifyWhileGrabbed, NotifyPointerRoot, ROOT},
         false,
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
    // The previous answer is passed in because some events carry no news and must return it
    // unchanged: the root's NotifyNonlinearVirtual row starts with true and has to stay true.
    for (const TFocusCase& c : cases)
        EXPECT_EQ(GrabHeldAfter(c.event, c.before), c.after) << c.what;
}

// Adds memory to the rule above: several events are applied in order to a starting state. In the
// braces, held comes first and beganUnseen second, so {true, true} is a grab that was already
// under way when first noticed.
struct TSequenceCase {
    const char* what;
    TGrab start;
    std::vector<TFocusNote> events;
    TGrab after;
};

// Whether a grab began where the window could not see it begin: it then locks at once with a cover.
TEST(FocusGrab, TellsAGrabSeenBeginningFromOneFirstToldByAFocusMovedUnderIt) {
    const TFocusNote grab{FocusOut, NotifyGrab, NotifyAncestor, false};
    const TFocusNote ungrab{FocusIn, NotifyUngrab, NotifyAncestor, false};
    // These two carry NotifyWhileGrabbed: the focus moved while a grab was already in force. They
    // differ only in whether this window gained or lost it.
    const TFocusNote givenUnder{FocusIn, NotifyWhileGrabbed, NotifyNonlinear, false};
    const TFocusNote takenUnder{FocusOut, NotifyWhileGrabbed, NotifyNonlinear, false};
    // beganUnseen is decided by the event that first reveals a grab and then stays until the grab
    // ends. After grab, the state is {true, false}, and takenUnder and givenUnder leave it so.
    // From nothing held, givenUnder gives {true, true}, ungrab clears both flags, and a later grab
    // starts again at {true, false}.
    const TSequenceCase cases[] = {
        {"a grab taken from the game's window", {}, {grab}, {true, false}},
        {"the game given the focus under a grab", {}, {givenUnder}, {true, true}},
        {"the focus moved to and fro under a grab seen beginning",
         {},
         {grab, takenUnder, givenUnder},
         {true, false}},
        {"a grab held before the watch, the focus moved under it",
         {true, true},
         {takenUnder, givenUnder},
         {true, true}},
        {"the ungrab of a grab first told under it", {}, {givenUnder, ungrab}, {false, false}},
        {"a grab seen beginning after one told under it ended",
         {},
         {givenUnder, ungrab, grab},
         {true, false}},
    };
    for (const TSequenceCase& c : cases) {
        // Each result is the input of the next event, so the order of events in a row matters; a
        // state started afresh for each event would lose where the grab began.
        TGrab g = c.start;
        for (const TFocusNote& e : c.events)
            g = GrabAfter(e, g);
        // The two flags are checked apart, so a failure tells a missed grab from one whose
        // beginning was misjudged.
        EXPECT_EQ(g.held, c.after.held) << c.what;
        EXPECT_EQ(g.beganUnseen, c.after.beganUnseen) << c.what;
    }
}

} // namespace focus_grab_test_cpp
