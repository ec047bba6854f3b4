// What each screen locker and each window manager was seen to do here, a recording a row: the focus
// events the game's window got from the grab on, the windows stacked above it meanwhile (their
// places, shapes and whose they are, as the X reader gives them), how long it held and whether the
// player touched anything. Recorded with real keys and clicks (xdotool) on Xvfb, under openbox
// unless named, over the game in a level. The rule must lock under every locker, and under no
// window manager's drag, menu or switcher, however it draws them; a habit met later is a new row.
#include "platform/window/desktop_follow.h"
#include "platform/window/focus_grab.h"
#include "platform/window/screen_cover.h"

#include <gtest/gtest.h>

#include <X11/X.h>

#include <chrono>
#include <vector>

using namespace platform;

namespace lock_recordings_test_cpp {

// Replays recorded locker and window manager sessions through the lock rule and checks when it
// locks. LocksAfter folds a row's focus events into a grab with GrabAfter, lets CoveredWhole judge
// its windows, and puts both results into one TDesktopMoment. TDesktopFollow is then asked at
// every 250 ms of made-up time until it locks or the hold ends. Grab and cover stay fixed through
// a replay; only the time and the time since input move. The rows are plain numbers, so no X
// server is needed.
struct TRecording {
    const char* what;
    // Order counts, since each event is applied to the grab the earlier ones left. Empty means the
    // game's window heard nothing, as when xmessage had the focus while i3lock took the keyboard.
    std::vector<TFocusNote> focus; // from the grab on
    // One picture stands for the whole hold: the game's rectangle, the monitors (filled in only
    // for the rows with two), the screen, then the windows with their children nested. Rectangles
    // are left, top, width, height, so {240, 69, 800, 600} spans 240 to 1040 across and 69 to 669
    // down. Children are placed from the screen's corner, not the parent's: xmessage's frame at
    // 40, 40 holds a child at 41, 60.
    TCoverScene scene;             // the windows above the game while it held
    // Also the length of the replay, its end included: 12000 gives 49 looks. It has to reach the
    // expected lock, or LocksAfter gives -1 first.
    int heldMs;
    // True keeps the time since input at 0 on every look, so such a row cannot lock by idleness;
    // false lets it grow with the hold.
    bool touched;     // the player moved or pressed something meanwhile
    // Compared for equality, so a lock one look too early fails as a late one does. Only multiples
    // of 250 up to heldMs can match, and 0 means the very first look.
    int locksAfterMs; // when the rule must lock; -1: never
};

// The first look, on the follower's 250 ms cadence, at which the rule locks; -1 for none.
int LocksAfter(const TRecording& r) {
    TGrab grab;
    // A FocusOut with NotifyGrab reports a grab as it is taken; a FocusIn with NotifyWhileGrabbed
    // can be the first word of one taken while another window had the focus. The two must not end
    // in the same TGrab, for their rows lock at 2000 and at 0.
    for (const TFocusNote& e : r.focus)
        grab = GrabAfter(e, grab);
    // Made anew for each row and kept across its looks, so the time counted in one recording
    // cannot leak into the next.
    TDesktopFollow follow;
    TDesktopMoment m;
    // Stays true under a grab as well: the grab reaches the rule through its own fields, not as a
    // lost focus.
    m.focused = true;
    // Called before the grab fields are filled in, so the follower opens on a game with the focus
    // and the hold starts at the loop's first look. The same size serves the 1280 by 720 rows too;
    // the game's recorded place reaches the rule only through CoveredWhole.
    follow.Opened(false, 800, 600, true, m);
    m.keyboardGrabbedAway = grab.held;
    // The last row turns on this: its scene is that of i3lock over the windowed game and only the
    // focus event differs, yet it must lock at 0 and not at 2000.
    m.grabBeganUnseen = grab.beganUnseen;
    // A cover counts only under a known grab. The first xmessage row has a window over the full
    // 1280 by 720, but no event came, so this stays false and the row expects -1.
    m.coveredByOthers = grab.held && CoveredWhole(r.scene);
    // A lock expected at 2000 falls on the ninth look (0, 250 and so on), and xtrlock's at 60000
    // on the 241st of 301. A lock due between two looks shows at the later one.
    for (int t = 0; t <= r.heldMs; t += 250) {
        // Made from t and not read from a clock, so xtrlock's 75 seconds take no real waiting and
        // a busy machine cannot shift the result.
        m.now = WatchTime(std::chrono::milliseconds(t));
        // Untouched, this equals t, so in xtrlock's row the grab and the quiet both reach 60000 ms
        // at the same look.
        m.sinceInput = std::chrono::milliseconds(r.touched ? 0 : t);
        // The moment carries the present time but not when the grab began, so the follower learns
        // how long it has lasted from the earlier looks. They must come in time order, with none
        // left out at the start.
        if (follow.Follow(m).locked) return t;
    }
    return -1;
}

// The rows expecting 2000 share one focus event, a 12000 ms hold and a touched game; only the
// scene differs, so a lone failure among them points to how the scene is read. Two of its limits:
// xsecurelock's 1278 by 718 window at 1, 1 leaves a one-pixel rim of the full-screen game bare and
// must still count as a whole cover. And a game at 881, 800 wide, ends at 1681, so its 401 columns
// past the 1280 screen need no cover.
TEST(LockRecordings, EveryLockerLocksAndNoWindowManagersGrabDoes) {
    // With two monitors neither cover is enough alone: the game spans 601 to 1401 and the covers
    // meet at 1024, hiding 423 and 377 columns. With its top at 320 it reaches down to 920 while
    // the left monitor ends at 768, so a strip of 423 by 152 stays uncovered where no monitor
    // shows it, and must not stop the lock. xtrlock's 1 by 1 window hides nothing of the game, so
    // that row waits for 60000 instead of 2000.
    const TRecording recordings[] = {
        {"no locker: the windowed game in a level under openbox",
         {},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}}}},
         12000,
         true,
         -1},
        {"no locker: the full-screen game in a level under openbox",
         {},
         TCoverScene{
             {0, 0, 1280, 720},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}}}},
         12000,
         true,
         -1},
        {"i3lock -n over the windowed game",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         12000,
         true,
         2000},
        {"i3lock -n over the full-screen game",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {0, 0, 1280, 720},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         12000,
         true,
         2000},
        {"slock over the windowed game",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         12000,
         true,
         2000},
        {"xsecurelock over the full-screen game, no compositor",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {0, 0, 1280, 720},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{1, 1, 1278, 718}, {{1, 1, 1278, 718}}, {{1, 1, 1278, 718}}, false, {}}}},
         12000,
         true,
         2000},
        {"xsecurelock over the full-screen game, picom running",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {0, 0, 1280, 720},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{1, 1, 1278, 718}, {{1, 1, 1278, 718}}, {{1, 1, 1278, 718}}, false, {}}}},
         12000,
         true,
         2000},
        {"xsecurelock over the full-screen game, XSECURELOCK_NO_COMPOSITE=1",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {0, 0, 1280, 720},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{
                  {0, 0, 1280, 720},
                  {{0, 0, 1280, 720}},
                  {{0, 0, 1280, 720}},
                  false,
                  {TStackedWindow{
                      {0, 0, 1280, 720},
                      {{0, 0, 1280, 720}},
                      {{0, 0, 1280, 720}},
                      false,
                      {TStackedWindow{
                          {0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}}}}}},
         12000,
         true,
         2000},
        {"xsecurelock over the windowed game, no compositor",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{1, 1, 1278, 718}, {{1, 1, 1278, 718}}, {{1, 1, 1278, 718}}, false, {}}}},
         12000,
         true,
         2000},
        {"xsecurelock over the windowed game, picom running",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{1, 1, 1278, 718}, {{1, 1, 1278, 718}}, {{1, 1, 1278, 718}}, false, {}}}},
         12000,
         true,
         2000},
        {"xsecurelock over the windowed game, XSECURELOCK_NO_COMPOSITE=1",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{
                  {0, 0, 1280, 720},
                  {{0, 0, 1280, 720}},
                  {{0, 0, 1280, 720}},
                  false,
                  {TStackedWindow{
                      {0, 0, 1280, 720},
                      {{0, 0, 1280, 720}},
                      {{0, 0, 1280, 720}},
                      false,
                      {TStackedWindow{
                          {0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}}}}}},
         12000,
         true,
         2000},
        {"xscreensaver locked over the windowed game, one monitor",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         12000,
         true,
         2000},
        {"xscreensaver locked over the windowed game across two unaligned monitors (1024x768+0+0, "
         "1024x968+1024+0)",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {601, 120, 800, 600},
             {{0, 0, 1024, 768}, {1024, 0, 1024, 968}},
             {0, 0, 2048, 968},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1024, 768}, {{0, 0, 1024, 768}}, {{0, 0, 1024, 768}}, false, {}},
              TStackedWindow{
                  {1024, 0, 1024, 968}, {{1024, 0, 1024, 968}}, {{1024, 0, 1024, 968}}, false, {}}}},
         12000,
         true,
         2000},
        {"xscreensaver locked over the windowed game across two unaligned monitors, its lower part in the "
         "strip below the left monitor no monitor shows",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {601, 320, 800, 600},
             {{0, 0, 1024, 768}, {1024, 0, 1024, 968}},
             {0, 0, 2048, 968},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1024, 768}, {{0, 0, 1024, 768}}, {{0, 0, 1024, 768}}, false, {}},
              TStackedWindow{
                  {1024, 0, 1024, 968}, {{1024, 0, 1024, 968}}, {{1024, 0, 1024, 968}}, false, {}}}},
         12000,
         true,
         2000},
        {"xtrlock: keyboard and pointer held, nothing drawn (a 1x1 InputOnly window)",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1, 1}, {{0, 0, 1, 1}}, {{0, 0, 1, 1}}, false, {}}}},
         75000,
         false,
         60000},
        {"i3lock -n over the windowed game lying partly past the screen's right edge",
         {{FocusOut, NotifyGrab, NotifyAncestor, false}},
         TCoverScene{
             {881, 80, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         12000,
         true,
         2000},
        {"i3lock -n taken while xmessage had the focus, xmessage still open",
         {},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{
                  {40, 40, 302, 125},
                  {{40, 40, 302, 125}},
                  {{40, 40, 302, 125}},
                  true,
                  {TStackedWindow{{41, 60, 300, 100},
                                  {{41, 60, 300, 100}},
                                  {{41, 60, 300, 100}},
                                  true,
                                  {TStackedWindow{{41, 60, 300, 100},
                                                  {{41, 60, 300, 100}},
                                                  {{41, 60, 300, 100}},
                                                  true,
                                                  {}}}},
                   TStackedWindow{
                       {41, 41, 300, 18},
                       {{41, 41, 300, 18}},
                       {{41, 41, 300, 18}},
                       true,
                       {TStackedWindow{{66, 41, 250, 3}, {{66, 41, 250, 3}}, {{66, 41, 250, 3}}, true, {}},
                        TStackedWindow{{41, 41, 25, 3}, {{41, 41, 25, 3}}, {{41, 41, 25, 3}}, true, {}},
                        TStackedWindow{{41, 41, 4, 18}, {{41, 41, 4, 18}}, {{41, 41, 4, 18}}, true, {}},
                        TStackedWindow{{316, 41, 25, 3}, {{316, 41, 25, 3}}, {{316, 41, 25, 3}}, true, {}},
                        TStackedWindow{{337, 41, 4, 18}, {{337, 41, 4, 18}}, {{337, 41, 4, 18}}, true, {}},
                        TStackedWindow{{93, 43, 196, 14}, {{93, 43, 196, 14}}, {{93, 43, 196, 14}}, true, {}},
                        TStackedWindow{{309, 44, 12, 12}, {{309, 44, 12, 12}}, {{309, 44, 12, 12}}, true, {}},
                        TStackedWindow{{325, 44, 12, 12}, {{325, 44, 12, 12}}, {{325, 44, 12, 12}}, true, {}},
                        TStackedWindow{{45, 43, 14, 14}, {{45, 43, 14, 14}}, {{45, 43, 14, 14}}, true, {}},
                        TStackedWindow{
                            {293, 44, 12, 12}, {{293, 44, 12, 12}}, {{293, 44, 12, 12}}, true, {}}}},
                   TStackedWindow{{40, 41, 1, 25}, {{40, 41, 1, 25}}, {{40, 41, 1, 25}}, true, {}},
                   TStackedWindow{{66, 40, 250, 1}, {{66, 40, 250, 1}}, {{66, 40, 250, 1}}, true, {}},
                   TStackedWindow{{40, 40, 26, 1}, {{40, 40, 26, 1}}, {{40, 40, 26, 1}}, true, {}},
                   TStackedWindow{{316, 40, 26, 1}, {{316, 40, 26, 1}}, {{316, 40, 26, 1}}, true, {}},
                   TStackedWindow{{341, 41, 1, 25}, {{341, 41, 1, 25}}, {{341, 41, 1, 25}}, true, {}},
                   TStackedWindow{{41, 59, 300, 1}, {{41, 59, 300, 1}}, {{41, 59, 300, 1}}, true, {}},
                   TStackedWindow{{40, 66, 1, 75}, {{40, 66, 1, 75}}, {{40, 66, 1, 75}}, true, {}},
                   TStackedWindow{{341, 66, 1, 75}, {{341, 66, 1, 75}}, {{341, 66, 1, 75}}, true, {}},
                   TStackedWindow{
                       {41, 161, 300, 3},
                       {{41, 161, 300, 3}},
                       {{41, 161, 300, 3}},
                       true,
                       {TStackedWindow{{41, 161, 25, 3}, {{41, 161, 25, 3}}, {{41, 161, 25, 3}}, true, {}},
                        TStackedWindow{{316, 161, 25, 3}, {{316, 161, 25, 3}}, {{316, 161, 25, 3}}, true, {}},
                        TStackedWindow{{66, 161, 1, 3}, {{66, 161, 1, 3}}, {{66, 161, 1, 3}}, true, {}},
                        TStackedWindow{{315, 161, 1, 3}, {{315, 161, 1, 3}}, {{315, 161, 1, 3}}, true, {}}}},
                   TStackedWindow{{67, 160, 248, 1}, {{67, 160, 248, 1}}, {{67, 160, 248, 1}}, true, {}},
                   TStackedWindow{{67, 164, 248, 1}, {{67, 164, 248, 1}}, {{67, 164, 248, 1}}, true, {}},
                   TStackedWindow{{40, 140, 1, 25}, {{40, 140, 1, 25}}, {{40, 140, 1, 25}}, true, {}},
                   TStackedWindow{{41, 160, 26, 1}, {{41, 160, 26, 1}}, {{41, 160, 26, 1}}, true, {}},
                   TStackedWindow{{41, 164, 26, 1}, {{41, 164, 26, 1}}, {{41, 164, 26, 1}}, true, {}},
                   TStackedWindow{{341, 140, 1, 25}, {{341, 140, 1, 25}}, {{341, 140, 1, 25}}, true, {}},
                   TStackedWindow{{315, 160, 26, 1}, {{315, 160, 26, 1}}, {{315, 160, 26, 1}}, true, {}},
                   TStackedWindow{{315, 164, 26, 1}, {{315, 164, 26, 1}}, {{315, 164, 26, 1}}, true, {}},
                   TStackedWindow{
                       {41, 60, 300, 100},
                       {{41, 60, 300, 100}},
                       {{41, 60, 300, 100}},
                       false,
                       {TStackedWindow{
                           {41, 60, 300, 100},
                           {{41, 60, 300, 100}},
                           {{41, 60, 300, 100}},
                           false,
                           {TStackedWindow{{45, 137, 38, 19},
                                           {{51, 137, 26, 1},
                                            {49, 138, 30, 1},
                                            {48, 139, 32, 1},
                                            {47, 140, 34, 1},
                                            {46, 141, 36, 2},
                                            {45, 143, 38, 7},
                                            {46, 150, 36, 2},
                                            {47, 152, 34, 1},
                                            {48, 153, 32, 1},
                                            {49, 154, 30, 1},
                                            {51, 155, 26, 1}},
                                           {{45, 137, 37, 18}},
                                           false,
                                           {}},
                            TStackedWindow{
                                {45, 64, 292, 68}, {{45, 64, 291, 67}}, {{45, 64, 291, 67}}, false, {}}}}}}}},
              TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         3000,
         true,
         -1},
        {"i3lock -n taken while xmessage had the focus, after xmessage closed under it",
         {{FocusIn, NotifyWhileGrabbed, NotifyNonlinear, false}},
         TCoverScene{
             {240, 69, 800, 600},
             {},
             {0, 0, 1280, 720},
             {TStackedWindow{{-100, -100, 1, 1}, {{-100, -100, 1, 1}}, {{-100, -100, 1, 1}}, true, {}},
              TStackedWindow{{0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {{0, 0, 1280, 720}}, false, {}}}},
         9000,
         true,
         0},
    };
    // EXPECT_EQ lets the remaining rows run after a failure. The two xmessage rows belong
    // together: while xmessage is open the game must stay unlocked for all 3000 ms, and once it
    // closes, the focus returning under the grab makes the lock due at once.
    for (const TRecording& r : recordings)
        EXPECT_EQ(LocksAfter(r), r.locksAfterMs) << r.what;
}

} // namespace lock_recordings_test_cpp
