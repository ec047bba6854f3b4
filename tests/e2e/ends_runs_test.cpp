// Runs of the installed game ended from outside after the options were visited: a hang-up, a
// request to end, the X server gone, a kill and a crash. The next start keeps the settings the
// player chose unless the end was one their settings may have caused (a kill, a crash).
#include "from_program.h"
#include "player_run.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace ends_runs_test_cpp {

using namespace std::chrono_literals;

// A text file's whole content, or "" when it cannot be read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pid of the X server of the display a process was started on, from the display's lock file.
pid_t XServerOf(pid_t pid) {
    const std::string environment = ReadAll("/proc/" + std::to_string(pid) + "/environ");
    const size_t at = environment.find("DISPLAY=:");
    if (at == std::string::npos) return -1;
    const std::string number = environment.substr(at + 9, environment.find('\0', at) - at - 9);
    return pid_t(std::atol(ReadAll("/tmp/.X" + number + "-lock").c_str()));
}

// An end from outside, and what it leaves for the next start.
struct TEnd {
    const char* name;
    int signal;       // sent to the game, or 0: its X server killed
    int status;       // the shell's: the game's status, or 128 + the signal that ended it
    bool kept;        // the next start keeps the settings of the visit
    const char* said; // on the game's standard error and in its log, when anything
    const char* why;  // the settings are kept, or restored
};

void PrintTo(const TEnd& end, std::ostream* out) {
    *out << end.name;
}

class RunEnds : public PlayerRun, public ::testing::WithParamInterface<TEnd> {
protected:
    // The options opened from the title, music put at 40, and their OK.
    static std::string MusicAt40() {
        return ClicksUntil(2000) + ClickAt(2500, 594, 550) + "4800 mouse_move 600 300\n" +
               HoldAt(6000, 209, 230) + ClickAt(7500, 228, 565);
    }
    // Starts the game on an X server of its own with the visit to the options, and waits until
    // the changed settings are saved; the game's pid, or -1. The shell's pid goes to *shell.
    pid_t StartVisit(pid_t* shell) {
        TGameCommand game(dir.Path(),
                          testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle");
        game.Input = dir.Write("input.txt", MusicAt40());
        game.Log = dir / "out.txt";
        const std::string pidFile = dir / "game.pid";
        std::filesystem::remove(pidFile);
        game.Prefix = testsupport::FromProgram(SLEETWHISTLE_PRIVATE_DISPLAY) + " sh -c 'echo $$ > " +
                      pidFile + "; exec \"$@\"' sh";
        *shell = fork();
        if (*shell == 0) {
            execl("/bin/sh", "sh", "-c", game.Line().c_str(), nullptr);
            _exit(127);
        }
        pid_t pid = -1;
        for (auto until = std::chrono::steady_clock::now() + 150s; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(50ms)) {
            if (pid < 0) pid = pid_t(std::atol(ReadAll(pidFile).c_str()));
            if (pid <= 0) pid = -1;
            if (pid > 0 && UserFileExists("inichanged.dat") &&
                SettingOf(UserFileText("Sleetwhistle.ini"), "MUSIC VOLUME") == "40")
                return pid;
            if (waitpid(*shell, nullptr, WNOHANG) == *shell) return -1;
        }
        return -1;
    }
};

// On a busy machine a visit takes a minute or more: one run of the game for each test.
TEST_P(RunEnds, OnlyAKillOrACrashAfterAChangeCostsTheSettings) {
    const TEnd& c = GetParam();
    SCOPED_TRACE(std::string(c.kept ? "kept: " : "restored: ") + c.why);
    pid_t shell = -1;
    const pid_t game = StartVisit(&shell);
    ASSERT_GT(game, 0) << ReadAll(dir / "out.txt");
    kill(c.signal != 0 ? game : XServerOf(game), c.signal != 0 ? c.signal : SIGKILL);
    const int status = ShellEnded(shell, game, 60s);
    const std::string out = ReadAll(dir / "out.txt");
    EXPECT_EQ(status, c.status) << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_NE(UserFileText("ErrorLog.txt").find(c.said), std::string::npos);
    EXPECT_EQ(UserFileExists("GoodExit.dat"), c.status == 0);

    const TRun next = RunGame(dir, "ALSOFT_DRIVERS=null");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err.find("Default ini file restored!") == std::string::npos, c.kept) << next.err;
    EXPECT_EQ(SettingOf(UserFileText("Sleetwhistle.ini"), "MUSIC VOLUME"), c.kept ? "40" : "100");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnds,
    ::testing::Values(
        TEnd{"HangUp", SIGHUP, 0, true, "", "a quit: the session ended, not the game"},
        TEnd{"RequestToEnd", SIGTERM, 0, true, "", "a quit, as a closed window is"},
        TEnd{"XServerGone", 0, 1, true, "Lost the connection to the display :", "the session, not a setting"},
        TEnd{"Kill", SIGKILL, 128 + SIGKILL, false, "",
             "nothing runs to tell why: a setting may be to blame"},
        TEnd{"Crash", SIGSEGV, 128 + SIGSEGV, false, "", "as a kill, with a fault of the game's own"}),
    [](const ::testing::TestParamInfo<TEnd>& end) { return std::string(end.param.name); });

} // namespace ends_runs_test_cpp
} // namespace e2e
