// The system's message box of an error before the game's window opens: SDL shows it from a child
// process of the game's, which must not outlive the game, whatever ends it.
#include "TempDir.h"
#include "from_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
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
// helper program SDL tries first may come and go before it).
pid_t BoxOf(pid_t game) {
    for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
        if (waitpid(game, nullptr, WNOHANG) == game) return -1; // ended: no box could be shown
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

// Whether the box's process ends within five seconds of the game's end; killed where it does not.
bool BoxEnds(pid_t box) {
    bool ended = false;
    for (auto until = std::chrono::steady_clock::now() + 5s;
         !ended && std::chrono::steady_clock::now() < until;) {
        ended = !Runs(box);
        std::this_thread::sleep_for(50ms);
    }
    if (!ended) kill(box, SIGKILL);
    return ended;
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
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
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

} // namespace message_box_runs_test_cpp
