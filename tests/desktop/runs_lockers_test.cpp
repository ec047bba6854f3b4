// Every way a player locks the X screen takes the level out of play until the unlock, whatever
// the locker draws and wherever the game's window lies; what a window manager shows while the
// player holds its keys (Alt+Tab's outline and switcher) pauses nothing. Each run plays level 1
// with its sound recorded by OpenAL Soft's wave writer, and reads the level's clock from the trace
// (lock_checks.h).
#include "TempDir.h"
#include "lock_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
namespace runs_lockers_test_cpp {

// How long the level lies untouched under a locker that shows nothing before the game counts it
// a lock: the game's idle line shortened through its seam.
constexpr double IDLE_LINE = 5.0;
// How long before the run notes it the player's last touch may have reached the server: xdotool
// holds the key a moment and ends after its release.
constexpr double TOUCH_EARLY = 0.5;
// What Alt+Tab's outline and switcher change of the screen outside the game's window, at the
// least: a line around a window's frame.
constexpr int OUTLINE_PIXELS = 400;

// The xsecurelock run's locker: its helpers named (never the user's choice of saver), the X
// screen saver's blanking left to the X server (xsecurelock otherwise forces it after its own
// timeout).
const std::vector<std::string> XSECURELOCK = {
    "env",
    "XSECURELOCK_AUTH=/usr/libexec/xsecurelock/auth_x11",
    "XSECURELOCK_AUTHPROTO=/usr/libexec/xsecurelock/authproto_pam",
    "XSECURELOCK_GLOBAL_SAVER=/usr/libexec/xsecurelock/saver_multiplex",
    "XSECURELOCK_SAVER=/usr/libexec/xsecurelock/saver_blank",
    "XSECURELOCK_BLANK_TIMEOUT=-1",
    "xsecurelock"};

// xtrlock starts only for an account with a password, which a container's root and nobody lack:
// it runs in a user and mount namespace of its own, with a shadow file giving the account a
// password nobody can type (unlocked by its end, never by a password). The file lies in a folder of
// the test's own user: the run's folder may be an ordinary user's, out of reach of the namespace's
// root.
std::vector<std::string> Xtrlock(const testsupport::TempDir& files) {
    const std::string shadow = files.Write("shadow", "root:*the-run-gives-no-password*:20000::::::\n");
    return {"unshare", "-Urm", "sh", "-c", "mount --bind \"$1\" /etc/shadow && exec xtrlock",
            "xtrlock", shadow};
}

// Why the user and mount namespaces xtrlock runs in cannot be made here, or "".
std::string NoNamespaces(TDesktopRun& run) {
    TProcess probe;
    if (!probe.Start({"unshare", "-Urm", "true"}, {}, run.user.dir / "unshare.log") || !probe.WaitExit(10) ||
        probe.ExitStatus() != 0)
        return "unshare -Urm is refused here (" + run.user.dir.Read("unshare.log") +
               "): no user namespace for xtrlock's password";
    return "";
}

// The windowed level under openbox for i3lock, the sound recorded to sound.wav (StartTheLevel).
bool StartTheWindowedLevelUnderOpenbox(TDesktopRun& run) {
    return StartTheLevel(run, {.programs = {"openbox", "i3lock", "xdotool", "xmessage"},
                               .fullScreen = false,
                               .desktop = &TDesktopRun::StartOpenbox,
                               .seams = run.SoundToWave(run.user.dir / "sound.wav")});
}

// xsecurelock over the full-screen level under openbox (no compositor): its cover is its own
// window in the compositor's overlay, which the root's stack does not list, with an obscurer 1 px
// short of every edge on top.
TEST(OpenboxRuns, XsecurelockTakesTheFullScreenLevelOutOfPlay) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheLevel(run, {.programs = {"openbox", "xdotool", "xsecurelock"},
                             .desktop = &TDesktopRun::StartOpenbox,
                             .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
    ShootTheLevel(run, 4, "xsecurelock");
    LockAndUnlockTheLevel(run, sound,
                          {.name = "xsecurelock",
                           .argv = XSECURELOCK,
                           .cover = TLockCover::picture,
                           .playedFrom = sound.Size() - sound.Bytes(3)},
                          "xsecurelock");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// The windowed level moved partly past the screen's right edge under openbox, then i3lock -n: the
// lock covers all of the window the player can see. Another program's window opened under the lock
// and closed again brings the game back in play no more than at the window's full sight.
TEST(OpenboxRuns, ALockOverAWindowPartlyPastTheScreensEdgeTakesTheLevelOutOfPlay) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheWindowedLevelUnderOpenbox(run)) return;
    const auto area = GameArea(run, false);
    const std::string window = std::to_string(run.screen->WindowOfProcess(run.game.Pid()));
    run.Xdotool({"windowmove", window, std::to_string(OUTPUT_W - 500), "60"});
    const bool past = WaitUntil(10, [&] {
        const TRect inside = area();
        return inside.x + inside.w > OUTPUT_W + 100 && inside.x < OUTPUT_W;
    });
    ASSERT_TRUE(past) << "the window did not stay partly past the screen's right edge: " << Describe(area())
                      << run.Logs();
    ShootTheLevel(run, 4, "i3lock-past-the-edge");
    LockAndUnlockTheLevel(run, sound,
                          {.name = "i3lock",
                           .argv = {"i3lock", "-n"},
                           .playedFrom = sound.Size() - sound.Bytes(3),
                           .underTheLock = [&] { AWindowOpensAndCloses(run); }},
                          "i3lock-past-the-edge");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// Another program's window has the focus over the windowed level (the game out of play for it)
// when i3lock -n locks; under the lock that window closes and openbox gives the game's window the
// focus. The game stays out of play until the unlock, which it has the focus at.
TEST(OpenboxRuns, TheFocusComingBackUnderALockTakenOverAnotherWindowLeavesTheLevelOutOfPlay) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartTheWindowedLevelUnderOpenbox(run)) return;
    TXDisplay& x = *run.screen;
    const unsigned long game = x.WindowOfProcess(run.game.Pid());
    ShootTheLevel(run, 4, "i3lock-over-another");
    const long playedTo = sound.Size();
    TProcess other;
    ASSERT_TRUE(
        run.StartXClient(other, {"xmessage", "-geometry", "300x80+40+40", "another program"}, "other.log"));
    run.Xdotool({"search", "--sync", "--onlyvisible", "--classname", "xmessage", "windowactivate"});
    ASSERT_TRUE(WaitUntil(10, [&] { return x.Focus() != 0 && x.Focus() != game; }))
        << "the other window took no focus" << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("game suspended", 10))
        << "the game played on with another window in front" << run.Logs();
    const auto closeTheOther = [&] {
        Pause(1);
        other.Stop();
        EXPECT_TRUE(WaitUntil(10, [&] { return x.Focus() == game; }))
            << "openbox did not give the game the focus under the lock: it is on " << x.Focus();
    };
    LockAndUnlockTheLevel(run, sound,
                          {.name = "i3lock",
                           .argv = {"i3lock", "-n"},
                           .playedFrom = playedTo - sound.Bytes(3),
                           .playedTo = playedTo,
                           .underTheLock = closeTheOther},
                          "i3lock-over-another");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// Whether the screen shows the window manager's Alt+Tab: pixels outside the game's window changed
// since the screenshot before (the game's own picture moves, the desktop around it does not).
int ChangedOutside(const platform::PixmapRef& before, const platform::PixmapRef& now, const TRect& game) {
    const platform::PixmapRef changed = ChangedPixels(now, before);
    return LitPixels(changed, Output()) - LitPixels(changed, game);
}

// The windowed level has the focus, another program's window beside it. Alt held, Tab to the other
// window and Tab back to the game, Alt released once the level's clock has gone five whole seconds
// on and four have passed: the window manager grabs the keyboard meanwhile and draws its outline
// around the chosen window and its switcher over the game. Nothing pauses: no milestone of the
// game out of play, the clock goes on (ClockGoesOnTo), the music plays.
void AltTabHeld(const TWindowManager& manager) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    TProcess other;
    // The other window opens first, so that the game's takes the focus from it.
    const auto desktop = [&](TDesktopRun& r) {
        return (r.*manager.start)() &&
               r.StartXClient(other, {"xmessage", "-geometry", "200x60+10+10", "another program"},
                              "other.log");
    };
    if (!StartTheLevel(run, {.programs = {manager.name, "xdotool", "xmessage"},
                             .fullScreen = false,
                             .desktop = desktop,
                             .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
    TXDisplay& x = *run.screen;
    const unsigned long game = x.WindowOfProcess(run.game.Pid());
    ASSERT_TRUE(WaitUntil(10, [&] { return x.Focus() == game; }))
        << "the game's window has no focus: it is on " << x.Focus() << run.Logs();
    const std::string prefix = std::string("alt-tab-") + manager.name;
    const TRect inside = GameArea(run, false)();
    const platform::PixmapRef before = run.Screenshot();
    run.SaveShot(before, prefix + "-before");

    const long soundBefore = sound.Size();
    const double start = Now();
    const int mark = ClockSecondAt(LevelClock(run), start) + 5;
    run.Xdotool({"keydown", "alt", "sleep", "0.3", "key", "Tab", "sleep", "0.5"});
    const platform::PixmapRef otherChosen = run.Screenshot();
    run.SaveShot(otherChosen, prefix + "-other-chosen");
    run.Xdotool({"key", "Tab", "sleep", "0.5"});
    // A window manager on a starved machine draws late.
    const platform::PixmapRef gameChosen =
        run.WaitForScreen(prefix + "-game-chosen", 10, [&](const platform::PixmapRef& shot) {
            return ChangedOutside(before, shot, inside) >= OUTLINE_PIXELS;
        });
    const bool reached = ClockGoesOnTo(run, mark, start, 60);
    Pause(start + 4 - Now());
    const double end = Now();
    const long soundEnd = sound.Size();
    run.Xdotool({"keyup", "alt"});

    const int clockAtEnd = ClockSecondAt(LevelClock(run), end);
    const std::optional<double> music = sound.Rms(soundBefore + sound.Bytes(0.5), soundEnd);
    const int shown = ChangedOutside(before, gameChosen, inside);
    std::cout << "over Alt+Tab held " << end - start << " s: the clock reached " << clockAtEnd
              << " s (its mark " << mark << " s), the music's RMS " << Shown(music) << "; " << shown
              << " pixels outside the game's window changed with the game chosen again, "
              << ChangedOutside(before, otherChosen, inside) << " with the other window chosen" << std::endl;
    EXPECT_GE(shown, OUTLINE_PIXELS) << manager.name
                                     << " showed no outline nor switcher outside the game's window";
    EXPECT_TRUE(WaitUntil(10, [&] { return x.Focus() == game; }))
        << "the game's window did not keep the focus: it is on " << x.Focus();
    EXPECT_EQ(run.TraceCount("game suspended"), 0) << "Alt+Tab took the game out of play" << run.Logs();
    EXPECT_TRUE(reached) << "the level's clock stopped during Alt+Tab: at " << clockAtEnd << " s after "
                         << end - start << " s, short of its mark " << mark << " s" << run.Logs();
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "the music stopped during Alt+Tab: RMS " << Shown(music);
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

TEST(Xfwm4Runs, AnAltTabHeldFourSecondsBackToTheLevelPausesNothing) {
    AltTabHeld({"xfwm4", &TDesktopRun::StartXfwm4});
}

TEST(MetacityRuns, AnAltTabHeldFourSecondsBackToTheLevelPausesNothing) {
    AltTabHeld({"metacity", &TDesktopRun::StartMetacity});
}

// xtrlock over the windowed level of an ordinary user under openbox, taken just after the player's
// last touch (Shift pressed): it holds the keyboard and the pointer and draws nothing, the level in
// sight. Nothing touched, the game is out of play past its idle line (shortened to 5 s) since that
// touch, and not before: a grab alone is no lock sooner, however still the player holds (a drag,
// a switcher). xtrlock ended, play goes on.
TEST(OpenboxRuns, XtrlockUntouchedTakesTheWindowedLevelOutOfPlayAtTheIdleLine) {
    TDesktopRun run;
    if (const std::string why = NoNamespaces(run); !why.empty()) GTEST_SKIP() << why;
    const testsupport::TempDir lockerFiles;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    TEnvChanges seams = run.SoundToWave(run.user.dir / "sound.wav");
    seams["SLEETWHISTLE_IDLE_LOCK"] = std::to_string(int(IDLE_LINE));
    if (!StartTheLevel(run, {.programs = {"openbox", "xdotool", "xtrlock"},
                             .fullScreen = false,
                             .ordinaryUser = true,
                             .desktop = &TDesktopRun::StartOpenbox,
                             .seams = seams}))
        return;
    ShootTheLevel(run, 4, "xtrlock");
    // A key the level does nothing with; xdotool's pointer moves are warps, no input of a device's.
    run.Press({"shift"});
    const double touched = Now();
    LockAndUnlockTheLevel(run, sound,
                          {.name = "xtrlock",
                           .argv = Xtrlock(lockerFiles),
                           .cover = TLockCover::nothing,
                           .line = IDLE_LINE,
                           .playedFrom = sound.Size() - sound.Bytes(3)},
                          "xtrlock");
    const double outOfPlay = OutOfPlayAt(run);
    if (outOfPlay > 0) {
        std::cout << "out of play " << outOfPlay - touched << " s after the player's last touch" << std::endl;
        EXPECT_GE(outOfPlay - touched, IDLE_LINE - TOUCH_EARLY)
            << "the game took the grab for a lock before the idle line since the player's last touch"
            << run.Logs();
    }
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

} // namespace runs_lockers_test_cpp
} // namespace desktop
