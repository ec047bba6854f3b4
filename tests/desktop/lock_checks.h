// What the screen-lock runs share: the game's trace read in time (its milestones, the level's clock
// at each whole second it reaches, its flips), an X locker's hold of the screen as the X server
// tells it, and the level out of play over a lock and back in play after the unlock: the clock
// still, the music silent (recorded by OpenAL Soft's wave writer).
#pragma once

#include "desktop_checks.h"
#include "desktop_session.h"
#include "wave_recording.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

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

// Seconds since the Unix epoch, as the trace counts them.
double Now();

// The level's clock as the trace gives it: each whole second it reached, and when (as Now()).
struct TClockReading {
    double when = 0;
    int second = 0;
};

// A line of the game's trace: when (as Now()) and what.
struct TTraceLine {
    double when = 0;
    std::string what;
};

std::vector<TTraceLine> TraceLines(const TDesktopRun& run);
std::vector<TClockReading> LevelClock(const TDesktopRun& run);
// The last second the clock had reached at the moment; -1 before its first.
int ClockSecondAt(const std::vector<TClockReading>& readings, double when);
// The clock at a moment it was running: its last whole second and the time since (at most one).
double RunningClockAt(const std::vector<TClockReading>& readings, double when);
// Waits until the level's clock has reached the second; false if it did not within the time.
bool ClockReaches(const TDesktopRun& run, int second, double seconds);
// Waits until the level's clock has reached the second, telling a clock that stopped from one that
// runs slow: a frame gains the clock its time up to 50 ms and the game draws at most 60 frames a
// second, so every 60 frames it draws gain the clock a second at least. False once the game has
// drawn frames enough past the moment for the clock to get there, and three seconds' worth more,
// without it; a game that draws nothing meanwhile (its main thread standing still on a starved
// machine) is waited for up to the time given.
bool ClockGoesOnTo(const TDesktopRun& run, int second, double since, double seconds);
// The game started as asked (StartTheRun) and played to level 1, its clock running. False, with a
// fatal failure or a skip, where the run cannot go on: the test then returns.
bool StartTheLevel(TDesktopRun& run, const TRunStart& start);
// The level in play a few seconds more, its screenshot kept as <prefix>-level.png.
void ShootTheLevel(TDesktopRun& run, double seconds, const std::string& prefix);

// When the game went out of play (its first milestone of it); 0 while it has not.
double OutOfPlayAt(const TDesktopRun& run);

// A lock, from the moment the locker held the screen to its end, and the sound file's size at
// each; ran is when the game first ran under it.
struct TLockSpan {
    double start = 0, end = 0;
    long soundStart = 0, soundEnd = 0;
    double ran = 0;
};

// What an X locker shows while it holds the keyboard.
enum class TLockCover {
    window,  // a window of its own on top of the root's stack over the whole output (i3lock)
    picture, // one colour over the output, drawn where the root's stack does not show it
             // (xsecurelock draws in the compositor's overlay window)
    nothing, // the screen as it was (xtrlock)
};

// The lock's start: the moment the X server has the locker's keyboard grab and its cover (i3lock
// maps its window first, then grabs). Asked of the server rather than seen in screenshots, which
// take seconds on a starved machine, where the cover lies in the root's stack. The screenshot is
// kept as <prefix>-locked.png.
TLockSpan XLockHeld(TDesktopRun& run, TProcess& locker, const TWaveRecording& sound, TLockCover cover,
                    const std::string& name, const std::string& prefix);

// Waits for the game to run under the lock: on a starved machine its main thread can stand still
// for seconds, waiting on the X server, while its music plays on; it can see the lock only once it
// runs again, so the lock's checks count from there. A game that stands still for 30 s is a fault
// of its own, named as such.
bool GameRunsUnder(const TDesktopRun& run, TLockSpan& lock);

// The level's clock and the music over the lock: the clock advanced no further than the line (and
// a margin) past its reading at the lock's start, and the music is silent from the game's going
// out of play on; it played clearly between the sound file's two sizes given. The clock, counted in
// the game's own time, judges when it went out of play: a main thread that stands still on a
// starved machine advances it no more than it sees the lock, while the music's thread plays on. A
// game that never went out of play is judged past its line from when it first ran under the lock.
void ExpectOutOfPlayWhileLocked(const TDesktopRun& run, const TWaveRecording& sound, const TLockSpan& lock,
                                long playedFrom, long playedTo, double line);

// After the unlock, play goes on: the clock runs again and the music comes back.
void ExpectPlayGoesOn(const TDesktopRun& run, const TWaveRecording& sound, const TLockSpan& lock);

// Another program's window (a chat, a notification) opened under the lock a second into it and
// closed 2.5 s later: the window manager gives it the focus, then the game's window back.
void AWindowOpensAndCloses(TDesktopRun& run);

// An X locker over the level in play.
struct TXLock {
    std::string name; // the locker's log, and its screenshots' prefix
    std::vector<std::string> argv;
    TLockCover cover = TLockCover::window;
    // Within which the game goes out of play once it ran under the lock.
    double line = GRAB_LINE;
    // The music heard in play before: from the sound file's size, to it or else to the lock.
    long playedFrom = 0, playedTo = 0;
    // The desktop's own doings under the lock, once the game has run under it.
    std::function<void()> underTheLock = {};
};

// The locker started over the level, and the checks of every lock run: the game out of play
// within the line and never back in play while locked, the clock still, the music silent; the
// locker ended (the unlock), play going on, "game resumed" in the trace. The screenshots are
// <prefix>-locked.png and <prefix>-unlocked.png.
void LockAndUnlockTheLevel(TDesktopRun& run, const TWaveRecording& sound, const TXLock& lock,
                           const std::string& prefix);

// Another X client takes the keyboard with an active grab on the root, on a connection of its own,
// holds it for the time and lets it go, as a global hotkey or a media key's program does.
// False when the grab was refused.
bool ForeignKeyboardGrab(const std::string& display, double seconds);

} // namespace desktop
