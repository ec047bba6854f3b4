#include "lock_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>

namespace desktop {

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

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

int ClockSecondAt(const std::vector<TClockReading>& readings, double when) {
    int second = -1;
    for (const TClockReading& reading : readings)
        if (reading.when <= when) second = reading.second;
    return second;
}

double RunningClockAt(const std::vector<TClockReading>& readings, double when) {
    for (auto it = readings.rbegin(); it != readings.rend(); ++it)
        if (it->when <= when) return it->second + std::min(1.0, when - it->when);
    return 0;
}

bool ClockReaches(const TDesktopRun& run, int second, double seconds) {
    return WaitUntil(seconds, [&] {
        const std::vector<TClockReading> readings = LevelClock(run);
        return !readings.empty() && readings.back().second >= second;
    });
}

namespace lock_checks_cpp {

// The last flip the trace counted by the moment (it counts every 60th); 0 before any.
long FlipAt(const TDesktopRun& run, double when) {
    long flip = 0;
    const std::string mark = "flip ";
    for (const TTraceLine& line : TraceLines(run))
        if (line.when <= when && line.what.rfind(mark, 0) == 0)
            flip = std::stol(line.what.substr(mark.size()));
    return flip;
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

} // namespace lock_checks_cpp

bool ClockGoesOnTo(const TDesktopRun& run, int second, double since, double seconds) {
    const int gain = second - ClockSecondAt(LevelClock(run), since);
    const long enough = lock_checks_cpp::FlipAt(run, since) + 60L * (gain + 3);
    bool reached = false;
    WaitUntil(seconds, [&] {
        const std::vector<TClockReading> readings = LevelClock(run);
        reached = !readings.empty() && readings.back().second >= second;
        return reached || (lock_checks_cpp::FlipAt(run, Now()) >= enough && Now() - since >= gain + 3);
    });
    return reached;
}

namespace lock_checks_cpp {

void LevelSteps(TDesktopRun& run, const TRunStart& start) {
    if (!StartTheRun(run, start)) return;
    const auto area = GameArea(run, start.fullScreen);
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    ASSERT_TRUE(ClockReaches(run, 1, 30)) << "the level's clock never ran" << run.Logs();
}

} // namespace lock_checks_cpp

bool StartTheLevel(TDesktopRun& run, const TRunStart& start) {
    lock_checks_cpp::LevelSteps(run, start);
    return !::testing::Test::HasFatalFailure() && !::testing::Test::IsSkipped();
}

void ShootTheLevel(TDesktopRun& run, double seconds, const std::string& prefix) {
    Pause(seconds);
    run.SaveShot(run.Screenshot(), prefix + "-level");
}

double OutOfPlayAt(const TDesktopRun& run) {
    for (const TTraceLine& line : TraceLines(run))
        if (line.what == "game suspended") return line.when;
    return 0;
}

namespace lock_checks_cpp {

// Whether the locker's cover shows: where it is a window, the server's stack says so; where it is
// only a picture, a screenshot does.
bool CoverShows(TDesktopRun& run, TLockCover cover) {
    if (cover == TLockCover::window) return run.screen->TopWindowCovers(run.output);
    if (cover == TLockCover::picture) return LockerCovers(run);
    return true;
}

} // namespace lock_checks_cpp

TLockSpan XLockHeld(TDesktopRun& run, TProcess& locker, const TWaveRecording& sound, TLockCover cover,
                    const std::string& name, const std::string& prefix) {
    const double started = Now();
    // As long as the game's standing still is waited for: the whole server can stall that long.
    const bool held = WaitUntil(60, [&] {
        return !locker.Running() ||
               (lock_checks_cpp::CoverShows(run, cover) && run.screen->KeyboardHeldByAnother());
    });
    const TLockSpan lock{Now(), 0, sound.Size(), 0};
    EXPECT_TRUE(locker.Running()) << name << " ended by itself:\n" << run.user.dir.Read(name + ".log");
    EXPECT_TRUE(held) << name << " did not hold the keyboard with its cover shown within 60 s";
    std::cout << name << " held the screen " << lock.start - started << " s after the wait began"
              << std::endl;
    if (cover == TLockCover::nothing) {
        run.SaveShot(run.Screenshot(), prefix + "-locked");
        return lock;
    }
    const platform::PixmapRef shot =
        run.WaitForScreen(prefix + "-locked", 10, [&](const platform::PixmapRef& s) {
            return !locker.Running() || UniformShare(s, run.output) > 0.99;
        });
    EXPECT_GT(UniformShare(shot, run.output), 0.99) << name << " does not cover the screen";
    return lock;
}

bool GameRunsUnder(const TDesktopRun& run, TLockSpan& lock) {
    WaitUntil(30, [&] { return lock_checks_cpp::RanAfter(run, lock.start) > 0; });
    lock.ran = lock_checks_cpp::RanAfter(run, lock.start);
    if (lock.ran == 0) return false;
    std::cout << "the game ran " << lock.ran - lock.start << " s into the lock" << std::endl;
    return true;
}

void ExpectOutOfPlayWhileLocked(const TDesktopRun& run, const TWaveRecording& sound, const TLockSpan& lock,
                                long playedFrom, long playedTo, double line) {
    const std::vector<TClockReading> readings = LevelClock(run);
    const double atStart = RunningClockAt(readings, lock.start);
    const int atEnd = ClockSecondAt(readings, lock.end);
    EXPECT_LE(atEnd - atStart, line + LINE_MARGIN)
        << "the level's clock ran behind the lock: from " << atStart << " s at its start to " << atEnd
        << " s (a whole second reached) at its end, " << lock.end - lock.start << " s later";
    const std::optional<double> before = sound.Rms(playedFrom, playedTo);
    EXPECT_GT(before.value_or(0), MUSIC_PLAYING)
        << "no music before the lock: RMS " << Shown(before) << " in " << sound.Describe();
    // A device the game stopped writes nothing, which is silent too.
    const double outOfPlay = OutOfPlayAt(run);
    const double silentFrom =
        outOfPlay > 0 ? std::max(outOfPlay, lock.start) + MIXED_AHEAD : lock.ran + line + LINE_MARGIN;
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

void AWindowOpensAndCloses(TDesktopRun& run) {
    Pause(1);
    TProcess other;
    ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-center", "a message under the lock"}, "other.log"));
    Pause(2.5);
    other.Stop();
}

void LockAndUnlockTheLevel(TDesktopRun& run, const TWaveRecording& sound, const TXLock& xLock,
                           const std::string& prefix) {
    TProcess locker;
    ASSERT_TRUE(run.StartXClient(locker, xLock.argv, xLock.name + ".log"));
    TLockSpan lock = XLockHeld(run, locker, sound, xLock.cover, xLock.name, prefix);
    ASSERT_TRUE(locker.Running()) << run.Logs();
    ASSERT_TRUE(GameRunsUnder(run, lock))
        << "the game stood still under the lock: nothing in its trace for 30 s" << run.Logs();
    if (xLock.underTheLock) xLock.underTheLock();
    // Out of play within the line of its own running, which a starved machine stretches.
    WaitUntil(30, [&] { return OutOfPlayAt(run) > 0; });
    // Long enough past the game's line, and past its going out of play, for music playing on to show.
    const double held = X_LOCK_HELD + xLock.line - GRAB_LINE;
    Pause(std::max({0.0, held - (Now() - lock.ran), OutOfPlayAt(run) + 5 - Now()}));
    lock.end = Now();
    lock.soundEnd = sound.Size();
    EXPECT_TRUE(run.TraceHas("game suspended")) << "no milestone of the game going out of play";
    EXPECT_EQ(run.TraceCount("game resumed"), 0)
        << "the game went back in play behind the lock" << run.Logs();
    ExpectOutOfPlayWhileLocked(run, sound, lock, xLock.playedFrom,
                               xLock.playedTo ? xLock.playedTo : lock.soundStart, xLock.line);
    ASSERT_TRUE(run.game.Running()) << run.Logs();

    // The unlock.
    locker.Stop();
    ExpectPlayGoesOn(run, sound, lock);
    EXPECT_TRUE(run.TraceHas("game resumed")) << "no milestone of the game back in play";
    run.SaveShot(run.Screenshot(), prefix + "-unlocked");
}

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

} // namespace desktop
