// Which changes of the window's full-screen state are the desktop's own, and which are its answers
// to the game's requests: the desktop's state as a run of reads on a simulated clock.
#include "platform/window/full_screen_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace full_screen_watch_test_cpp {

using namespace platform;

enum class WatchOp { Ask, See, SeeUntil, Hide, Take, Stop };
// Lies outside 0 and 1, so one int can hold both states and the absence of a change.
constexpr int NO_CHANGE = -1;

// One step at ms: the game asks for a state, the desktop is read (once, or every 50 ms up to
// `until`, as the game polls it), the window is read hidden (minimised), or the game takes the
// change (expected: 0, 1 or NO_CHANGE).
struct TWatchStep {
    WatchOp op;
    // Only Ask, See and SeeUntil pass a time to the watch. For Hide, Take and Stop it serves just
    // the failure text, so a late Take does not move the watch's clock: a deadline passes only
    // when a read at or after it arrives.
    int ms;
    // The runner does not read it for Hide and Stop, whose rows put 0.
    int value; // the state asked for or seen; what Take expects
    int until = 0;
};

struct TWatchCase {
    const char* what;
    // Steps run in the order written, so their times have to be in ascending order within a case.
    std::vector<TWatchStep> steps;
};

// Counts milliseconds from the clock's epoch, so the cases run without sleeping and give the same
// result each time.
WatchTime WatchAt(int ms) {
    return WatchTime(std::chrono::milliseconds(ms));
}

TEST(FullScreenWatch, TellsTheDesktopsOwnChangesFromItsAnswers) {
    // Two periods decide these rows. An answer that matches the request settles one second after
    // it first appears: seen at 350, a different state at 1100 is still part of the answer, while
    // one seen at 0 is settled by 1010. Without a settled answer the watch waits four seconds from
    // the request: asked at 0, a read at 3950 reports nothing and the read at 4000 makes the
    // desktop's state its word. After hiding, the four seconds start at the first visible read, so
    // 6000 gives 10000, unless a newer request was made meanwhile.
    const TWatchCase cases[] = {
        {"i3's Mod+f on a window the game opened, and again",
         {{WatchOp::Ask, 0, 0},
          {WatchOp::SeeUntil, 0, 0, 2000},
          {WatchOp::Take, 2000, NO_CHANGE},
          {WatchOp::See, 2050, 1},
          {WatchOp::Take, 2060, 1},
          {WatchOp::Take, 2070, NO_CHANGE},
          {WatchOp::SeeUntil, 2100, 1, 3000},
          {WatchOp::Take, 3000, NO_CHANGE},
          {WatchOp::See, 3050, 0},
          {WatchOp::Take, 3060, 0}}},
        {"full screen asked and given a few reads later",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 0, 300},
          {WatchOp::SeeUntil, 350, 1, 3000},
          {WatchOp::Take, 3000, NO_CHANGE}}},
        {"Mir's first answer in the windowed state, SDL having taken the request at once",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 400},
          {WatchOp::SeeUntil, 450, 0, 700},
          {WatchOp::SeeUntil, 750, 1, 3000},
          {WatchOp::Take, 3000, NO_CHANGE},
          {WatchOp::See, 3100, 0},
          {WatchOp::Take, 3110, 0}}},
        {"two switches one after the other, the window manager taking each in turn",
         {{WatchOp::Ask, 0, 0},
          {WatchOp::SeeUntil, 0, 0, 1500},
          {WatchOp::Ask, 1500, 1},
          {WatchOp::Ask, 1550, 0},
          {WatchOp::SeeUntil, 1600, 1, 1800},
          {WatchOp::SeeUntil, 1850, 0, 4000},
          {WatchOp::Take, 4000, NO_CHANGE}}},
        {"a request the desktop never answers: its state is its word at the answer's time",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 0, 3950},
          {WatchOp::Take, 3950, NO_CHANGE},
          {WatchOp::See, 4000, 0},
          {WatchOp::Take, 4000, 0}}},
        {"a request never answered, its word undone before the game took it",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 0, 4000},
          {WatchOp::See, 4050, 1},
          {WatchOp::Take, 4100, NO_CHANGE}}},
        {"the answer counts as given a second after it came, not after the request",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 0, 300},
          {WatchOp::SeeUntil, 350, 1, 1050},
          {WatchOp::See, 1100, 0},
          {WatchOp::Take, 1110, NO_CHANGE},
          {WatchOp::SeeUntil, 1150, 0, 4000},
          {WatchOp::Take, 4000, 0}}},
        {"the desktop's change just at the second the answer took is its own",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 1000},
          {WatchOp::See, 1010, 0},
          {WatchOp::Take, 1020, 0}}},
        {"the desktop's own change while it answers the game's: taken once the answer's time is up",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 500},
          {WatchOp::SeeUntil, 550, 0, 3900},
          {WatchOp::Take, 3900, NO_CHANGE},
          {WatchOp::SeeUntil, 3950, 0, 4100},
          {WatchOp::Take, 4100, 0}}},
        {"the desktop's change undone before the game took it",
         {{WatchOp::Ask, 0, 0},
          {WatchOp::SeeUntil, 0, 0, 1500},
          {WatchOp::See, 1550, 1},
          {WatchOp::See, 1600, 0},
          {WatchOp::Take, 1650, NO_CHANGE}}},
        {"the game's own switch after a change it did not take yet comes last",
         {{WatchOp::Ask, 0, 0},
          {WatchOp::SeeUntil, 0, 0, 1500},
          {WatchOp::See, 1550, 1},
          {WatchOp::Ask, 1560, 0},
          {WatchOp::Take, 1570, NO_CHANGE},
          {WatchOp::SeeUntil, 1600, 0, 3000},
          {WatchOp::Take, 3000, NO_CHANGE}}},
        {"the full-screen window minimised (SDL asks out of full screen) and restored",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 2000},
          {WatchOp::Hide, 2050, 0},
          {WatchOp::Hide, 2300, 0},
          {WatchOp::Take, 5000, NO_CHANGE},
          {WatchOp::SeeUntil, 6000, 0, 6300},
          {WatchOp::Take, 6300, NO_CHANGE},
          {WatchOp::SeeUntil, 6350, 1, 9000},
          {WatchOp::Take, 9000, NO_CHANGE}}},
        {"minimised within a second of the game's switch, and restored",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 500},
          {WatchOp::Hide, 550, 0},
          {WatchOp::SeeUntil, 7000, 0, 7200},
          {WatchOp::Take, 7200, NO_CHANGE},
          {WatchOp::SeeUntil, 7250, 1, 10000},
          {WatchOp::Take, 10000, NO_CHANGE}}},
        {"restored but left a window by the desktop: its word once the answer's time is up",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 2000},
          {WatchOp::Hide, 2050, 0},
          {WatchOp::SeeUntil, 6000, 0, 9900},
          {WatchOp::Take, 9900, NO_CHANGE},
          {WatchOp::SeeUntil, 9950, 0, 10100},
          {WatchOp::Take, 10100, 0}}},
        {"a switch taken while minimised: the answer's time runs from the switch",
         {{WatchOp::Ask, 0, 1},
          {WatchOp::SeeUntil, 0, 1, 2000},
          {WatchOp::Hide, 2050, 0},
          {WatchOp::Stop, 3000, 0},
          {WatchOp::Ask, 3000, 0},
          {WatchOp::SeeUntil, 5000, 1, 6950},
          {WatchOp::Take, 6950, NO_CHANGE},
          {WatchOp::See, 7000, 1},
          {WatchOp::Take, 7000, 1}}},
        {"a change not taken when the mode closed is gone",
         {{WatchOp::Ask, 0, 0},
          {WatchOp::SeeUntil, 0, 0, 1500},
          {WatchOp::See, 1550, 1},
          {WatchOp::Stop, 1600, 0},
          {WatchOp::Take, 1650, NO_CHANGE}}},
        {"no mode open: nothing is watched",
         {{WatchOp::Ask, 0, 0},
          {WatchOp::SeeUntil, 0, 0, 1500},
          {WatchOp::Stop, 1500, 0},
          {WatchOp::SeeUntil, 1550, 1, 3000},
          {WatchOp::Take, 3000, NO_CHANGE}}},
    };
    for (const TWatchCase& c : cases) {
        // A new watch for each case, so that no request or untaken change carries over from the
        // row before.
        TFullScreenWatch watch;
        for (const TWatchStep& step : c.steps) {
            const std::string where = std::string(c.what) + ", at " + std::to_string(step.ms) + " ms";
            switch (step.op) {
            case WatchOp::Ask:
                // A new request replaces the one before it and drops a change not yet taken. In
                // the case of two switches, the full-screen reads from 1600 to 1800 are a late
                // answer to the first request and must not be reported.
                watch.Asked(step.value != 0, WatchAt(step.ms));
                break;
            case WatchOp::See:
                watch.Seen(step.value != 0, WatchAt(step.ms));
                break;
            case WatchOp::SeeUntil:
                // The end is included: 350 to 1050 makes 15 reads. The spans in the table are
                // multiples of 50, so the last read falls exactly on `until`, which the rows about
                // deadlines depend on.
                for (int ms = step.ms; ms <= step.until; ms += 50)
                    watch.Seen(step.value != 0, WatchAt(ms));
                break;
            case WatchOp::Hide:
                // Tells the watch that the window cannot be judged for now. The windowed state
                // read after restoring is then not taken as the desktop's wish until the wait has
                // run out.
                watch.Hidden();
                break;
            case WatchOp::Take: {
                // Taking a change also clears it: in the first case the Take at 2060 gets 1 and
                // the one at 2070 gets nothing. A change undone before it is taken is not reported
                // either, as with full screen at 1550 and a window again at 1600.
                const std::optional<bool> change = watch.TakeChange();
                // The optional is tested before its value is read, because a change to windowed is
                // a present false and must come out as 0, not as NO_CHANGE.
                EXPECT_EQ(change ? int(*change) : NO_CHANGE, step.value) << where;
                break;
            }
            case WatchOp::Stop:
                // Drops a change that was not taken, and reads after it count for nothing until
                // the next Ask: in the last case, full screen seen from 1550 to 3000 reports no
                // change.
                watch.Stop();
                break;
            }
        }
    }
}

} // namespace full_screen_watch_test_cpp
