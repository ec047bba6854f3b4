// The system's message box of a fatal error: SDL shows it from a child process of the game's, which
// must not outlive the game, whatever ends it; and the signals that end a session end the game
// under it at once, with the fatal end's status and files.
#include "TempDir.h"
#include "e2e_run.h"
#include "from_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace message_box_runs_test_cpp {

using namespace std::chrono_literals;

// The children of a process, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child; list >> child;)
        children.push_back(child);
    return children;
}

// A process that runs: neither gone nor a zombie waiting to be reaped.
bool Runs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
           line[close + 2] != 'X';
}

// The game (by default the installed one) started with the data home given, on its own.
pid_t StartTheGame(const std::string& home, const std::string& cache,
                   const std::string& game = testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) +
                                             "/bin/sleetwhistle") {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        unsetenv("SLEETWHISTLE_HEADLESS");
        unsetenv("SLEETWHISTLE_INPUT");
        execl(game.c_str(), "sleetwhistle", nullptr);
        _exit(127);
    }
    return pid;
}

// The game started with a data home it cannot make its folder in: its start-up error shows in the
// system's message box.
pid_t StartWithAnUnusableDataHome(const testsupport::TempDir& dir) {
    return StartTheGame(dir.Write("home", "a file where the data home's folder would be") + "/x",
                        dir / "cache");
}

// The box's process once it stays up: a child of the game that still runs a moment later (a
// helper program SDL tries first may come and go before it). A start on a busy machine can take a
// while to reach its error.
pid_t BoxOf(pid_t game) {
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
        if (!Runs(game)) return -1; // ended: no box could be shown
        for (pid_t child : ChildrenOf(game)) {
            std::this_thread::sleep_for(300ms);
            if (Runs(child)) return child;
        }
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

// The box's process; where none stays up, the game is ended and -1 returned (the test skips).
pid_t BoxOrNone(pid_t game) {
    const pid_t box = BoxOf(game);
    if (box < 0) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    return box;
}
constexpr const char* NO_BOX = "no message box could be shown here (SDL's X11 box needs the X core fonts)";

// Whether the process ends within the time given (the box's within five seconds of the game's
// end); killed where it does not.
bool EndsWithin(pid_t process, std::chrono::seconds within) {
    bool ended = false;
    for (auto until = std::chrono::steady_clock::now() + within;
         !ended && std::chrono::steady_clock::now() < until;) {
        ended = !Runs(process);
        std::this_thread::sleep_for(50ms);
    }
    if (!ended) kill(process, SIGKILL);
    return ended;
}
bool BoxEnds(pid_t box) {
    return EndsWithin(box, 5s);
}

TEST(MessageBoxRuns, TheStartUpErrorBoxEndsWithTheGameWhateverEndsIt) {
    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        testsupport::TempDir dir;
        const pid_t game = StartWithAnUnusableDataHome(dir);
        ASSERT_GT(game, 0);
        const pid_t box = BoxOrNone(game);
        if (box < 0) GTEST_SKIP() << NO_BOX;
        kill(game, signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        if (signal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
                << "the fatal end's status: " << status;
        }
        EXPECT_TRUE(BoxEnds(box)) << "the box outlived the game";
    }
}

// A start-up error is logged before its box waits for the player: the game killed with the box up
// has its log entry. A copy of the game without its data folder, the player's folder there from
// an earlier run.
TEST(MessageBoxRuns, AStartUpErrorKilledWithItsBoxUpIsInTheLog) {
    testsupport::TempDir dir;
    const std::string copy = dir / "copy/bin/sleetwhistle";
    std::filesystem::create_directories(dir / "copy/bin");
    std::filesystem::copy(testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle", copy);
    std::filesystem::create_directories(dir / "home/Brindlecove/Sleetwhistle");
    const pid_t game = StartTheGame(dir / "home", dir / "cache", copy);
    ASSERT_GT(game, 0);
    const pid_t box = BoxOrNone(game);
    if (box < 0) GTEST_SKIP() << NO_BOX;
    kill(game, SIGKILL);
    ASSERT_EQ(waitpid(game, nullptr, 0), game);
    EXPECT_NE(
        dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt").find("The game's data folder is missing"),
        std::string::npos)
        << "no log entry of the error whose box was up";
    BoxEnds(box);
}

// After a run that changed its settings and did not end cleanly, the start restores the defaults
// and says so in the system's box, before the graphics. A terminate, an interrupt or a hang-up
// over that box ends the game there: the defaults stay restored, and the next start, as after the
// box's OK, neither restores them again nor asks.
TEST(MessageBoxRuns, AGameEndedOverTheRestoresBoxIsNotAskedAgain) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        testsupport::TempDir dir;
        const std::string user = "home/Brindlecove/Sleetwhistle/";
        dir.Write(user + "Sleetwhistle.ini", "MUSIC VOLUME=40\r\nPROFILE NAME=Anna\r\n");
        dir.Write(user + "inichanged.dat", "");
        const pid_t game = StartTheGame(dir / "home", dir / "cache");
        ASSERT_GT(game, 0);
        const pid_t box = BoxOrNone(game);
        if (box < 0) GTEST_SKIP() << NO_BOX;
        kill(game, signal);
        EXPECT_TRUE(EndsWithin(game, 10s)) << "the game still waited on its box";
        waitpid(game, nullptr, 0);
        EXPECT_TRUE(BoxEnds(box)) << "the box outlived the game";
        EXPECT_NE(dir.Read(user + "Sleetwhistle.ini").find("MUSIC VOLUME=100"), std::string::npos)
            << "the defaults were not restored";

        const e2e::TRun next = e2e::RunGame(dir, "ALSOFT_DRIVERS=null");
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(next.err.find("Default ini file restored!"), std::string::npos) << next.err;
    }
}

// A fatal box, and a signal that ends a session: a plain kill's SIGTERM, a Ctrl+C's SIGINT, a
// logout's or a closed terminal's SIGHUP.
struct TBoxEnd {
    const char* name;
    bool afterGraphics;  // the box of a failed mode, with the video started (SDL's own handlers on)
    int signal;          // sent to the game under its box
    bool hangUpsIgnored; // started under nohup: the hang-up leaves the box up, and SIGTERM follows
};

void PrintTo(const TBoxEnd& end, std::ostream* out) {
    *out << end.name;
}

// The files of a per-user folder by their path in it, each with the run's folder named "<run>" and
// the log's dates left out: what two runs of one case leave alike.
std::map<std::string, std::string> FilesLeft(const std::string& runFolder) {
    std::map<std::string, std::string> files;
    const std::string folder = runFolder + "home/Brindlecove/Sleetwhistle/";
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("Date: ", 0) == 0) line = "Date: <when>";
            for (size_t at; (at = line.find(runFolder)) != std::string::npos;)
                line.replace(at, runFolder.size(), "<run>/");
            text += line + "\n";
        }
        files[entry.path().string().substr(folder.size())] = text;
    }
    return files;
}

class FatalBoxSignals : public ::testing::TestWithParam<TBoxEnd> {
protected:
    // The game of the case, made ready in a run folder (ending in "/") with the player's files of
    // an earlier run. Before the graphics: a copy of the game without its data folder, after a run
    // that changed its settings and did not quit normally (the markers stay as that run left
    // them). After: the installed game, windowed, on a screen of 640x400, where neither a window of
    // its mode nor full screen fits, after a clean quit (the mode's end restores the defaults after a change).
    static e2e::TGameCommand Prepared(const testsupport::TempDir& dir, const std::string& run) {
        const std::string folder = dir / run;
        std::string binary = testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle";
        std::string screen = "1024x768";
        const std::string user = run + "home/Brindlecove/Sleetwhistle/";
        if (!GetParam().afterGraphics) {
            std::filesystem::create_directories(folder + "copy/bin");
            std::filesystem::copy(binary, folder + "copy/bin/sleetwhistle");
            binary = folder + "copy/bin/sleetwhistle";
            dir.Write(user + "Sleetwhistle.ini", "MUSIC VOLUME=40\r\nINTRO=1\r\n");
            dir.Write(user + "inichanged.dat", "");
        } else {
            std::string windowed = e2e::SavedDefaults();
            windowed.replace(windowed.find("FULL SCREEN=1"), 13, "FULL SCREEN=0");
            dir.Write(user + "Sleetwhistle.ini", windowed);
            dir.Write(user + "GoodExit.dat", "");
            screen = "640x400";
        }
        e2e::TGameCommand game(folder, binary);
        game.Input = dir.Write(run + "input.txt", "# the error comes first\n60000 close\n");
        game.Prefix = "sh " + testsupport::FromProgram(SLEETWHISTLE_PRIVATE_DISPLAY) + " --size " + screen;
        game.Log = folder + "out.txt";
        return game;
    }

    // Starts the game with the system's box, as from a terminal (every signal as a new process
    // has it, or SIGHUP ignored as nohup leaves it); its shell's pid, and the game's in *game once
    // it wrote it.
    static pid_t StartBoxed(e2e::TGameCommand game, const std::string& pidFile) {
        game.Extra = "SLEETWHISTLE_HEADLESS=0";
        game.Prefix += " sh -c 'echo $$ > " + pidFile + "; exec \"$@\"' sh";
        const bool ignoreHangUps = GetParam().hangUpsIgnored;
        const std::string line = game.Line();
        const pid_t shell = fork();
        if (shell == 0) {
            for (int s : {SIGTERM, SIGINT, SIGHUP})
                signal(s, SIG_DFL);
            if (ignoreHangUps) signal(SIGHUP, SIG_IGN);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
            _exit(127);
        }
        return shell;
    }

    // The game's pid from its file, once written, or -1 when the shell ended first.
    static pid_t GameOf(pid_t shell, const std::string& pidFile) {
        for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(50ms)) {
            std::ifstream file(pidFile);
            pid_t pid = 0;
            if (file >> pid && pid > 0) return pid;
            if (waitpid(shell, nullptr, WNOHANG) == shell) return -1;
        }
        return -1;
    }
};

// The files are those the box's OK leaves: a run of the same case with a headless box (which
// returns at once, as an OK) is the reference.
TEST_P(FatalBoxSignals, ASignalUnderTheBoxEndsTheGameAtOnceAsItsOKWould) {
    const TBoxEnd& c = GetParam();
    testsupport::TempDir dir;
    const e2e::TGameCommand reference = Prepared(dir, "ok/");
    ASSERT_EQ(reference.Run(), 1) << dir.Read("ok/out.txt");
    const std::string message =
        c.afterGraphics ? "(11304) Cannot find a suitable resolution" : "The game's data folder is missing";
    ASSERT_NE(dir.Read("ok/out.txt").find("NOTIFY: " + message), std::string::npos) << dir.Read("ok/out.txt");

    const std::string pidFile = dir / "game.pid";
    const pid_t shell = StartBoxed(Prepared(dir, "box/"), pidFile);
    ASSERT_GT(shell, 0);
    const pid_t game = GameOf(shell, pidFile);
    ASSERT_GT(game, 0) << dir.Read("box/out.txt");
    const pid_t box = BoxOf(game);
    if (box < 0) {
        e2e::ShellEnded(shell, game, 60s);
        GTEST_SKIP() << NO_BOX << ": " << dir.Read("box/out.txt");
    }
    if (c.hangUpsIgnored) {
        kill(game, SIGHUP);
        std::this_thread::sleep_for(1s);
        EXPECT_TRUE(Runs(game) && Runs(box)) << "a hang-up the game was started to ignore ended it";
    }
    kill(game, c.signal);
    EXPECT_TRUE(EndsWithin(game, 10s)) << "the game still waited on its box";
    // The shell's own end waits for the display's server to stop: on a busy machine, seconds.
    const int status = e2e::ShellEnded(shell, game, 60s);
    const std::string out = dir.Read("box/out.txt");
    EXPECT_EQ(status, 1) << "128 + N: killed by signal N. " << out;
    EXPECT_TRUE(BoxEnds(box)) << "the box outlived the game";
    EXPECT_NE(out.find(message), std::string::npos) << "its line, before the box: " << out;
    EXPECT_EQ(FilesLeft(dir / "box/"), FilesLeft(dir / "ok/")) << "the files the box's OK leaves";
    EXPECT_FALSE(std::filesystem::exists(dir / "box/home/Brindlecove/Sleetwhistle/GoodExit.dat"));
}

INSTANTIATE_TEST_SUITE_P(Ends, FatalBoxSignals,
                         ::testing::Values(TBoxEnd{"BeforeTheGraphics_SIGTERM", false, SIGTERM, false},
                                           TBoxEnd{"BeforeTheGraphics_SIGINT", false, SIGINT, false},
                                           TBoxEnd{"BeforeTheGraphics_SIGHUP", false, SIGHUP, false},
                                           TBoxEnd{"AfterTheGraphics_SIGTERM", true, SIGTERM, false},
                                           TBoxEnd{"AfterTheGraphics_SIGINT", true, SIGINT, false},
                                           TBoxEnd{"AfterTheGraphics_SIGHUP", true, SIGHUP, false},
                                           TBoxEnd{"AfterTheGraphics_UnderNohup", true, SIGTERM, true}),
                         [](const ::testing::TestParamInfo<TBoxEnd>& end) {
                             return std::string(end.param.name);
                         });

} // namespace message_box_runs_test_cpp
