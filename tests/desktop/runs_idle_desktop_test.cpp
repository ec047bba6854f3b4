// The desktop's idle time is the player's, under openbox with real events: an untouched title lets
// X's own screen saver come (and goes out of play while it is on: the music stops), the player's
// Shift ends both; a Shift every two seconds keeps the saver away; an idle locker that follows X's
// idle time (xautolock) locks an untouched title; and another program's grab of a second after the
// idle line untouched pauses nothing: only a grab held untouched for the whole line is a lock. The
// game's sound is recorded by OpenAL Soft's wave writer.
#include "lock_checks.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>

namespace desktop {
namespace runs_idle_desktop_test_cpp {

// X's saver timeout for these runs (xset s 8 0), and how long past it the saver may come on a
// starved machine: the server counts from the last input, the runs from their last key.
constexpr int SAVER_SECONDS = 8;
constexpr double SAVER_MARGIN = 6.0;
// The game's idle line, shortened through its seam: a grab is a lock only once it has been held
// this long with nothing touched.
constexpr int IDLE_LINE = 5;

// The windowed game on its title under openbox, its sound recorded to sound.wav. False where the
// run cannot go on.
bool StartTheTitle(TDesktopRun& run, const std::vector<std::string>& programs, int saverSeconds,
                   TEnvChanges seams = {}) {
    const TEnvChanges sound = run.SoundToWave(run.user.dir / "sound.wav");
    seams.insert(sound.begin(), sound.end());
    std::vector<std::string> needed = {"openbox", "xdotool", "xset"};
    needed.insert(needed.end(), programs.begin(), programs.end());
    if (!StartTheRun(run, {.programs = needed,
                           .fullScreen = false,
                           .desktop = &TDesktopRun::StartOpenbox,
                           .seams = seams}))
        return false;
    EXPECT_TRUE(run.ToTitle(WindowArea(*run.screen, run.game))) << run.Logs();
    // Only once on the title: a starved machine's slow start would let the saver come before it.
    if (saverSeconds > 0) SetTheScreenSaver(run, saverSeconds);
    return !::testing::Test::HasFailure();
}

bool SaverOnWithin(TXDisplay& x, double seconds) {
    return WaitUntil(seconds, [&] { return x.SaverBlanking() == std::optional<bool>(true); });
}

// Untouched, X's saver comes on over the title within its timeout: the game goes out of play and
// its music stops. A Shift ends the saver and puts the game back in play, the music with it.
TEST(OpenboxRuns, TheScreenSaverComesOverAnUntouchedTitleAndAShiftEndsIt) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheTitle(run, {"xset"}, SAVER_SECONDS)) return;
    TXDisplay& x = *run.screen;
    ASSERT_TRUE(x.SaverBlanking().has_value()) << "the Xvfb has no screen saver extension";
    const double untouched = Now();
    const bool blanked = SaverOnWithin(x, SAVER_SECONDS + SAVER_MARGIN);
    std::cout << "the saver " << (blanked ? "came " + std::to_string(Now() - untouched) + " s" : "never came")
              << " after the last touch" << std::endl;
    ASSERT_TRUE(blanked) << "the game held the screen saver off over an untouched title" << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("game suspended", 5))
        << "the game played on under the saver" << run.Logs();
    const long away = sound.Size();
    Pause(MIXED_AHEAD + 4);
    const std::optional<double> underTheSaver = sound.Rms(away + sound.Bytes(MIXED_AHEAD), sound.Size());
    std::cout << "the music's RMS under the saver " << Shown(underTheSaver) << std::endl;
    EXPECT_LT(underTheSaver.value_or(0), SILENT) << "the music played on under the saver" << run.Logs();
    EXPECT_FALSE(run.TraceHas("game resumed")) << "back in play under the saver" << run.Logs();

    run.Press({"shift"});
    EXPECT_TRUE(WaitUntil(5, [&] { return x.SaverBlanking() == std::optional<bool>(false); }))
        << "the saver stayed on after a Shift";
    EXPECT_TRUE(run.WaitForMilestone("game resumed", 10)) << "not back in play after the Shift" << run.Logs();
    const long back = sound.Size();
    Pause(3);
    const std::optional<double> music = RmsSince(sound, back, 1.0);
    std::cout << "the music's RMS after the Shift " << Shown(music) << std::endl;
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "no music after the Shift" << run.Logs();
    run.SaveShot(run.Screenshot(), "idle-saver-after-shift");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// The player's own keys keep the desktop awake: a Shift every two seconds for twice the saver's
// timeout, and the saver never comes, nor does the game leave play.
TEST(OpenboxRuns, AShiftEveryTwoSecondsKeepsTheScreenSaverAway) {
    TDesktopRun run;
    if (!StartTheTitle(run, {"xset"}, SAVER_SECONDS)) return;
    TXDisplay& x = *run.screen;
    ASSERT_TRUE(x.SaverBlanking().has_value()) << "the Xvfb has no screen saver extension";
    bool blanked = false;
    for (int press = 0; press < SAVER_SECONDS; ++press) {
        run.Press({"shift"});
        blanked = blanked || SaverOnWithin(x, 2);
    }
    EXPECT_FALSE(blanked) << "the saver came with the player pressing a key every two seconds";
    EXPECT_FALSE(run.TraceHas("game suspended"))
        << "the game left play under the player's keys" << run.Logs();
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// xautolock follows X's idle time: over an untouched title it starts i3lock within its minute (and
// its margin), and the game goes out of play under the lock.
TEST(OpenboxRuns, XautolockLocksAnUntouchedTitle) {
    TDesktopRun run;
    TProcess autolock;
    if (!StartTheTitle(run, {"xautolock", "i3lock"}, 0)) return;
    ASSERT_TRUE(
        run.StartXClient(autolock, {"xautolock", "-time", "1", "-locker", "i3lock -n"}, "xautolock.log"));
    const double untouched = Now();
    const bool locked = WaitUntil(100, [&] { return LockerCovers(run); });
    std::cout << "xautolock "
              << (locked ? "locked " + std::to_string(Now() - untouched) + " s" : "never locked")
              << " after the last touch" << std::endl;
    EXPECT_TRUE(locked) << "xautolock never locked the untouched title" << run.Logs()
                        << run.user.dir.Read("xautolock.log");
    if (locked) {
        EXPECT_TRUE(run.WaitForMilestone("game suspended", 10))
            << "the game played on under the lock" << run.Logs();
        run.SaveShot(run.Screenshot(), "idle-xautolock-locked");
    }
    autolock.Stop();
}

// After longer than the idle line untouched, another program grabs the keyboard for a second (a
// hotkey's tool, a menu opened and closed), the game's window in sight: nothing pauses, the music
// plays on.
TEST(OpenboxRuns, AGrabOfASecondAfterTheIdleLineUntouchedPausesNothing) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheTitle(run, {}, 0, {{"SLEETWHISTLE_IDLE_LOCK", std::to_string(IDLE_LINE)}})) return;
    run.Press({"shift"});
    Pause(IDLE_LINE + 2);
    const long before = sound.Size();
    ASSERT_TRUE(ForeignKeyboardGrab(run.XDisplay, 1.0)) << "the X server refused the grab";
    Pause(GRAB_LINE + LINE_MARGIN);
    EXPECT_EQ(run.TraceCount("game suspended"), 0) << "a grab of a second after " << IDLE_LINE + 2
                                                   << " s untouched took the game out of play" << run.Logs();
    const std::optional<double> music = RmsSince(sound, before, 0);
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "the music stopped after the grab: RMS " << Shown(music);
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

} // namespace runs_idle_desktop_test_cpp
} // namespace desktop
