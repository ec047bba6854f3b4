// A screen locker over a level takes the game out of play as a minimise does: the level's clock
// and the music stop and the X screen saver may run while it is locked, and play goes on after the
// unlock. i3lock takes the X keyboard by an active grab, which moves no focus the game is told of;
// a grab of a moment (a global hotkey, a media key) pauses nothing. Under sway, swaylock takes the
// keyboard focus away from the game. The game's sound is recorded by OpenAL Soft's wave writer;
// the level's clock is read from the trace ("level clock N" at each whole second it reaches).
#include "desktop_checks.h"
#include "desktop_session.h"
#include "wave_recording.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace desktop {
namespace screen_lock_runs_test_cpp {

// How long a foreign grab may last before the game counts itself out of play, and a margin for
// its looks: it looks every 250 ms, the line counts from the first look that saw the lock, and on
// a starved machine a look waits on the X server for a second or more (up to 3 s measured at four
// runs at once on two busy cores).
constexpr double GRAB_LINE = 2.0, LINE_MARGIN = 1.5;
// How long an X locker holds the screen: long enough past the line and its margin that a clock
// running on or music playing on behind it would show.
constexpr double X_LOCK_HELD = 10.0;
// The sound already mixed when the game goes out of play, written after its milestone.
constexpr double MIXED_AHEAD = 1.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The level's clock as the trace gives it: each whole second it reached, and when (in seconds
// since the Unix epoch, as Now()).
struct TClockReading {
    double when = 0;
    int second = 0;
};

// A line of the game's trace: when (as Now()) and what.
struct TTraceLine {
    double when = 0;
    std::string what;
};

std::vector<TTraceLine> TraceLines(const TDesktopRun& run) {
    std::istringstream lines(run.user.dir.Read("trace.txt"));
    std::vector<TTraceLine> trace;
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            trace.push_back({std::atof(line.c_str()) / 1e6, line.substr(space + 1)});
    }
    return trace;
}

std::vector<TClockReading> LevelClock(const TDesktopRun& run) {
    std::vector<TClockReading> readings;
    const std::string mark = "level clock ";
    for (const TTraceLine& line : TraceLines(run))
        if (line.what.rfind(mark, 0) == 0)
            readings.push_back({line.when, std::stoi(line.what.substr(mark.size()))});
    return readings;
}

// The last second the clock had reached at the moment; -1 before its first.
int ClockSecondAt(const std::vector<TClockReading>& readings, double when) {
    int second = -1;
    for (const TClockReading& reading : readings)
        if (reading.when <= when) second = reading.second;
    return second;
}

// The clock at a moment it was running: its last whole second and the time since (at most one).
double RunningClockAt(const std::vector<TClockReading>& readings, double when) {
    for (auto it = readings.rbegin(); it != readings.rend(); ++it)
        if (it->when <= when) return it->second + std::min(1.0, when - it->when);
    return 0;
}

// Waits until the level's clock has reached the second; false if it did not within the time.
bool ClockReaches(const TDesktopRun& run, int second, double seconds) {
    return WaitUntil(seconds, [&] {
        const std::vector<TClockReading> readings = LevelClock(run);
        return !readings.empty() && readings.back().second >= second;
    });
}

// The last flip the trace counted by the moment (it counts every 60th); 0 before any.
long FlipAt(const TDesktopRun& run, double when) {
    long flip = 0;
    const std::string mark = "flip ";
    for (const TTraceLine& line : TraceLines(run))
        if (line.when <= when && line.what.rfind(mark, 0) == 0)
            flip = std::stol(line.what.substr(mark.size()));
    return flip;
}

// Waits until the level's clock has reached the second, telling a clock that stopped from one that
// runs slow: a frame gains the clock its time up to 50 ms and the game draws at most 60 frames a
// second, so every 60 frames it draws gain the clock a second at least. False once the game has
// drawn frames enough past the moment for the clock to get there, and three seconds' worth more,
// without it; a game that draws nothing meanwhile (its main thread standing still on a starved
// machine) is waited for up to the time given.
bool ClockGoesOnTo(const TDesktopRun& run, int second, double since, double seconds) {
    const int gain = second - ClockSecondAt(LevelClock(run), since);
    const long enough = FlipAt(run, since) + 60L * (gain + 3);
    bool reached = false;
    WaitUntil(seconds, [&] {
        const std::vector<TClockReading> readings = LevelClock(run);
        reached = !readings.empty() && readings.back().second >= second;
        return reached || (FlipAt(run, Now()) >= enough && Now() - since >= gain + 3);
    });
    return reached;
}

// Another X client takes the keyboard with an active grab on the root, on a connection of its own,
// holds it for the time and lets it go, as a global hotkey or a media key's program does.
// False when the grab was refused.
bool ForeignKeyboardGrab(const std::string& display, double seconds) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const int status =
        XGrabKeyboard(x, DefaultRootWindow(x), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(x, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XUngrabKeyboard(x, CurrentTime);
    XSync(x, False);
    XCloseDisplay(x);
    return status == GrabSuccess;
}

// A lock, from the moment the locker held the screen to its end, and the sound file's size at
// each; ran is when the game first ran under it.
struct TLockSpan {
    double start = 0, end = 0;
    long soundStart = 0, soundEnd = 0;
    double ran = 0;
};

// Whether another client holds the keyboard: the server refuses a grab of the run's own as already
// grabbed. One granted is let go at once, a grab of a moment that pauses nothing.
bool KeyboardHeldByAnother(TXDisplay& screen) {
    Display* x = static_cast<Display*>(screen.Connection());
    const int status =
        XGrabKeyboard(x, DefaultRootWindow(x), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(x, CurrentTime);
    XSync(x, False);
    return status == AlreadyGrabbed;
}

// Whether the top of the root's stack is a mapped window over the whole output, as a locker's
// cover is.
bool TopWindowCovers(TXDisplay& screen, const TRect& output) {
    Display* x = static_cast<Display*>(screen.Connection());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return false;
    bool covers = false;
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
        covers = a.x <= output.x && a.y <= output.y && a.x + a.width >= output.x + output.w &&
                 a.y + a.height >= output.y + output.h;
        break;
    }
    if (children) XFree(children);
    return covers;
}

// The lock's start: the moment the X server has the locker's cover on top of the screen and its
// keyboard grab (i3lock maps its window first, then grabs). Asked of the server rather than seen in
// screenshots, which take seconds on a starved machine. The screenshot of the cover's colour is
// kept as <prefix>-locked.png.
TLockSpan XLockHeld(TDesktopRun& run, TProcess& locker, const TWaveRecording& sound, const std::string& name,
                    const std::string& prefix) {
    const double started = Now();
    // As long as the game's standing still is waited for: the whole server can stall that long.
    const bool held = WaitUntil(60, [&] {
        return !locker.Running() ||
               (TopWindowCovers(*run.screen, run.output) && KeyboardHeldByAnother(*run.screen));
    });
    const TLockSpan lock{Now(), 0, sound.Size(), 0};
    EXPECT_TRUE(locker.Running()) << name << " ended by itself:\n" << run.user.dir.Read(name + ".log");
    EXPECT_TRUE(held) << name << " did not hold the keyboard with its cover on top within 60 s";
    std::cout << name << " held the screen " << lock.start - started << " s after the wait began"
              << std::endl;
    const platform::PixmapRef shot =
        run.WaitForScreen(prefix + "-locked", 10, [&](const platform::PixmapRef& s) {
            return !locker.Running() || UniformShare(s, run.output) > 0.99;
        });
    EXPECT_GT(UniformShare(shot, run.output), 0.99) << name << " does not cover the screen";
    return lock;
}

// Waits until a Wayland locker covers the screen with its colour (it takes the keyboard focus as
// it shows): the lock's start. The screenshot is kept as <prefix>-locked.png.
TLockSpan LockShown(TDesktopRun& run, TProcess& locker, const TWaveRecording& sound, const std::string& name,
                    const std::string& prefix) {
    const platform::PixmapRef shot =
        run.WaitForScreen(prefix + "-locked", 10, [&](const platform::PixmapRef& s) {
            return !locker.Running() || UniformShare(s, run.output) > 0.99;
        });
    const TLockSpan lock{Now(), 0, sound.Size(), 0};
    EXPECT_TRUE(locker.Running()) << name << " ended by itself:\n" << run.user.dir.Read(name + ".log");
    EXPECT_GT(UniformShare(shot, run.output), 0.99) << name << " does not cover the screen";
    return lock;
}

// When the game ran after the moment: the moment itself where it was out of play then (it draws
// nothing meanwhile), else its next line of the trace (a flip, a second of the level's clock, a
// milestone: all its main thread's); 0 while it has not run.
double RanAfter(const TDesktopRun& run, double when) {
    bool outOfPlay = false;
    for (const TTraceLine& line : TraceLines(run)) {
        if (line.when > when) return line.when;
        if (line.what == "game suspended" || line.what == "game resumed")
            outOfPlay = line.what == "game suspended";
    }
    return outOfPlay ? when : 0;
}

// When the game went out of play (its milestone; these runs take it out of play once); 0 while it
// has not.
double OutOfPlayAt(const TDesktopRun& run) {
    for (const TTraceLine& line : TraceLines(run))
        if (line.what == "game suspended") return line.when;
    return 0;
}

// Waits for the game to run under the lock: on a starved machine its main thread can stand still
// for seconds, waiting on the X server, while its music plays on; it can see the lock only once it
// runs again, so the lock's checks count from there. A game that stands still for 30 s is a fault
// of its own, named as such.
bool GameRunsUnder(const TDesktopRun& run, TLockSpan& lock) {
    WaitUntil(30, [&] { return RanAfter(run, lock.start) > 0; });
    lock.ran = RanAfter(run, lock.start);
    if (lock.ran == 0) return false;
    std::cout << "the game ran " << lock.ran - lock.start << " s into the lock" << std::endl;
    return true;
}

// The level's clock and the music over the lock: the clock advanced no further than the game's
// line for a grab (and a margin) past its reading at the lock's start, and the music is silent from
// the game's going out of play on; they played clearly before (from the sound file's size given).
// The clock, counted in the game's own time, judges when it went out of play: a main thread that
// stands still on a starved machine advances it no more than it sees the lock, while the music's
// thread plays on. A game that never went out of play is judged past its line from when it first
// ran under the lock.
void ExpectOutOfPlayWhileLocked(const TDesktopRun& run, const TWaveRecording& sound, const TLockSpan& lock,
                                long soundBefore) {
    const std::vector<TClockReading> readings = LevelClock(run);
    const double atStart = RunningClockAt(readings, lock.start);
    const int atEnd = ClockSecondAt(readings, lock.end);
    EXPECT_LE(atEnd - atStart, GRAB_LINE + LINE_MARGIN)
        << "the level's clock ran behind the lock: from " << atStart << " s at its start to " << atEnd
        << " s (a whole second reached) at its end, " << lock.end - lock.start << " s later";
    const std::optional<double> before = sound.Rms(soundBefore, lock.soundStart);
    EXPECT_GT(before.value_or(0), MUSIC_PLAYING)
        << "no music before the lock: RMS " << Shown(before) << " in " << sound.Describe();
    // A device the game stopped writes nothing, which is silent too.
    const double outOfPlay = OutOfPlayAt(run);
    const double silentFrom =
        outOfPlay > 0 ? std::max(outOfPlay, lock.start) + MIXED_AHEAD : lock.ran + GRAB_LINE + LINE_MARGIN;
    const std::optional<double> locked =
        sound.Rms(lock.soundStart + sound.Bytes(silentFrom - lock.start), lock.soundEnd);
    std::cout << "over the lock: the clock from " << atStart << " s to " << atEnd << " s in "
              << lock.end - lock.start << " s; the music's RMS " << Shown(before) << " before, "
              << Shown(locked) << " locked" << std::endl;
    EXPECT_LT(locked.value_or(0), SILENT) << "the music played on behind the lock: RMS " << Shown(locked)
                                          << " against " << Shown(before) << " before";
    // The trace says when the game took itself out of play, and what it did before.
    if (::testing::Test::HasFailure()) std::cout << run.Logs() << std::endl;
}

// After the unlock, play goes on: the clock runs again and the music comes back.
void ExpectPlayGoesOn(const TDesktopRun& run, const TWaveRecording& sound, const TLockSpan& lock) {
    const int stoppedAt = ClockSecondAt(LevelClock(run), lock.end);
    // Waited for as after a grab of a moment: on a starved machine the clock runs slow.
    EXPECT_TRUE(ClockGoesOnTo(run, stoppedAt + 2, Now(), 60))
        << "the level's clock did not go on after the unlock: still " << ClockSecondAt(LevelClock(run), Now())
        << " s" << run.Logs();
    // The music may fade in after the resume: its first second and a half are not counted.
    const long unlocked = sound.Size();
    Pause(4);
    const std::optional<double> after = RmsSince(sound, unlocked, 1.5);
    std::cout << "after the unlock: the music's RMS " << Shown(after) << ", the clock at "
              << ClockSecondAt(LevelClock(run), Now()) << " s" << std::endl;
    EXPECT_GT(after.value_or(0), MUSIC_PLAYING)
        << "the music did not come back after the unlock: RMS " << Shown(after) << " in " << sound.Describe();
}

// What happens on the desktop under the lock, while the locker holds the keyboard.
enum class TUnderTheLock {
    nothing,
    // Another program's window (a chat, a notification) opens and closes 2.5 s later: the window
    // manager gives it the focus, then the game's window back.
    aWindow,
    // Another client sets the input focus away from the game's window and back.
    theFocusSet,
};

// How an X desktop shows the game: under a window manager or none, full screen or in a window.
struct TXDesktop {
    const char* name;
    bool (TDesktopRun::*startWindowManager)(); // none: the bare X server
    bool fullScreen;
    bool momentsGrab;  // a grab of 0.2 s before the lock
    bool ordinaryUser; // the game run by an ordinary user (TDesktopRun::AsOrdinaryUser)
    TUnderTheLock under = TUnderTheLock::nothing;
};

// The desktop's own doings under the lock, a second into it.
void UnderTheLock(TDesktopRun& run, TUnderTheLock under) {
    if (under == TUnderTheLock::nothing) return;
    Pause(1);
    if (under == TUnderTheLock::theFocusSet) {
        // Away to the root and back: a focus set where it already is moves nothing.
        const Window root = DefaultRootWindow(static_cast<Display*>(run.screen->Connection()));
        run.Xdotool({"windowfocus", std::to_string(root)});
        Pause(0.5);
        run.Xdotool({"windowfocus", std::to_string(run.screen->WindowOfProcess(run.game.Pid()))});
        return;
    }
    TProcess other;
    ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-center", "a message under the lock"}, "other.log"));
    Pause(2.5);
    other.Stop();
}

// The game in level 1 on the X desktop, its sound to a WAV file and the X screen saver at 3 s
// (xset s 3 3). Where asked, another client first grabs the keyboard for 0.2 s: nothing pauses
// (no milestone, the clock and the music go on, the saver stays held off). Then i3lock -n holds
// the screen for 10 s without input: past the 2 s line the game is out of play, the clock and the
// music stopped, the saver let run; i3lock ended (the unlock), the clock and the music go on and
// the saver is held off again. i3lock takes the keyboard by a grab and moves no focus the game is
// told of: a game that waited for a focus change would play on behind the lock, the saver held off
// throughout. Super+Q quits. On the bare X server the game has the focus as the pointer lies over
// its window (the server's focus follows the pointer there).
void LockAndUnlock(const TXDesktop& desktop) {
    TDesktopRun run;
    std::vector<std::string> programs = {"i3lock", "xdotool", "xmessage"};
    if (desktop.startWindowManager) programs.push_back(desktop.name);
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheRun(run, {.programs = programs,
                           .fullScreen = desktop.fullScreen,
                           .ordinaryUser = desktop.ordinaryUser,
                           .desktop = desktop.startWindowManager,
                           .saverSeconds = 3,
                           .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
    TXDisplay& x = *run.screen;
    const auto area =
        desktop.fullScreen ? std::function<TRect()>([&] { return run.output; }) : WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    ASSERT_TRUE(ClockReaches(run, 1, 30)) << "the level's clock never ran" << run.Logs();
    ASSERT_TRUE(x.SaverBlanking().has_value()) << "the Xvfb has no screen saver extension";
    const std::string prefix = std::string("i3lock-") + desktop.name;

    if (desktop.momentsGrab) {
        const long beforeGrab = sound.Size();
        const double grabbed = Now();
        const int clockAtGrab = ClockSecondAt(LevelClock(run), grabbed);
        ASSERT_TRUE(ForeignKeyboardGrab(run.XDisplay, 0.2)) << "the X server refused the grab";
        Pause(GRAB_LINE + 2);
        EXPECT_EQ(run.TraceCount("game suspended"), 0)
            << "a grab of 0.2 s took the game out of play" << run.Logs();
        // The clock gains at most 50 ms a frame, so on a starved machine it can run slower than
        // the wall clock: it is waited for, and only a clock that stopped while the game drew on
        // never gets there.
        EXPECT_TRUE(ClockGoesOnTo(run, clockAtGrab + 3, grabbed, 60))
            << "the level's clock stopped after a grab of 0.2 s: still "
            << ClockSecondAt(LevelClock(run), Now()) << " s" << run.Logs();
        const std::optional<double> afterGrab = RmsSince(sound, beforeGrab, 0);
        EXPECT_GT(afterGrab.value_or(0), MUSIC_PLAYING) << "the music stopped after a grab of 0.2 s: RMS "
                                                        << Shown(afterGrab) << " in " << sound.Describe();
    } else {
        // Longer than the saver's timeout since the last key.
        Pause(4);
    }
    EXPECT_EQ(x.SaverBlanking(), std::optional<bool>(false)) << "the saver ran over the level in play";
    run.SaveShot(run.Screenshot(), prefix + "-level");

    // The lock.
    const long beforeLock = sound.Size() - sound.Bytes(3);
    TProcess locker;
    ASSERT_TRUE(run.StartXClient(locker, {"i3lock", "-n"}, "i3lock.log"));
    TLockSpan lock = XLockHeld(run, locker, sound, "i3lock", prefix);
    ASSERT_TRUE(locker.Running()) << run.Logs();
    const int heldOff = run.TraceCount("screen saver held off");
    ASSERT_TRUE(GameRunsUnder(run, lock))
        << "the game stood still under the lock: nothing in its trace for 30 s" << run.Logs();
    UnderTheLock(run, desktop.under);
    // Out of play within the line of its own running, which a starved machine stretches.
    WaitUntil(30, [&] { return OutOfPlayAt(run) > 0; });
    const bool saverRan = WaitUntil(7, [&] { return x.SaverBlanking() == std::optional<bool>(true); });
    // Long enough past the game's line, and past its going out of play, for music playing on to show.
    Pause(std::max({0.0, X_LOCK_HELD - (Now() - lock.ran), OutOfPlayAt(run) + 5 - Now()}));
    lock.end = Now();
    lock.soundEnd = sound.Size();
    EXPECT_TRUE(saverRan) << "the screen saver did not run behind the lock";
    EXPECT_EQ(run.TraceCount("screen saver held off"), heldOff) << "the saver held off again under the lock";
    EXPECT_TRUE(run.TraceHas("game suspended")) << "no milestone of the game going out of play";
    EXPECT_EQ(run.TraceCount("game resumed"), 0)
        << "the game went back in play behind the lock" << run.Logs();
    ExpectOutOfPlayWhileLocked(run, sound, lock, beforeLock);
    ASSERT_TRUE(run.game.Running()) << run.Logs();

    // The unlock.
    locker.Stop();
    EXPECT_TRUE(WaitUntil(10, [&] { return x.SaverBlanking() == std::optional<bool>(false); }))
        << "the saver stayed on with the game unlocked";
    ExpectPlayGoesOn(run, sound, lock);
    EXPECT_TRUE(run.TraceHas("game resumed")) << "no milestone of the game back in play";
    EXPECT_EQ(x.SaverBlanking(), std::optional<bool>(false)) << "the saver ran over the level unlocked";
    run.SaveShot(run.Screenshot(), prefix + "-unlocked");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

TEST(OpenboxRuns, AScreenLockersGrabTakesTheLevelOutOfPlayAndAMomentsGrabDoesNot) {
    LockAndUnlock({"openbox", &TDesktopRun::StartOpenbox, true, true, false});
}

TEST(BareXRuns, AScreenLockersGrabTakesTheWindowedLevelOfAnOrdinaryUserOutOfPlay) {
    LockAndUnlock({"bare", nullptr, false, false, true});
}

// The window manager gives the focus to another program's window opened under the lock, then back
// to the game's: the game stays out of play until the unlock.
TEST(OpenboxRuns, AWindowOpenedAndClosedUnderTheLockLeavesTheLevelOutOfPlay) {
    LockAndUnlock({"openbox", &TDesktopRun::StartOpenbox, false, false, false, TUnderTheLock::aWindow});
}

// With no window manager, another client sets the focus away from the game's window and back under
// the lock.
TEST(BareXRuns, TheFocusSetUnderTheLockLeavesTheLevelOutOfPlay) {
    LockAndUnlock({"bare", nullptr, false, false, false, TUnderTheLock::theFocusSet});
}

// i3lock already holds the screen as the game starts under openbox: within seconds of its window
// the game counts itself out of play and lets the saver run, which it holds off again at the
// unlock; then it goes on to the title.
TEST(OpenboxRuns, ALockHeldBeforeTheGameStartsTakesItOutOfPlay) {
    TDesktopRun run;
    TProcess locker;
    const auto lockedDesktop = [&](TDesktopRun& r) {
        return r.StartOpenbox() && r.StartXClient(locker, {"i3lock", "-n"}, "i3lock.log") &&
               WaitUntil(10, [&] { return LockerCovers(r); });
    };
    if (!StartTheRun(
            run, {.programs = {"openbox", "i3lock", "xdotool"}, .desktop = lockedDesktop, .saverSeconds = 3}))
        return;
    TXDisplay& x = *run.screen;
    ASSERT_TRUE(locker.Running()) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("graphics open", 30)) << run.Logs();
    const double opened = Now();
    EXPECT_TRUE(run.WaitForMilestone("screen saver let run", 10))
        << "the game held the saver off behind the lock" << run.Logs();
    std::cout << "out of play " << Now() - opened << " s after the window opened" << std::endl;
    EXPECT_TRUE(WaitUntil(10, [&] { return x.SaverBlanking() == std::optional<bool>(true); }))
        << "the screen saver did not run behind the lock" << run.Logs();
    EXPECT_FALSE(run.TraceHas("screen saver held off")) << run.Logs();
    run.SaveShot(run.Screenshot(), "i3lock-before-start-locked");

    locker.Stop();
    EXPECT_TRUE(run.WaitForMilestone("screen saver held off", 10))
        << "the unlock did not put the game in play" << run.Logs();
    EXPECT_TRUE(WaitUntil(10, [&] { return x.SaverBlanking() == std::optional<bool>(false); }))
        << "the saver stayed on with the game unlocked";
    const auto output = [&] { return run.output; };
    ASSERT_TRUE(run.ToTitle(output)) << run.Logs();
    run.SaveShot(run.Screenshot(), "i3lock-before-start-unlocked");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// A title-bar drag under openbox over the windowed level: the window manager holds the keyboard
// for as long as the button is down, the game's window in sight and moving with the pointer.
// Nothing pauses: the level's clock goes on, the music too, no milestone of the game out of play.
// The drag lasts 4.2 s and is held on until the clock has reached its mark, five whole seconds past
// its second at the press: the clock gains at most 50 ms a frame, so on a starved machine it runs
// slower than the wall clock, and only a clock that stopped while the game drew on never gets
// there (ClockGoesOnTo); one that stopped past the game's line for a grab and the margin of its
// looks gains at most 3.5 s from the press and stays short of it.
TEST(OpenboxRuns, ATitleBarDragOfFourSecondsPausesNothing) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheRun(run, {.programs = {"openbox", "xdotool"},
                           .fullScreen = false,
                           .desktop = &TDesktopRun::StartOpenbox,
                           .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
    const auto area = WindowArea(*run.screen, run.game);
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    ASSERT_TRUE(ClockReaches(run, 1, 30)) << "the level's clock never ran" << run.Logs();
    const TRect before = area();
    // On the title bar, 10 pixels above the window's inside.
    const int fromX = before.x + 200, fromY = before.y - 10;
    const long soundBefore = sound.Size();
    const double start = Now();
    const int mark = ClockSecondAt(LevelClock(run), start) + 5;
    run.Xdotool({"mousemove", std::to_string(fromX), std::to_string(fromY)});
    run.Xdotool({"mousedown", "1"});
    for (int step = 1; step <= 14; ++step) {
        Pause(0.3);
        run.Xdotool({"mousemove", std::to_string(fromX - 8 * step), std::to_string(fromY + 4 * step)});
    }
    const bool reached = ClockGoesOnTo(run, mark, start, 60);
    const double end = Now();
    const long soundEnd = sound.Size();
    run.SaveShot(run.Screenshot(), "drag-openbox-held");
    run.Xdotool({"mouseup", "1"});
    Pause(0.5);
    const int clockAtEnd = ClockSecondAt(LevelClock(run), end);
    const std::optional<double> music = sound.Rms(soundBefore + sound.Bytes(0.5), soundEnd);
    std::cout << "over the drag of " << end - start << " s: the clock reached " << clockAtEnd
              << " s (its mark " << mark << " s), the music's RMS " << Shown(music) << std::endl;
    EXPECT_NE(area().x, before.x) << "the drag did not move the window" << run.Logs();
    EXPECT_EQ(run.TraceCount("game suspended"), 0) << "the drag took the game out of play" << run.Logs();
    EXPECT_TRUE(reached) << "the level's clock stopped during the drag: at " << clockAtEnd << " s after "
                         << end - start << " s, short of its mark " << mark << " s" << run.Logs();
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "the music stopped during the drag: RMS " << Shown(music);
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// sway, the game natively full screen in level 1, its sound to a WAV file: swaylock takes the
// keyboard focus from the game, which goes out of play (the clock and the music stop); swaylock
// ended, sway gives the focus back and play goes on.
TEST(SwayRuns, SwaylockTakesTheLevelOutOfPlayUntilItEnds) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    // sway refuses to run as root.
    if (!StartTheRun(run, {.programs = {"sway", "swaylock", "xdotool"},
                           .ordinaryUser = true,
                           .desktop = &TDesktopRun::StartSway,
                           .videoDriver = "wayland",
                           .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
    const auto output = [&] { return run.output; };
    ASSERT_TRUE(run.ToTitle(output)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(output)) << run.Logs();
    ASSERT_TRUE(ClockReaches(run, 3, 30)) << "the level's clock never ran" << run.Logs();
    run.SaveShot(run.Screenshot(), "swaylock-level");

    const long beforeLock = sound.Size() - sound.Bytes(3);
    TProcess locker;
    ASSERT_TRUE(run.StartWaylandClient(locker, {"swaylock"}, "swaylock.log"));
    TLockSpan lock = LockShown(run, locker, sound, "swaylock", "swaylock");
    ASSERT_TRUE(locker.Running()) << run.Logs();
    ASSERT_TRUE(GameRunsUnder(run, lock))
        << "the game stood still under the lock: nothing in its trace for 30 s" << run.Logs();
    Pause(std::max(0.0, 6 - (Now() - lock.ran)));
    lock.end = Now();
    lock.soundEnd = sound.Size();
    ExpectOutOfPlayWhileLocked(run, sound, lock, beforeLock);
    ASSERT_TRUE(run.game.Running()) << run.Logs();

    locker.Stop();
    ExpectPlayGoesOn(run, sound, lock);
    run.SaveShot(run.Screenshot(), "swaylock-unlocked");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

} // namespace screen_lock_runs_test_cpp
} // namespace desktop
