// Each line once: a spell of play on every desktop the suite runs the game under (the X window
// managers and a bare X server; weston, KWin and sway natively and through their XWayland; cage and
// Mir), half of it on the title and half in level 1, nothing touched. Nothing the game or a library
// under it writes repeats while it runs: a line written twice to the standard error, or a message
// written twice to ErrorLog.txt, fails the run. A warning of every look (Xlib's for an extension
// the server lacks, four times a second) fills a terminal and the session's journal.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace desktop {
namespace runs_said_once_test_cpp {

// How long the game plays on the title, then in the level: long enough for anything the game does
// on a cadence to happen twice in each. The slowest of its desktop cadences is the 4 s it waits for
// the desktop's answer to a full-screen switch; the lock watch looks four times a second, 40 looks
// in each place here. Longer tells nothing more and costs every pass of CI.
constexpr double ON_THE_TITLE = 10, IN_THE_LEVEL = 10;

struct TDesktop {
    const char* name;
    std::vector<std::string> programs;
    std::function<bool(TDesktopRun&)> start;
    std::string videoDriver = "x11";
    bool ordinaryUser = false; // sway and cage refuse to run as root
    bool stripBelow = false;   // weston's pointer enters its output through the strip
};

// The lines written more than once, each with its count; "" where none was.
std::string Repeated(const std::vector<std::string>& lines) {
    std::map<std::string, int> counts;
    for (const std::string& line : lines)
        if (!line.empty()) ++counts[line];
    std::string repeated;
    for (const auto& [line, count] : counts)
        if (count > 1) repeated += "  " + std::to_string(count) + " times: " + line + "\n";
    return repeated;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The messages of ErrorLog.txt: each entry is a rule, its date and time, then its message.
std::vector<std::string> LoggedMessages(const std::string& log) {
    std::vector<std::string> messages;
    for (const std::string& line : Lines(log))
        if (line.find_first_not_of('-') != std::string::npos && line.rfind("Date: ", 0) != 0)
            messages.push_back(line);
    return messages;
}

void PlayAMinuteSayingEachLineOnce(const TDesktop& d) {
    TDesktopRun run;
    std::vector<std::string> programs = d.programs;
    programs.push_back("xdotool");
    if (!StartTheRun(run, {.programs = programs,
                           .ordinaryUser = d.ordinaryUser,
                           .stripBelow = d.stripBelow,
                           .desktop = d.start,
                           .videoDriver = d.videoDriver}))
        return;
    // The full-screen game covers the output (cage's and sway's lie where they start them).
    const auto output = [&run] { return run.output; };
    ASSERT_TRUE(run.ToTitle(output)) << run.Logs();
    Pause(ON_THE_TITLE);
    run.SaveShot(run.Screenshot(), std::string(d.name) + "-said-once-title");
    ASSERT_TRUE(run.TitleToLevel(output)) << run.Logs();
    Pause(IN_THE_LEVEL);
    run.SaveShot(run.Screenshot(), std::string(d.name) + "-said-once-level");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
    const std::string written = run.user.dir.Read("game.log");
    const std::string logged = run.user.dir.Read(run.user.UserPath("ErrorLog.txt"));
    std::cout << d.name << ": " << Lines(written).size() << " lines on the standard error, "
              << LoggedMessages(logged).size() << " messages in ErrorLog.txt" << std::endl;
    EXPECT_EQ(Repeated(Lines(written)), "") << "written to the standard error more than once:\n" << written;
    EXPECT_EQ(Repeated(LoggedMessages(logged)), "") << "written to ErrorLog.txt more than once:\n" << logged;
}

const auto OPENBOX = &TDesktopRun::StartOpenbox;

TEST(OpenboxRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"openbox", {"openbox"}, OPENBOX});
}

TEST(Xfwm4Runs, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"xfwm4", {"xfwm4", "dbus-run-session"}, &TDesktopRun::StartXfwm4});
}

TEST(MetacityRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"metacity", {"metacity"}, &TDesktopRun::StartMetacity});
}

TEST(I3Runs, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"i3", {"i3"}, &TDesktopRun::StartI3});
}

TEST(BareXRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"bare-x", {}, {}});
}

TEST(WestonRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"weston",
                                   {"weston"},
                                   [](TDesktopRun& r) { return r.StartWeston("", false); },
                                   "wayland",
                                   false,
                                   true});
}

TEST(WestonRuns, AMinuteOfPlayThroughXWaylandSaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"weston-xwayland",
                                   {"weston", "Xwayland"},
                                   [](TDesktopRun& r) { return r.StartWeston("", true); },
                                   "x11",
                                   false,
                                   true});
}

TEST(KWinRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce(
        {"kwin", {"kwin_wayland", "dbus-run-session"}, &TDesktopRun::StartKWin, "wayland"});
}

TEST(KWinRuns, AMinuteOfPlayThroughXWaylandSaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce(
        {"kwin-xwayland", {"kwin_wayland", "dbus-run-session", "Xwayland"}, &TDesktopRun::StartKWin});
}

TEST(SwayRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"sway", {"sway"}, &TDesktopRun::StartSway, "wayland", true});
}

TEST(SwayRuns, AMinuteOfPlayThroughXWaylandSaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce(
        {"sway-xwayland", {"sway", "Xwayland"}, &TDesktopRun::StartSwayWithXWayland, "x11", true});
}

TEST(CageRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"cage", {"cage"}, &TDesktopRun::StartCage, "wayland", true, true});
}

TEST(MirRuns, AMinuteOfPlaySaysEachLineOnce) {
    PlayAMinuteSayingEachLineOnce({"mir", {"miral-shell"}, &TDesktopRun::StartMir, "wayland"});
}

} // namespace runs_said_once_test_cpp
} // namespace desktop
