// A desktop run leaves nothing of what it started: its processes, its Xvfb and the desktop's
// XWayland, with their lock files and sockets. The suite's script test of its X servers
// (tests/scripts/x_servers_test.sh) runs this test again and kills its whole tree half-way, as CTest
// does at a timeout: SLEETWHISTLE_RUN_INFO names a file for what the run started, and
// SLEETWHISTLE_HOLD_RUN holds the run there until it is killed.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

std::string Number(const std::string& display) {
    return display.substr(display.find(':') + 1);
}

// The pid that a display's lock file names, or "".
std::string LockPid(const std::string& number) {
    std::ifstream in("/tmp/.X" + number + "-lock");
    std::string pid;
    in >> pid;
    return pid;
}

// A process, and not one dead and waiting for its parent to reap it.
bool Alive(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t end = stat.rfind(')');
    return end != std::string::npos && stat.size() > end + 2 && stat[end + 2] != 'Z';
}

bool DisplayFilesLeft(const std::string& number) {
    return fs::exists("/tmp/.X" + number + "-lock") || fs::exists("/tmp/.X11-unix/X" + number);
}

TEST(DesktopRunEnds, NothingOfItsProcessesDisplaysOrFoldersIsLeft) {
    const std::string missing = TDesktopRun::Missing({"Xvfb", "weston", "Xwayland"});
    ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";
    std::string xvfb, xwayland, folder;
    pid_t server = -1;
    {
        TDesktopRun run;
        ASSERT_TRUE(run.StartXvfb(false));
        ASSERT_TRUE(run.StartWeston("", true)) << run.Logs();
        xvfb = Number(run.xvfbDisplay);
        xwayland = Number(run.XDisplay);
        server = run.XvfbPid();
        folder = run.user.dir.Path();
        ASSERT_NE(LockPid(xwayland), "") << "weston made no lock file for its XWayland's display";
        if (const char* info = std::getenv("SLEETWHISTLE_RUN_INFO")) {
            std::ofstream(info) << xvfb << " " << server << " " << xwayland << " " << LockPid(xwayland) << " "
                                << run.RunMark() << " " << folder << "\n";
        }
        if (std::getenv("SLEETWHISTLE_HOLD_RUN"))
            for (;;)
                pause();
    }
    EXPECT_FALSE(Alive(server)) << "the run's Xvfb still runs";
    EXPECT_FALSE(DisplayFilesLeft(xvfb)) << "the Xvfb's display :" << xvfb << " left its files";
    EXPECT_FALSE(DisplayFilesLeft(xwayland)) << "XWayland's display :" << xwayland << " left its files";
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
} // namespace desktop
