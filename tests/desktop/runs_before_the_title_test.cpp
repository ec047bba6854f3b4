// The game out of play before the title, under openbox with real events: the player leaves while
// the maker's splash, the intro or the loading runs (a minimise, another program's window given the
// focus, a screen locker held before the game starts) and the game holds where it is, silent, until
// the player is back; then it goes on to the title with its music. The same first start behind a
// lock under sway, natively and through its XWayland: swaylock is a Wayland client, seen by the game
// only as the focus it never had.
// Those screens drop or never read their events, so the game out of play is a state it reads, not
// an event it is told once. The game's sound is recorded by OpenAL Soft's wave writer.
#include "desktop_checks.h"
#include "desktop_session.h"
#include "wave_recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
namespace runs_before_the_title_test_cpp {

// The game looks at the desktop every 250 ms and holds within a second; on a starved machine a
// look waits on the X server for a second or more, which this margin allows.
constexpr double LEAVE_LINE = 1.0, LINE_MARGIN = 1.5;
// How long the player stays away.
constexpr double AWAY = 8.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// How many times the game's main thread has slept and woken: each wait for the X server's answer
// is one, each wait for the desktop's events another.
long MainThreadWakes(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    long wakes = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) wakes = std::stol(line.substr(24));
    return wakes;
}

// Minimised, the game waits on the desktop's events and a tenth of a second's cap: no reads of the
// window manager's state, each a round trip to the server, on a cadence of their own.
constexpr double MINIMISED_WAKES_PER_SECOND = 40;

// How the player leaves the game while it starts.
enum class TLeave {
    minimise,      // a taskbar's minimise (the ICCCM's WM_CHANGE_STATE)
    anotherWindow, // another program's window opened and given the focus, as Alt+Tab does
    lockBefore,    // i3lock -n already up as the game starts
};

// Where the game starts.
enum class TOn {
    openbox,
    sway,        // natively: swaylock is the locker
    swayXWayland // the game through sway's XWayland
};

struct TBeforeTheTitle {
    const char* name;
    bool fullScreen, intro, makersSplash;
    TLeave leave;
    double after = 0; // seconds after the window opened
    // Where the game is then: the loading (its work not done when the game left play), or earlier.
    bool inTheLoading = false;
    TOn on = TOn::openbox;
};

// The desktop, and the locker already up where the player left before the start.
bool StartTheDesktop(TDesktopRun& r, const TBeforeTheTitle& c, TProcess& locker) {
    if (c.on == TOn::openbox) {
        if (!r.StartOpenbox()) return false;
        if (c.leave != TLeave::lockBefore) return true;
        return r.StartXClient(locker, {"i3lock", "-n"}, "i3lock.log") &&
               WaitUntil(10, [&] { return LockerCovers(r); });
    }
    if (!(c.on == TOn::sway ? r.StartSway() : r.StartSwayWithXWayland())) return false;
    return r.StartWaylandClient(locker, {"swaylock"}, "swaylock.log") &&
           WaitUntil(10, [&] { return LockerCovers(r); });
}

void LeaveBeforeTheTitle(const TBeforeTheTitle& c) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    TProcess locker, other;
    const bool underSway = c.on != TOn::openbox;
    const auto desktop = [&](TDesktopRun& r) { return StartTheDesktop(r, c, locker); };
    const std::vector<std::string> programs =
        underSway ? std::vector<std::string>{"sway", "swaylock", "xdotool"}
                  : std::vector<std::string>{"openbox", "i3lock", "xmessage", "xdotool"};
    // sway refuses to run as root.
    if (!StartTheRun(run, {.programs = programs,
                           .fullScreen = c.fullScreen,
                           .intro = c.intro,
                           .makersSplash = c.makersSplash,
                           .ordinaryUser = underSway,
                           .desktop = desktop,
                           .videoDriver = c.on == TOn::sway ? "wayland" : "x11",
                           .seams = run.SoundToWave(run.user.dir / "sound.wav")}))
        return;
    TXDisplay& x = *run.screen;
    ASSERT_TRUE(run.WaitForMilestone("graphics open", 60)) << run.Logs();
    const double opened = Now();
    // The game's X window, on the Xvfb where openbox runs.
    const auto window = [&] { return underSway ? 0 : x.WindowOfProcess(run.game.Pid()); };
    ASSERT_TRUE(underSway || WaitUntil(15, [&] { return window() != 0; })) << "no window" << run.Logs();
    const std::string id = std::to_string(window());
    Pause(opened + c.after - Now());
    const long soundAway = sound.Size();
    const double left = Now();
    if (c.leave == TLeave::minimise) {
        run.Xdotool({"windowminimize", id});
        EXPECT_TRUE(WaitUntil(15, [&] { return x.Iconic(window()); })) << "never minimised";
    } else if (c.leave == TLeave::anotherWindow) {
        ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-geometry", "300x80+40+40", "another program"},
                                     "other.log"));
        run.Xdotool({"search", "--sync", "--onlyvisible", "--classname", "xmessage", "windowactivate"});
        EXPECT_TRUE(WaitUntil(10, [&] { return x.Focus() != 0 && x.Focus() != window(); }))
            << "the other window took no focus: the focus is on " << x.Focus() << ", the game is "
            << window();
    }
    const bool suspended = run.WaitForMilestone("game suspended", 10);
    const double outAfter = Now() - left;
    EXPECT_TRUE(suspended) << "the game stayed in play" << run.Logs();
    if (c.inTheLoading || c.leave == TLeave::lockBefore) {
        EXPECT_FALSE(run.TraceHas("loading-finished"))
            << "the loading ended before the game went out of play: it was not held";
    }
    const long wakesFrom = MainThreadWakes(run.game.Pid());
    const double wakesAt = Now();
    Pause(left + AWAY - Now());
    const double wakes = double(MainThreadWakes(run.game.Pid()) - wakesFrom) / (Now() - wakesAt);
    std::cout << c.name << ": the main thread woke " << wakes << " times a second held" << std::endl;
    if (c.leave == TLeave::minimise) {
        EXPECT_LT(wakes, MINIMISED_WAKES_PER_SECOND)
            << "minimised, the game polls the X server instead of waiting on its events";
    }
    run.SaveShot(run.Screenshot(), std::string("before-title-") + c.name + "-away");
    const std::optional<double> away =
        sound.Rms(soundAway + sound.Bytes(LEAVE_LINE + LINE_MARGIN), sound.Size());
    std::cout << c.name << ": out of play " << outAfter << " s after the player left; the sound's RMS away "
              << Shown(away) << std::endl;
    EXPECT_LT(away.value_or(0), SILENT)
        << "the game's sound played on while it was out of play" << run.Logs();
    EXPECT_FALSE(run.TraceHas("game resumed")) << "back in play while the player was away" << run.Logs();
    if (c.inTheLoading || c.leave == TLeave::lockBefore) {
        EXPECT_FALSE(run.TraceHas("loading-finished")) << "the loading went on while the player was away";
    }

    if (c.leave == TLeave::lockBefore) locker.Stop();
    if (c.leave == TLeave::anotherWindow) other.Stop();
    if (c.leave != TLeave::lockBefore) run.Xdotool({"windowactivate", id});
    EXPECT_TRUE(run.WaitForMilestone("game resumed", 15)) << "not back in play at the return" << run.Logs();
    const auto area = GameArea(run, c.fullScreen);
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    const long onTheTitle = sound.Size();
    Pause(4);
    const std::optional<double> music = RmsSince(sound, onTheTitle, 1.0);
    run.SaveShot(run.Screenshot(), std::string("before-title-") + c.name + "-title");
    std::cout << c.name << ": the title's music RMS " << Shown(music) << std::endl;
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "no music on the title after the return" << run.Logs();
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

TEST(OpenboxRuns, AWindowedGameMinimisedInTheMakersSplashHoldsUntilRestored) {
    LeaveBeforeTheTitle({"splash-minimised", false, true, true, TLeave::minimise, 3.0});
}

TEST(OpenboxRuns, AWindowedGameMinimisedWhileLoadingHoldsTheLoadingUntilRestored) {
    LeaveBeforeTheTitle({"loading-minimised", false, false, false, TLeave::minimise, 0.3, true});
}

TEST(OpenboxRuns, AFullScreenIntroLeftForAnotherWindowHoldsUntilTheFocusComesBack) {
    LeaveBeforeTheTitle({"intro-left", true, true, true, TLeave::anotherWindow, 3.0});
}

TEST(OpenboxRuns, ALockHeldBeforeAFirstStartHoldsTheGameFromItsFirstFrameUntilTheUnlock) {
    LeaveBeforeTheTitle({"locked-before", true, true, true, TLeave::lockBefore, 0.0});
}

TEST(SwayRuns, ALockHeldBeforeAFirstStartHoldsTheGameFromItsFirstFrameUntilTheUnlock) {
    LeaveBeforeTheTitle({"sway-locked-before", true, true, true, TLeave::lockBefore, 0.0, false, TOn::sway});
}

TEST(SwayRuns, ALockHeldBeforeAFirstStartThroughXWaylandHoldsTheGameUntilTheUnlock) {
    LeaveBeforeTheTitle(
        {"sway-xwayland-locked-before", true, true, true, TLeave::lockBefore, 0.0, false, TOn::swayXWayland});
}

} // namespace runs_before_the_title_test_cpp
} // namespace desktop
