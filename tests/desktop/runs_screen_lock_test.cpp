// A screen locker over a level takes the game out of play as a minimise does: the level's clock
// and the music stop while it is locked, and play goes on after the unlock. i3lock takes the X keyboard by an
// active grab, which moves no focus the game is told of; a grab of a moment (a global hotkey, a media key)
// pauses nothing. Under sway, swaylock takes the keyboard focus away from the game. The game's sound is
// recorded by OpenAL Soft's wave writer; the level's clock is read from the trace ("level clock N" at each
// whole second it reaches).
#include "lock_checks.h"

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

// What happens on the desktop under the lock, while the locker holds the keyboard.
enum class TUnderTheLock {
    nothing,
    // Another program's window opens and closes (AWindowOpensAndCloses).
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
    if (under == TUnderTheLock::aWindow) return AWindowOpensAndCloses(run);
    Pause(1);
    // Away to the root and back: a focus set where it already is moves nothing.
    const Window root = DefaultRootWindow(static_cast<Display*>(run.screen->Connection()));
    run.Xdotool({"windowfocus", std::to_string(root)});
    Pause(0.5);
    run.Xdotool({"windowfocus", std::to_string(run.screen->WindowOfProcess(run.game.Pid()))});
}

// The game in level 1 on the X desktop, its sound to a WAV file. Where asked, another client first
// grabs the keyboard for 0.2 s: nothing pauses (no milestone, the clock and the music go on). Then
// i3lock -n holds the screen for 10 s without input: past the 2 s line the game is out of play, the
// clock and the music stopped; i3lock ended (the unlock), the clock and the music go on. i3lock
// takes the keyboard by a grab and moves no focus the game is told of: a game that waited for a
// focus change would play on behind the lock. Super+Q quits. On the bare X server the game has the focus as
// the pointer lies over its window (the server's focus follows the pointer there).
void LockAndUnlock(const TXDesktop& desktop) {
    TDesktopRun run;
    std::vector<std::string> programs = {"i3lock", "xdotool", "xmessage"};
    if (desktop.startWindowManager) programs.push_back(desktop.name);
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheLevel(run, {.programs = programs,
                             .fullScreen = desktop.fullScreen,
                             .ordinaryUser = desktop.ordinaryUser,
                             .desktop = desktop.startWindowManager,
                             .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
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
    }
    ShootTheLevel(run, desktop.momentsGrab ? 0 : 4, prefix);

    // The lock.
    LockAndUnlockTheLevel(run, sound,
                          {.name = "i3lock",
                           .argv = {"i3lock", "-n"},
                           .playedFrom = sound.Size() - sound.Bytes(3),
                           .underTheLock = [&] { UnderTheLock(run, desktop.under); }},
                          prefix);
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
// the game counts itself out of play, and back in play at the unlock; then it goes on to the title.
TEST(OpenboxRuns, ALockHeldBeforeTheGameStartsTakesItOutOfPlay) {
    TDesktopRun run;
    TProcess locker;
    const auto lockedDesktop = [&](TDesktopRun& r) {
        return r.StartOpenbox() && r.StartXClient(locker, {"i3lock", "-n"}, "i3lock.log") &&
               WaitUntil(10, [&] { return LockerCovers(r); });
    };
    if (!StartTheRun(run, {.programs = {"openbox", "i3lock", "xdotool"}, .desktop = lockedDesktop})) return;
    ASSERT_TRUE(locker.Running()) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("graphics open", 30)) << run.Logs();
    const double opened = Now();
    EXPECT_TRUE(run.WaitForMilestone("game suspended", 10))
        << "the game played on behind the lock" << run.Logs();
    std::cout << "out of play " << Now() - opened << " s after the window opened" << std::endl;
    EXPECT_FALSE(run.TraceHas("game resumed")) << run.Logs();
    run.SaveShot(run.Screenshot(), "i3lock-before-start-locked");

    locker.Stop();
    EXPECT_TRUE(run.WaitForMilestone("game resumed", 10))
        << "the unlock did not put the game in play" << run.Logs();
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
    ExpectOutOfPlayWhileLocked(run, sound, lock, beforeLock, lock.soundStart, GRAB_LINE);
    ASSERT_TRUE(run.game.Running()) << run.Logs();

    locker.Stop();
    ExpectPlayGoesOn(run, sound, lock);
    run.SaveShot(run.Screenshot(), "swaylock-unlocked");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

} // namespace screen_lock_runs_test_cpp
} // namespace desktop
