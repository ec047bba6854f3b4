// The lock rule (lock_rule.h) over what each screen locker and each window manager was seen to do
// here, a recorded habit a row: at each look, the focus events the game's window got since the
// look before, the windows above it (their places, shapes and whose they are, as the X reader gives
// them), whether it had the focus, whether the player touched anything, X's saver; and what the
// rule must answer there: in front, away, or locked. Recorded with real keys and clicks (xdotool)
// on Xvfb, under openbox unless named, beside the game in a level, by scripts/record_lock_habit.sh,
// which writes a row in these helpers; rows whose events all come at the first look were recorded
// before the recorder kept the looks apart. A habit met later is a new row: record it, check its
// answers against what was seen, and add it here. Every row must fail with the rule it records
// broken (lock_replay.h's faults): a row that nothing can fail guards nothing.
#include "lock_replay.h"
#include "platform/window/lock_feed.h"
#include "row_writer.h"

#include <gtest/gtest.h>

#include <X11/X.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace platform;
using namespace lockrecorder;

namespace lock_rule_test_cpp {

// What the rule answers at a look.
enum TSays { IN_FRONT, AWAY, LOCKED };

// What changed at a look, and the answer from there on.
struct TStep {
    // Milliseconds from the row's first look, which is at 0. The time must be a multiple of
    // LOOK_MS and no earlier than the step before it, because Played walks the steps once, with a
    // single index, and refuses a step whose time is not that of the look it has reached.
    int atMs = 0;
    // These belong to this one look and are not carried on, so no optional is needed: an empty
    // list means that no event came. The other fields describe a state that lasts until a later
    // step changes it.
    std::vector<TFocusNote> focus;
    // Unset leaves the windows as they stood, while an empty list, as Over({}) sets, takes them
    // all away. A list replaces the one before it whole: when a window opens under i3lock at 6000
    // ms, that step names the locker's Client(0, 0, 1280, 720) again beside the new window, or the
    // locker would vanish from the replay.
    std::optional<std::vector<TStackedWindow>> above;
    std::optional<TWindowRect> game;
    // Each is unset where nothing changed, so a state must be ended as well as begun. In the xfwm4
    // row a key press is Touching at 2000 and Still at 2250, one look long; in the 70 s drag
    // Touching stands from 1000 until Still at 71000, and every look between counts as touched.
    std::optional<bool> focused, touching, shown, saverOn;
    // The watch begun anew at this look (a new mode's window), a grab held as it began or not.
    std::optional<bool> watchedAnew;
    // The answer holds until a later step gives another. A step may bring events and leave this
    // unset, which states that the answer must not change: in the openbox i3lock row the grab and
    // the cover come at 2500 with the answer still in front, and only At(4500) turns it to locked.
    std::optional<TSays> says;

    // The comma makes the assignment first and then yields the step itself, so calls can be
    // chained on what At returns. The reference is to a temporary that lives to the end of the
    // full expression, long enough for a row's list to copy it, but it must not be kept beyond
    // that. A second Focus on one step replaces the first one's events rather than adding to them.
    TStep& Focus(std::vector<TFocusNote> events) { return focus = std::move(events), *this; }
    TStep& Over(std::vector<TStackedWindow> windows) { return above = std::move(windows), *this; }
    TStep& GameAt(TWindowRect r) { return game = r, *this; }
    TStep& Focused() { return focused = true, *this; }
    TStep& Unfocused() { return focused = false, *this; }
    TStep& Touching() { return touching = true, *this; }
    TStep& Still() { return touching = false, *this; }
    TStep& Shown() { return shown = true, *this; }
    TStep& Hidden() { return shown = false, *this; }
    TStep& SaverOn() { return saverOn = true, *this; }
    TStep& SaverOff() { return saverOn = false, *this; }
    // The argument is not whether the watch begins anew, which the call itself says, but whether a
    // grab is held as it does. WatchedAnew(false) is therefore a real restart, and only a step
    // without the call leaves the watch running.
    TStep& WatchedAnew(bool grabHeld) { return watchedAnew = grabHeld, *this; }
    TStep& Says(TSays s) { return says = s, *this; }
    // Compares the steps as written, not as they would play. An unset field differs from one set
    // to the value already standing, so a step that says Still() where nothing was touched is
    // unequal to one that leaves it out, though both replay alike.
    bool operator==(const TStep&) const = default;
};

// Begins each step with nothing changed. A bare At(500) is valid and alters nothing at that look
// except that its list of focus events is empty, as it would be without the step.
TStep At(int ms) {
    TStep step;
    step.atMs = ms;
    return step;
}

// The focus events, on the game's window or on the root.
TFocusNote In(int mode, int detail) {
    // FocusIn and FocusOut, like the modes and details the rows pass, are the X protocol's own
    // numbers from X11/X.h. The last field tells the root's events from the game window's, which
    // matters since one grab can send both: Out(NotifyGrab, NotifyAncestor) to the window, then
    // RootIn(NotifyGrab, NotifyInferior) to the root.
    return {FocusIn, mode, detail, false};
}
TFocusNote Out(int mode, int detail) {
    return {FocusOut, mode, detail, false};
}
TFocusNote RootIn(int mode, int detail) {
    return {FocusIn, mode, detail, true};
}
TFocusNote RootOut(int mode, int detail) {
    return {FocusOut, mode, detail, true};
}

// A window above the game's: another program's, or the window manager's own, its shapes its
// bounds unless Shaped, its children (bottom to top) given by With.
TStackedWindow Client(int x, int y, int w, int h) {
    // The rectangle is given three times: as the window's place, as its one bounding shape and as
    // its one input shape. It is in screen coordinates, so xsecurelock's Client(1, 1, 1278, 718)
    // spans 1 to 1279 by 1 to 719 and leaves a rim one pixel wide on a 1280x720 screen, yet the
    // row still expects locked over a full-screen game.
    return {{x, y, w, h}, {{x, y, w, h}}, {{x, y, w, h}}, false, {}};
}
TStackedWindow Managers(int x, int y, int w, int h) {
    // The true here is what keeps a switcher from being read as a locker. With xfwm4's compositor
    // on, Managers(384, 60, 810, 634) spans 384 to 1194 by 60 to 694 and so covers the whole game
    // at 389, 89, 800x600 under a grab, and the row still expects in front 3 s in. A Client
    // covering as much is expected to be locked after 2 s.
    return {{x, y, w, h}, {{x, y, w, h}}, {{x, y, w, h}}, true, {}};
}
// The window's place stays as it was and only the shapes are replaced, given in screen coordinates
// and not relative to the window. Drawing and input can differ: xfwm4's switcher frame takes input
// over all of 810x634 but draws four strips 5 thick, leaving a hole from 389 to 1189 by 65 to 689,
// in which the 800x600 game at 389, 89 is seen whole.
TStackedWindow Shaped(TStackedWindow w, std::vector<TWindowRect> bounding, std::vector<TWindowRect> input) {
    w.bounding = std::move(bounding);
    w.input = std::move(input);
    return w;
}
// Replaces any children the window had, so the full list is given in one call. Calls nest for
// deeper trees, as in the xsecurelock rows with XSECURELOCK_NO_COMPOSITE=1, where a full-screen
// window holds another that holds a third. Children too are placed in screen coordinates.
TStackedWindow With(TStackedWindow w, std::vector<TStackedWindow> children) {
    w.children = std::move(children);
    return w;
}

// The game's window's inside and the root, and the monitors where the server names several.
TCoverScene Scene(TWindowRect game, TWindowRect screen, std::vector<TWindowRect> monitors = {}) {
    // Nothing is above the game until a step says Over. The monitors matter where they do not fill
    // the root: with 1024x768 beside 1024x968, a game at 601, 320 of 800x600 reaches down to 920,
    // so its left part has 152 rows below 768 that no monitor shows. The locker's two windows
    // leave that strip uncovered, and the row still expects locked.
    return {game, std::move(monitors), screen, {}};
}

struct TRow {
    // Printed with a failure to tell which row it was. It takes no part in the replay, and
    // NoRowRepeatsAnother leaves it out of its comparison, so a new name alone does not make a new
    // row.
    const char* what;
    // How the watch begins. Left as {}, it has the defaults of TStart; a row names only what
    // differs. With .grabHeld = true the i3lock row expects locked at its very first look, where a
    // grab and cover that come during the watch are expected to take 2 s.
    TStart start;
    TCoverScene scene;
    // This look is included. It should lie past the last change by enough looks to show that the
    // answer stays: the first xtrlock row turns to locked at 60000 and is played on to 75000. A
    // step later than this makes the row fail.
    int endMs; // the last look
    // In rising order of time, and the step at 0 must give an answer, since there is none to
    // compare with before it.
    std::vector<TStep> steps;
};

const char* Name(TSays s) {
    return s == LOCKED ? "locked" : s == IN_FRONT ? "in front" : "away";
}

// The row played look by look, with the fault given: "" where every look answers as the row
// says, else the first that does not, or why the row cannot be played.
std::string Played(const TRow& row, TLockBreak fault = TLockBreak::none) {
    // A fresh replay for each call keeps what one row or one fault has left behind, such as a held
    // grab or a running count, from reaching the next.
    TLockReplay replay(row.start, fault);
    // Lives through the whole row, so what a step sets stays for later looks. Only the focus
    // events are emptied at each look; without that a single grab would be told again at every
    // look.
    TSeen seen;
    seen.scene = row.scene;
    std::optional<TSays> says;
    size_t next = 0;
    // The end is included, so a row with endMs 3000 is looked at from 0 to 3000. An endMs between
    // two looks plays only as far as the look before it.
    for (int t = 0; t <= row.endMs; t += LOOK_MS) {
        seen.focus.clear();
        // Takes every step that is due, not only those due exactly now, so that a misplaced one is
        // met and reported instead of blocking the steps behind it. With looks every 250 ms,
        // At(300) is met at 500 and refused; after At(500), an At(250) is met in the same look and
        // refused too.
        for (; next < row.steps.size() && row.steps[next].atMs <= t; ++next) {
            const TStep& s = row.steps[next];
            if (s.atMs != t)
                return "a step at " + std::to_string(s.atMs) + " ms, off the looks or out of order";
            // Assigned, not appended: where two steps share a time, the second one's events
            // replace the first one's, even if it has none. All the events of a look therefore
            // belong in one step, in the order they came.
            seen.focus = s.focus;
            if (s.above) seen.scene.above = *s.above;
            if (s.game) seen.scene.window = *s.game;
            // value_or keeps the present state where the step is silent. The same holds for the
            // three lines below.
            seen.focused = s.focused.value_or(seen.focused);
            seen.touched = s.touching.value_or(seen.touched);
            seen.shown = s.shown.value_or(seen.shown);
            seen.saverOn = s.saverOn.value_or(seen.saverOn);
            // Carried in the same way, but both sides are optional: until a step has given an
            // answer there is none, and the check below ends the row.
            says = s.says ? s.says : says;
            // Must come before this time's Look, so that the look is already the new watch's. In
            // the row whose window is opened anew at 30000, the grab taken at 10000 goes on, but
            // the 60 s without input count from 30000, so locked is expected at 90000 and not at
            // 70000.
            if (s.watchedAnew) replay.WatchAnew(t, *s.watchedAnew);
        }
        // Once set, the answer is never unset, so this can only happen at time 0. Going on without
        // one would leave the looks up to the first Says unchecked.
        if (!says) return "no answer at the first look";
        const TLockAnswer a = replay.Look(t, seen);
        // Locked is asked first and wins whatever inFront says, so the two flags of the answer
        // become one of three words. The tests of the focus alone below read the answer in the
        // same order.
        const TSays got = a.locked ? LOCKED : a.inFront ? IN_FRONT : AWAY;
        // Stops at the first wrong look. Later looks often differ only as a result of it, so the
        // time reported is where the rule and the row part.
        if (got != *says)
            return "at " + std::to_string(t) + " ms: " + Name(got) + ", where the row says " + Name(*says);
    }
    // Without this a row with too small an endMs would pass while its last steps were never
    // played. With endMs 1000, a step at 1250 is still waiting when the loop ends.
    if (next < row.steps.size()) return "a step after the last look";
    return "";
}

// Declared here because the tests come before the table, which is long and stands after them.
const std::vector<TRow>& Rows();

TEST(LockRuleTable, EveryHabitIsAnsweredAsRecorded) {
    // The fault is left at none, so this holds the unbroken rule to every row. EXPECT lets the
    // remaining rows run after one fails, and the message Played returns is shown beside the row's
    // name.
    for (const TRow& row : Rows())
        EXPECT_EQ(Played(row), "") << row.what;
}

// Each row guards a rule: broken, the rule fails it. The count of rows each fault fails is the
// table's reach.
TEST(LockRuleTable, EveryRowFailsWithTheRuleItRecordsBroken) {
    // Counts by the fault's words, which are also what is printed. An entry begins at 0 when first
    // named, so a fault that fails no row is still there to be reported.
    std::map<std::string, int> failed;
    for (const TRow& row : Rows()) {
        bool guards = false;
        for (const TLockBreak fault : EveryBreak()) {
            // Any message counts as a failure here, including one about a row that cannot be
            // played. Such a row would seem to guard every rule; it is the test above, where the
            // same row must return an empty string, that turns it down.
            const bool fails = !Played(row, fault).empty();
            guards = guards || fails;
            // The bool adds 0 or 1. The loop does not stop at the first fault that fails the row,
            // since the counts need every fault tried on every row.
            failed[Words(fault)] += fails;
        }
        EXPECT_TRUE(guards) << row.what << ": no broken rule fails it";
    }
    // The check from the other side: each fault must fail at least one row. A fault newly listed
    // by EveryBreak therefore needs a row that shows it, or this test fails.
    for (const TLockBreak fault : EveryBreak()) {
        EXPECT_GT(failed[Words(fault)], 0) << "no row fails with " << Words(fault);
        // Printed on success as well, so a falling count can be seen before it reaches 0 and fails
        // the test.
        std::cout << "  " << failed[Words(fault)] << " of " << Rows().size() << " rows fail with "
                  << Words(fault) << "\n";
    }
}

// Two rows alike in all but their names hold one recording twice: the second guards nothing more
// and makes the figures of the row above count it twice.
TEST(LockRuleTable, NoRowRepeatsAnother) {
    // Ties references to the fields together so that two starts compare field by field. Only the
    // fields named here count: one added to TStart and not to this list would let two rows that
    // differ in it alone be called repeats.
    const auto start = [](const TStart& s) {
        return std::tie(s.grabHeld, s.inputKnown, s.untouchedForMs, s.focusGiven);
    };
    // Starting the second index one past the first takes each pair once and never sets a row
    // against itself.
    for (size_t i = 0; i < Rows().size(); ++i)
        for (size_t j = i + 1; j < Rows().size(); ++j) {
            const TRow &a = Rows()[i], &b = Rows()[j];
            // The scene counts as written too: a row that names the one monitor as {{0, 0, 1280,
            // 720}} differs from one that names none over the same screen, so the two may stand
            // side by side.
            EXPECT_FALSE(start(a.start) == start(b.start) && a.scene == b.scene && a.endMs == b.endMs &&
                         a.steps == b.steps)
                << "\"" << b.what << "\" repeats \"" << a.what << "\"";
        }
}

// The recorder's row keeps within the format's width where the table holds it, 8 columns in, and
// says on its lines what it would on one.
TEST(LockRuleTable, TheRecordersRowKeepsWithinTheFormatsWidth) {
    TRecording recording{"xfwm4: Alt+Tab held over a window as large as the screen", {}, {}};
    // One TSeen is filled, pushed and then changed further. Each push stores a copy, so the first
    // look keeps its bare scene and the differences set below belong to the second look alone,
    // which the row must write as At(250).
    TSeen seen;
    seen.scene = Scene({389, 89, 800, 600}, {0, 0, 1280, 720});
    recording.looks.push_back(seen);
    seen.focus = {Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                  RootOut(NotifyGrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor)};
    // A shaped frame with four strips, a second manager's window and a client make this list far
    // too long for one line, so the writer has to break it inside nested braces as well as between
    // the calls.
    seen.scene.above = {Shaped(Managers(384, 60, 810, 634),
                               {{384, 60, 810, 5}, {384, 65, 5, 624}, {1189, 65, 5, 624}, {384, 689, 810, 5}},
                               {{384, 60, 810, 634}}),
                        Managers(548, 297, 184, 125), Client(0, 0, 1280, 720)};
    seen.touched = true;
    recording.looks.push_back(seen);
    const std::string row = WriteRow(recording);
    std::string oneLine;
    size_t longest = 0;
    // Cuts the row at its line breaks, measuring each line with its indent and then joining the
    // lines again without it.
    for (size_t from = 0, to; from < row.size(); from = to + 1) {
        to = row.find('\n', from);
        const std::string line = row.substr(from, to - from);
        longest = std::max(longest, line.size());
        const size_t text = line.find_first_not_of(' ');
        // A line that begins with a dot goes on a chain of calls and is joined with nothing
        // between, so At(250) and .Focus( meet as they would on one line. Any other line gets one
        // space, as after the comma it was broken at. A line of spaces alone adds nothing.
        if (text != std::string::npos)
            oneLine += (line[text] == '.' || oneLine.empty() ? "" : " ") + line.substr(text);
    }
    // The 8 columns are those the row gains when it is set into the table, so the writer itself
    // may use at most 102. On failure the whole row is printed, since the length alone would not
    // show which line ran over.
    EXPECT_LE(longest + 8, 110u) << row;
    // Looks for the second step inside the joined text rather than comparing all of it, so the
    // name, the scene and the first look can be written otherwise without failing this. What is
    // fixed is the order of the calls, the numbers and the spacing within the step.
    EXPECT_NE(
        oneLine.find("At(250).Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior), "
                     "RootOut(NotifyGrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor)}).Over({Shaped("
                     "Managers(384, 60, 810, 634), {{384, 60, 810, 5}, {384, 65, 5, 624}, {1189, 65, 5, "
                     "624}, {384, 689, 810, 5}}, {{384, 60, 810, 634}}), Managers(548, 297, 184, 125), "
                     "Client(0, 0, 1280, 720)}).Touching()"),
        std::string::npos)
        << row;
}

// The table's own faults fail the row they are in rather than reading as another row.
TEST(LockRuleTable, AMisstepFailsItsRow) {
    // The scene plays no part in the outcome and is the plainest there is: the game fills the
    // screen and nothing is above it.
    const TCoverScene scene = Scene({0, 0, 800, 600}, {0, 0, 800, 600});
    // Each row breaks one demand that Played makes of the table. The first three answer in front
    // at 0 so that they are not refused merely for want of an answer; the last leaves out just
    // that.
    const TRow rows[] = {
        {"a step off the looks", {}, scene, 1000, {At(0).Says(IN_FRONT), At(300).Unfocused()}},
        {"steps out of order", {}, scene, 1000, {At(0).Says(IN_FRONT), At(500), At(250)}},
        {"a step after the last look", {}, scene, 1000, {At(0).Says(IN_FRONT), At(1250)}},
        {"no answer at the first look", {}, scene, 1000, {At(0)}},
    };
    // Only that some message comes back is checked, not which one, so the wording in Played can
    // change freely.
    for (const TRow& row : rows)
        EXPECT_NE(Played(row), "") << row.what;
}

// The cover as the game's feed asks it between the rows' looks: the game looks again at each window
// event too (a drag's, a menu's), and the cover, a few round trips, is asked only at a grab's first
// look and then once on the looks' cadence; the cover last read stands in between, and none is told
// without a grab. The table's looks all fall on the cadence, where the cover is asked at each.
TEST(LockFeed, AsksTheCoverAtAGrabsFirstLookThenOnTheLooksCadence) {
    // What the focus events of a look tell: TAKEN and LET_GO each send one event, KEPT sends none
    // and leaves the grab, or the lack of one, as it was.
    enum TGrabbing { KEPT, TAKEN, LET_GO };
    struct TCase {
        int atMs;
        TGrabbing grab;
        bool coverNow; // what the cover would answer if asked
        bool asked;
        bool told;
    };
    // The cover offered is often the opposite of the one last read, so a look that asked too early
    // would also be told the wrong thing. The read at 100 gives false, which stands at 150 and 349
    // though true is on offer; 350 is 250 ms after that read and asks again. At 500 the false read
    // at 450 stands in the same way.
    const TCase looks[] = {
        {0, KEPT, true, false, false},    // no grab: no cover asked nor told
        {100, TAKEN, false, true, false}, // the grab's first look
        {150, KEPT, true, false, false},  // a window event of the drag: the cover read stands
        {349, KEPT, true, false, false},
        {350, KEPT, true, true, true}, // the cadence's
        {400, LET_GO, true, false, false},
        {450, TAKEN, false, true, false}, // another grab, 100 ms after the last read: at once
        {500, KEPT, true, false, false},
    };
    // One feed for all the cases, in order: each expectation depends on the grab and the time of
    // the last read that the earlier looks left in it. The cases cannot be reordered or run alone.
    TLockFeed feed;
    for (const TCase& c : looks) {
        // Made anew for each look, so that an event is handed to the feed once and a KEPT look
        // carries none.
        TLockReading reading;
        reading.now = WatchTime(std::chrono::milliseconds(c.atMs));
        if (c.grab == TAKEN) reading.focus = {Out(NotifyGrab, NotifyAncestor)};
        if (c.grab == LET_GO) reading.focus = {In(NotifyUngrab, NotifyAncestor)};
        bool asked = false;
        // The callback stands in for the round trips to the server. It notes that it was called
        // and then, by the comma, returns the cover on offer. It holds references to locals of
        // this turn of the loop, so it is good only during this call.
        const TLockSigns signs = feed.Look(reading, [&] { return asked = true, c.coverNow; });
        // Asked and told are checked apart because they differ: at 150 the feed must not ask and
        // yet must tell the earlier reading, and at 400 it must neither ask nor tell a cover, the
        // grab being gone.
        EXPECT_EQ(asked, c.asked) << "at " << c.atMs << " ms";
        EXPECT_EQ(signs.covered, c.told) << "at " << c.atMs << " ms";
    }
}

// Rows are read as a run of changes. In the openbox xscreensaver row the grab comes at 3250, the
// cover at 3500 and locked at 5500, so the 2 s run from the cover and not from the grab. With
// nothing drawn, as under xtrlock, the wait is 60 s without input from the grab: taken at 70250,
// locked at 130250, although the game had already lain untouched for 70 s.
const std::vector<TRow>& Rows() {
    // Built once, at the first call, and kept to the end of the program. The tests can therefore
    // hold references to rows across calls, as NoRowRepeatsAnother does, and no other static
    // object's order of construction matters to it.
    static const std::vector<TRow> rows = {
        {"i3lock -n, slock or xscreensaver locked (one monitor) over the windowed game",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(0, 0, 1280, 720)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"i3lock -n over the full-screen game",
         {},
         Scene({0, 0, 1280, 720}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(0, 0, 1280, 720)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xsecurelock over the full-screen game, no compositor or picom running",
         {},
         Scene({0, 0, 1280, 720}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(1, 1, 1278, 718)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xsecurelock over the full-screen game, XSECURELOCK_NO_COMPOSITE=1",
         {},
         Scene({0, 0, 1280, 720}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over(
                  {With(Client(0, 0, 1280, 720), {With(Client(0, 0, 1280, 720), {Client(0, 0, 1280, 720)})})})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xsecurelock over the windowed game, no compositor or picom running",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(1, 1, 1278, 718)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xsecurelock over the windowed game, XSECURELOCK_NO_COMPOSITE=1",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over(
                  {With(Client(0, 0, 1280, 720), {With(Client(0, 0, 1280, 720), {Client(0, 0, 1280, 720)})})})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xscreensaver locked over the windowed game across two unaligned monitors (1024x768+0+0, "
         "1024x968+1024+0)",
         {},
         Scene({601, 120, 800, 600}, {0, 0, 2048, 968}, {{0, 0, 1024, 768}, {1024, 0, 1024, 968}}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(0, 0, 1024, 768), Client(1024, 0, 1024, 968)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xscreensaver locked over the windowed game across two unaligned monitors, its lower part in the "
         "strip below the left monitor no monitor shows",
         {},
         Scene({601, 320, 800, 600}, {0, 0, 2048, 968}, {{0, 0, 1024, 768}, {1024, 0, 1024, 968}}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(0, 0, 1024, 768), Client(1024, 0, 1024, 968)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"xtrlock: keyboard and pointer held, nothing drawn (its one window, 1x1, takes input only)",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         75000,
         {At(0).Focus({Out(NotifyGrab, NotifyAncestor)}).Says(IN_FRONT), At(60000).Says(LOCKED)}},
        {"i3lock -n over the windowed game lying partly past the screen's right edge",
         {},
         Scene({881, 80, 800, 600}, {0, 0, 1280, 720}),
         12000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Client(0, 0, 1280, 720)})
              .Touching()
              .Says(IN_FRONT),
          At(2000).Says(LOCKED)}},
        {"i3lock -n taken while xmessage had the focus, xmessage still open",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Over({With(Managers(40, 40, 302, 125),
                          {Managers(41, 60, 300, 100), Managers(341, 66, 1, 75), Managers(41, 161, 300, 3),
                           Managers(67, 160, 248, 1), Managers(67, 164, 248, 1), Managers(341, 140, 1, 25),
                           Managers(315, 160, 26, 1), Managers(315, 164, 26, 1),
                           With(Client(41, 60, 300, 100),
                                {With(Client(41, 60, 300, 100),
                                      {Shaped(Client(45, 64, 292, 68), {{45, 64, 291, 67}},
                                              {{45, 64, 291, 67}})})})}),
                     Client(0, 0, 1280, 720)})
              .Unfocused()
              .Touching()
              .Says(AWAY)}},
        {"i3lock -n taken while xmessage had the focus, after xmessage closed under it",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         9000,
         {At(0)
              .Focus({In(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over({Client(0, 0, 1280, 720)})
              .Touching()
              .Says(LOCKED)}},
        {"openbox: a title-bar drag, 3 s in",
         {},
         Scene({160, 109, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Focus({Out(NotifyGrab, NotifyNonlinear)}).Touching().Says(IN_FRONT)}},
        {"openbox: the window menu, 3 s in",
         {},
         Scene({128, 119, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(127, 118, 153, 199), {{127, 118, 152, 198}}, {{127, 118, 152, 198}})})
              .Touching()
              .Says(IN_FRONT)}},
        {"openbox: the desktop menu, 3 s in",
         {},
         Scene({128, 119, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Focus({Out(NotifyGrab, NotifyNonlinear)}).Touching().Says(IN_FRONT)}},
        {"openbox: Alt+Tab held 4 s, the game chosen again after 1 s, 3 s in",
         {},
         Scene({128, 119, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyGrab, NotifyInferior)})
              .Over({Managers(127, 99, 6, 621), Managers(923, 99, 6, 621), Managers(127, 714, 802, 6),
                     Shaped(Managers(479, 313, 322, 94), {{479, 313, 321, 93}}, {{479, 313, 321, 93}})})
              .Touching()
              .Says(IN_FRONT)}},
        {"openbox: a keyboard move, 3 s in",
         {},
         Scene({296, 69, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyGrab, NotifyInferior), In(NotifyUngrab, NotifyNonlinear),
                      Out(NotifyGrab, NotifyNonlinear)})
              .Touching()
              .Says(IN_FRONT)}},
        {"openbox: Alt+Tab held 4 s, the game chosen again at once, 3 s in",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyGrab, NotifyInferior)})
              .Over({Managers(239, 49, 6, 621), Managers(1035, 49, 6, 621), Managers(239, 664, 802, 6),
                     Shaped(Managers(479, 313, 322, 94), {{479, 313, 321, 93}}, {{479, 313, 321, 93}})})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor off or on: a title-bar drag, 3 s in",
         {},
         Scene({160, 115, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor off or on: a keyboard move, 3 s in",
         {},
         Scene({357, 89, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor off: the window menu, 3 s in",
         {},
         Scene({389, 89, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyGrab, NotifyInferior)})
              .Over({Managers(389, 89, 267, 337)})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor off: Alt+Tab held 4 s, the game chosen again after 1 s, 3 s in",
         {},
         Scene({389, 89, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(384, 60, 810, 634),
                            {{384, 60, 810, 5}, {384, 65, 5, 624}, {1189, 65, 5, 624}, {384, 689, 810, 5}},
                            {{384, 60, 810, 634}}),
                     Managers(548, 297, 184, 125)})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor off: Alt+Tab held 4 s, the game chosen again at once, 3 s in",
         {},
         Scene({240, 72, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(235, 43, 810, 634),
                            {{235, 43, 810, 5}, {235, 48, 5, 624}, {1040, 48, 5, 624}, {235, 672, 810, 5}},
                            {{235, 43, 810, 634}}),
                     Managers(548, 297, 184, 125)})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor on: the window menu, 3 s in",
         {},
         Scene({389, 89, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(383, 84, 279, 349), {{383, 84, 279, 349}}, {{389, 89, 267, 337}})})
              .Touching()
              .Says(IN_FRONT)}},
        {"xfwm4, its compositor on: Alt+Tab held 4 s, the game chosen again after 1 s, 3 s in",
         {},
         Scene({389, 89, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Managers(384, 60, 810, 634), Managers(308, 177, 664, 365)})
              .Touching()
              .Says(IN_FRONT)}},
        {"metacity: a title-bar drag, 3 s in",
         {},
         Scene({160, 115, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Focus({Out(NotifyGrab, NotifyAncestor)}).Touching().Says(IN_FRONT)}},
        {"metacity: a keyboard move, 3 s in",
         {},
         Scene({198, 115, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Focus({Out(NotifyGrab, NotifyAncestor)}).Touching().Says(IN_FRONT)}},
        {"metacity: the window menu, 3 s in",
         {},
         Scene({218, 115, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor)})
              .Over({Managers(218, 115, 267, 260)})
              .Touching()
              .Says(IN_FRONT)}},
        {"metacity: Alt+Tab held 4 s, the game chosen again after 1 s, 3 s in",
         {},
         Scene({218, 115, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(213, 73, 810, 647),
                            {{213, 73, 810, 5}, {213, 78, 5, 637}, {1018, 78, 5, 637}, {213, 715, 810, 5}},
                            {{213, 73, 810, 647}}),
                     Managers(532, 293, 216, 133)})
              .Touching()
              .Says(IN_FRONT)}},
        {"metacity: Alt+Tab held 4 s, the game chosen again at once, 3 s in",
         {},
         Scene({240, 78, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(235, 36, 810, 647),
                            {{235, 36, 810, 5}, {235, 41, 5, 637}, {1040, 41, 5, 637}, {235, 678, 810, 5}},
                            {{235, 36, 810, 647}}),
                     Managers(532, 293, 216, 133)})
              .Touching()
              .Says(IN_FRONT)}},
        {"mutter: a title-bar drag, 3 s in",
         {},
         Scene({160, 118, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Focus({Out(NotifyGrab, NotifyAncestor)}).Touching().Says(IN_FRONT)}},
        {"mutter: a keyboard move, 3 s in",
         {},
         Scene({198, 120, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Focus({Out(NotifyGrab, NotifyAncestor)}).Touching().Says(IN_FRONT)}},
        {"kwin_x11, its compositing on or off: the window menu, 3 s in",
         {},
         Scene({240, 101, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyUngrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor),
                      Out(NotifyGrab, NotifyNonlinear)})
              .Over({Managers(240, 101, 276, 100)})
              .Touching()
              .Says(IN_FRONT)}},
        {"kwin_x11, compositing on or off: Alt+Tab held 4 s, the game chosen again after 1 s or at once",
         {},
         Scene({240, 101, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      RootOut(NotifyUngrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor),
                      Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Touching()
              .Says(IN_FRONT)}},
        {"openbox: i3lock -n over the windowed game, 6 s",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         10000,
         {At(0).Says(IN_FRONT),
          At(2500)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Client(0, 0, 1280, 720)}),
          At(4500).Says(LOCKED),
          At(8250)
              .Focus({RootOut(NotifyUngrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor)})
              .Over({})
              .Says(IN_FRONT)}},
        {"openbox: xsecurelock over the windowed game, 6 s",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         12000,
         {At(0).Says(IN_FRONT),
          At(2000)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Client(1, 1, 1278, 718)}),
          At(4000).Says(LOCKED),
          At(8000)
              .Focus({RootOut(NotifyUngrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor)})
              .Over({})
              .Says(IN_FRONT)}},
        {"openbox: xscreensaver-command -lock over the windowed game",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         16000,
         {At(0).Says(IN_FRONT),
          At(3250).Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)}),
          At(3500).Over({Client(0, 0, 1280, 720)}), At(5500).Says(LOCKED),
          At(6500).Over({Client(0, 0, 1280, 720), Client(0, 0, 1280, 720), Client(0, 0, 1280, 720)}),
          At(11500).Over({Client(0, 0, 1280, 720)})}},
        {"openbox: i3lock -n over the windowed game, a window opened and closed under it",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         14000,
         {At(0).Says(IN_FRONT),
          At(2000)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Client(0, 0, 1280, 720)}),
          At(4000).Says(LOCKED),
          At(6000)
              .Focus({Out(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over(
                  {With(Managers(600, 300, 132, 77),
                        {Managers(601, 320, 130, 52), Managers(601, 301, 130, 18), Managers(600, 301, 1, 25),
                         Managers(626, 300, 80, 1),   Managers(600, 300, 26, 1),   Managers(706, 300, 26, 1),
                         Managers(731, 301, 1, 25),   Managers(601, 319, 130, 1),  Managers(600, 326, 1, 27),
                         Managers(731, 326, 1, 27),   Managers(601, 373, 130, 3),  Managers(627, 372, 78, 1),
                         Managers(627, 376, 78, 1),   Managers(600, 352, 1, 25),   Managers(601, 372, 26, 1),
                         Managers(601, 376, 26, 1),   Managers(731, 352, 1, 25),   Managers(705, 372, 26, 1),
                         Managers(705, 376, 26, 1),   Client(601, 320, 130, 52)}),
                   Client(0, 0, 1280, 720)})
              .Unfocused(),
          At(8750).Over({Managers(600, 300, 132, 77), Client(0, 0, 1280, 720)}),
          At(9000)
              .Focus({RootOut(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      RootIn(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyPointer), RootOut(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      In(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over({Client(0, 0, 1280, 720)})
              .Focused(),
          At(11000)
              .Focus({RootOut(NotifyUngrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor)})
              .Over({})
              .Says(IN_FRONT)}},
        {"openbox: xtrlock taken, a window opened under it 2 s later, closed 3 s after",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         10000,
         {At(0).Says(IN_FRONT), At(1750).Focus({Out(NotifyGrab, NotifyNonlinear)}),
          At(4000)
              .Focus({Out(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over(
                  {With(Managers(600, 300, 125, 77),
                        {Managers(601, 320, 123, 52), Managers(601, 301, 123, 18), Managers(600, 301, 1, 25),
                         Managers(626, 300, 73, 1),   Managers(600, 300, 26, 1),   Managers(699, 300, 26, 1),
                         Managers(724, 301, 1, 25),   Managers(601, 319, 123, 1),  Managers(600, 326, 1, 27),
                         Managers(724, 326, 1, 27),   Managers(601, 373, 123, 3),  Managers(627, 372, 71, 1),
                         Managers(627, 376, 71, 1),   Managers(600, 352, 1, 25),   Managers(601, 372, 26, 1),
                         Managers(601, 376, 26, 1),   Managers(724, 352, 1, 25),   Managers(698, 372, 26, 1),
                         Managers(698, 376, 26, 1),   Client(601, 320, 123, 52)})})
              .Unfocused(),
          At(4250).Says(AWAY),
          At(6750)
              .Focus({RootOut(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      RootIn(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyPointer), Out(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      In(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over({})
              .Focused()
              .Says(IN_FRONT),
          At(8250).Focus({In(NotifyUngrab, NotifyNonlinear)})}},
        {"openbox: xtrlock taken, a window opened under it and closed twice",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         12000,
         {At(0).Says(IN_FRONT), At(1750).Focus({Out(NotifyGrab, NotifyNonlinear)}),
          At(3500)
              .Focus({Out(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over(
                  {With(Managers(600, 300, 125, 77),
                        {Managers(601, 320, 123, 52), Managers(601, 301, 123, 18), Managers(600, 301, 1, 25),
                         Managers(626, 300, 73, 1),   Managers(600, 300, 26, 1),   Managers(699, 300, 26, 1),
                         Managers(724, 301, 1, 25),   Managers(601, 319, 123, 1),  Managers(600, 326, 1, 27),
                         Managers(724, 326, 1, 27),   Managers(601, 373, 123, 3),  Managers(627, 372, 71, 1),
                         Managers(627, 376, 71, 1),   Managers(600, 352, 1, 25),   Managers(601, 372, 26, 1),
                         Managers(601, 376, 26, 1),   Managers(724, 352, 1, 25),   Managers(698, 372, 26, 1),
                         Managers(698, 376, 26, 1),   Client(601, 320, 123, 52)})})
              .Unfocused(),
          At(3750).Says(AWAY),
          At(5250)
              .Focus({RootOut(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      RootIn(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyPointer), Out(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      In(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over({})
              .Focused()
              .Says(IN_FRONT),
          At(7000)
              .Focus({Out(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over(
                  {With(Managers(600, 300, 167, 77),
                        {Managers(601, 320, 165, 52), Managers(601, 301, 165, 18), Managers(600, 301, 1, 25),
                         Managers(626, 300, 115, 1),  Managers(600, 300, 26, 1),   Managers(741, 300, 26, 1),
                         Managers(766, 301, 1, 25),   Managers(601, 319, 165, 1),  Managers(600, 326, 1, 27),
                         Managers(766, 326, 1, 27),   Managers(601, 373, 165, 3),  Managers(627, 372, 113, 1),
                         Managers(627, 376, 113, 1),  Managers(600, 352, 1, 25),   Managers(601, 372, 26, 1),
                         Managers(601, 376, 26, 1),   Managers(766, 352, 1, 25),   Managers(740, 372, 26, 1),
                         Managers(740, 376, 26, 1),   Client(601, 320, 165, 52)})})
              .Unfocused(),
          At(7250).Says(AWAY),
          At(8750)
              .Focus({RootOut(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      RootIn(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyPointer), Out(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointer),
                      RootOut(NotifyWhileGrabbed, NotifyPointerRoot),
                      RootIn(NotifyWhileGrabbed, NotifyNonlinearVirtual),
                      In(NotifyWhileGrabbed, NotifyNonlinear)})
              .Over({})
              .Focused()
              .Says(IN_FRONT),
          At(10500).Focus({In(NotifyUngrab, NotifyNonlinear)})}},
        {"openbox: xtrlock taken after 70 s untouched, held 65 s",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         140000,
         {At(0).Says(IN_FRONT), At(70250).Focus({Out(NotifyGrab, NotifyNonlinear)}), At(130250).Says(LOCKED),
          At(135250).Focus({In(NotifyUngrab, NotifyNonlinear)}).Says(IN_FRONT)}},
        {"openbox: xtrlock taken and let go at once 10 s in, then taken again after 65 s untouched and held "
         "65 s",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         150000,
         {At(0).Says(IN_FRONT), At(10250).Focus({Out(NotifyGrab, NotifyNonlinear)}),
          At(10750).Focus({In(NotifyUngrab, NotifyNonlinear)}),
          At(75250).Focus({Out(NotifyGrab, NotifyNonlinear)}), At(135250).Says(LOCKED),
          At(140250).Focus({In(NotifyUngrab, NotifyNonlinear)}).Says(IN_FRONT)}},
        // Written by hand, not recorded: the player's input under a grab held longer than the idle
        // line, the feed's start (a grab held as the watch began, the untouched time counted from
        // then), and a server that cannot tell the player's input.
        {"openbox: a title-bar drag held 70 s, the pointer moving all along",
         {},
         Scene({160, 109, 800, 600}, {0, 0, 1280, 720}),
         72000,
         {At(0).Says(IN_FRONT), At(1000).Focus({Out(NotifyGrab, NotifyNonlinear)}).Touching(),
          At(71000).Focus({In(NotifyUngrab, NotifyNonlinear)}).Still()}},
        {"i3lock -n held as the game started",
         {.grabHeld = true},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         3000,
         {At(0).Over({Client(0, 0, 1280, 720)}).Unfocused().Says(LOCKED)}},
        {"xtrlock held as the game started, the game not given the focus under it",
         {.grabHeld = true},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         1000,
         {At(0).Unfocused().Says(AWAY)}},
        {"openbox: xtrlock taken 10 s in, a new mode's window opened under it 20 s later, nothing touched: "
         "the idle line counted from the new window's watch, which saw no input before it",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         91000,
         {At(0).Says(IN_FRONT), At(10000).Focus({Out(NotifyGrab, NotifyNonlinear)}),
          At(30000).WatchedAnew(true), At(90000).Says(LOCKED)}},
        {"openbox: xtrlock held 65 s on a server that cannot tell the player's input (no XInput 2.2)",
         {.inputKnown = false},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}),
         70000,
         {At(0).Says(IN_FRONT), At(1000).Focus({Out(NotifyGrab, NotifyNonlinear)}),
          At(66000).Focus({In(NotifyUngrab, NotifyNonlinear)})}},
        {"openbox: X's screen saver over an untouched game (xset s 3 0), a Shift ends it",
         {},
         Scene({240, 69, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         12000,
         {At(0).Says(IN_FRONT), At(3250).SaverOn().Says(LOCKED),
          At(8500).Touching().SaverOff().Says(IN_FRONT), At(8750).Still(), At(11500).SaverOn().Says(LOCKED)}},
        {"xfwm4, its compositor off: Alt+Tab held 4 s, the game chosen again after 1 s",
         {},
         Scene({240, 72, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         8000,
         {At(0).Says(IN_FRONT),
          At(2000)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Shaped(Managers(40, 40, 210, 86),
                            {{40, 40, 210, 5}, {40, 45, 5, 76}, {245, 45, 5, 76}, {40, 121, 210, 5}},
                            {{40, 40, 210, 86}}),
                     Managers(548, 297, 184, 125)})
              .Touching(),
          At(2250).Still(),
          At(3000)
              .Over({Shaped(Managers(235, 43, 810, 634),
                            {{235, 43, 810, 5}, {235, 48, 5, 624}, {1040, 48, 5, 624}, {235, 672, 810, 5}},
                            {{235, 43, 810, 634}}),
                     Managers(548, 297, 184, 125)})
              .Touching(),
          At(3250).Still(),
          At(6000)
              .Focus({Out(NotifyUngrab, NotifyPointer), RootOut(NotifyUngrab, NotifyInferior),
                      In(NotifyUngrab, NotifyAncestor)})
              .Over({})
              .Touching(),
          At(6250).Still()}},
        {"metacity: Alt held, Tab, Tab again 0.6 s later, Alt let go 2 s after: the game chosen again",
         {},
         Scene({240, 78, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         7000,
         {At(0).Says(IN_FRONT), At(1750).Touching(), At(2000).Still(),
          At(2500)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior)})
              .Over({Managers(532, 293, 216, 133)})
              .Touching(),
          At(2750).Still(),
          At(3000)
              .Over({Shaped(Managers(240, 41, 800, 637),
                            {{240, 41, 800, 5}, {240, 46, 5, 627}, {1035, 46, 5, 627}, {240, 673, 800, 5}},
                            {{240, 41, 800, 637}}),
                     Managers(532, 293, 216, 133)})
              .Touching(),
          At(3250).Still(),
          At(5250)
              .Focus({Out(NotifyUngrab, NotifyPointer), RootOut(NotifyUngrab, NotifyInferior),
                      In(NotifyUngrab, NotifyAncestor)})
              .Over({})
              .Touching(),
          At(5500).Still()}},
        {"mutter: Alt held, Tab, Tab again 1 s later, Alt let go 3 s after: the switcher took the second, "
         "the other window focused",
         {},
         Scene({240, 78, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         8000,
         {At(0).Says(IN_FRONT), At(2000).Touching(), At(2250).Still(),
          At(3000)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      Out(NotifyWhileGrabbed, NotifyNonlinear), RootOut(NotifyUngrab, NotifyInferior)})
              .Over({Managers(30, 32, 220, 107)})
              .Unfocused()
              .Touching(),
          At(3250).Still().Says(AWAY), At(6000).Touching(), At(6250).Still()}},
        {"mutter: Alt held, Tab, Tab again 0.6 s later, Alt let go 2 s after: the other window focused, then "
         "the game again",
         {},
         Scene({240, 78, 800, 600}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}),
         7000,
         {At(0).Says(IN_FRONT), At(1750).Touching(), At(2000).Still(),
          At(2250)
              .Focus({Out(NotifyGrab, NotifyAncestor), RootIn(NotifyGrab, NotifyInferior),
                      Out(NotifyWhileGrabbed, NotifyNonlinear), RootOut(NotifyUngrab, NotifyInferior)})
              .Over({Managers(30, 32, 220, 107)})
              .Unfocused()
              .Touching(),
          At(2500).Still().Says(AWAY),
          At(3000)
              .Focus({RootIn(NotifyGrab, NotifyInferior), In(NotifyWhileGrabbed, NotifyNonlinear),
                      RootOut(NotifyUngrab, NotifyInferior), In(NotifyUngrab, NotifyAncestor)})
              .Over({})
              .Focused()
              .Touching()
              .Says(IN_FRONT),
          At(3250).Still(), At(5000).Touching(), At(5250).Still()}},
    };
    // The rows' order has no meaning to the tests, each row being played from a fresh start, so a
    // new one can go anywhere in the list.
    return rows;
}

// Where a lock is seen only through the focus (Wayland, natively or through XWayland: the locker is
// a Wayland client, no X grab or window), a game that has never had the focus may have opened
// behind a lock: it is held as under one until the compositor first gives it the focus, then the
// focus alone says in front or away. On X11 a game never focused is only not in front: the watch
// sees any locker itself.
TEST(LockRuleWithTheFocusAlone, AGameNeverFocusedIsHeldUntilItsFirstFocus) {
    // One look of a case: what the rule is told and what it must answer. Unlike the table's steps,
    // every look is written out in full and nothing is carried over from the one before.
    struct TLookAt {
        bool focused, shown;
        TSays says;
    };
    struct TCase {
        const char* what;
        // Goes to lockSeenOnlyByFocus at every look of the case. It alone parts the first Wayland
        // case from the X11 one: the same unfocused, shown window is held as locked with it and
        // merely away without it.
        bool focusAlone;
        std::vector<TLookAt> looks;
    };
    // The second case shows that the hold is for the first focus only: once focused, the game that
    // loses the focus is away, not locked. The third shows that the hold does not depend on the
    // window being shown: a minimised game never focused is locked as well, and not just away.
    const TCase cases[] = {
        {"Wayland: opened behind a lock, then the unlock",
         true,
         {{false, true, LOCKED}, {false, true, LOCKED}, {true, true, IN_FRONT}}},
        {"Wayland: focused at once, a lock later, the unlock",
         true,
         {{true, true, IN_FRONT}, {false, true, AWAY}, {true, true, IN_FRONT}}},
        {"Wayland: opened minimised", true, {{false, false, LOCKED}, {true, true, IN_FRONT}}},
        {"X11: never focused", false, {{false, true, AWAY}, {true, true, IN_FRONT}}},
    };
    for (const TCase& c : cases) {
        // A new rule for each case, since having once been focused is remembered from look to
        // look. A rule shared between cases would carry the first case's focus into the next and
        // end its hold too early.
        TLockRule rule;
        WatchTime now{};
        // The clock starts at zero and moves on by one look's length at a time, so the rule sees
        // the same spacing as in the table. Both cases and clock are free of real time, and
        // nothing waits.
        for (size_t i = 0; i < c.looks.size(); ++i, now += std::chrono::milliseconds(LOOK_MS)) {
            // Only the fields this test is about are set; the rest, the seat's among them, keep
            // TLockLook's defaults. It is made anew each time, so nothing from the last look stays
            // in it.
            TLockLook look;
            look.now = now;
            look.focused = c.looks[i].focused;
            look.shown = c.looks[i].shown;
            look.lockSeenOnlyByFocus = c.focusAlone;
            // The looks go straight to the rule, without the feed or the replay, so what is tested
            // is the rule's own answer to the focus.
            const TLockAnswer a = rule.Look(look);
            const TSays got = a.locked ? LOCKED : a.inFront ? IN_FRONT : AWAY;
            // One side is made a std::string so that the words are compared; two plain char
            // pointers would be compared by address. The words also read better in a failure than
            // the enum's numbers.
            EXPECT_EQ(Name(got), std::string(Name(c.looks[i].says))) << c.what << ", look " << i;
        }
    }
}

// A seat without a keyboard is given no keyboard focus ever: the pointer's or a finger's arrival on
// the window stands for the first focus (no locker lets either reach a window under it), and from
// then the shown window is in front. With neither a pointer nor a touch screen nothing can arrive,
// and the game plays at once. A seat with a keyboard waits for its focus, whatever passes over it.
TEST(LockRuleWithTheFocusAlone, ASeatWithoutAKeyboardWaitsForNoFocusThatCannotCome) {
    // The order is focused, reached, shown, one more than in the test above. They are all bools,
    // so a value put in the wrong place compiles and silently tests something else.
    struct TLookAt {
        bool focused, reached, shown;
        TSays says;
    };
    struct TCase {
        const char* what;
        // Two facts about the seat, the same for all looks of a case: whether it has a keyboard,
        // and whether it has a pointer or touch screen that could arrive on the window at all.
        // With both false there is nothing to wait for, so the game is never held.
        bool keyboard, canReach;
        std::vector<TLookAt> looks;
    };
    // The arrival needs to happen only once. In the pointer case the looks are locked, then in
    // front as it reaches the window, and still in front when it has left. With a keyboard the
    // same arrival changes nothing: the game stays locked through two looks until focused, and is
    // away when the focus goes though the pointer is over it.
    const TCase cases[] = {
        {"nothing but a screen: in front at once",
         false,
         false,
         {{false, false, true, IN_FRONT}, {false, false, true, IN_FRONT}}},
        {"nothing but a screen, the window minimised: away until shown",
         false,
         false,
         {{false, false, false, AWAY}, {false, false, true, IN_FRONT}}},
        {"a pointer alone: held until it reaches the window, in front after it leaves",
         false,
         true,
         {{false, false, true, LOCKED}, {false, true, true, IN_FRONT}, {false, false, true, IN_FRONT}}},
        {"a touch screen alone: held until a finger is put on the window",
         false,
         true,
         {{false, false, true, LOCKED}, {false, false, true, LOCKED}, {false, true, true, IN_FRONT}}},
        {"a keyboard: the pointer over the window is no focus",
         true,
         true,
         {{false, true, true, LOCKED}, {false, true, true, LOCKED}, {true, true, true, IN_FRONT}}},
        {"a keyboard: its focus taken away holds the game",
         true,
         true,
         {{true, false, true, IN_FRONT}, {false, true, true, AWAY}}},
    };
    for (const TCase& c : cases) {
        // New for each case, as the first focus or arrival is remembered by the rule and would
        // otherwise end the next case's hold before it began.
        TLockRule rule;
        WatchTime now{};
        for (size_t i = 0; i < c.looks.size(); ++i, now += std::chrono::milliseconds(LOOK_MS)) {
            TLockLook look;
            look.now = now;
            look.focused = c.looks[i].focused;
            // Told apart from the focus, and not folded into it, because what it is worth depends
            // on the seat: it stands for a focus only where there is no keyboard to be given one.
            look.reached = c.looks[i].reached;
            look.shown = c.looks[i].shown;
            // Set for all the cases, since the hold before the first focus exists only where a
            // lock can be seen in no other way. The seat's two fields are then what makes the
            // cases differ.
            look.lockSeenOnlyByFocus = true;
            look.seatHasKeyboard = c.keyboard;
            look.seatCanReach = c.canReach;
            const TLockAnswer a = rule.Look(look);
            const TSays got = a.locked ? LOCKED : a.inFront ? IN_FRONT : AWAY;
            // The index of the look is printed because a case may expect the same answer at
            // several looks in a row, and the answer alone would not tell which of them failed.
            EXPECT_EQ(Name(got), std::string(Name(c.looks[i].says))) << c.what << ", look " << i;
        }
    }
}

} // namespace lock_rule_test_cpp
