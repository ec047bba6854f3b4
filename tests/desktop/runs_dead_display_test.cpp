// A killed X server leaves its lock file, naming a process that is gone, and its socket, which
// nobody listens on. Planted at the lowest free display, just before the desktop starts, they keep
// neither sway's XWayland (run as an ordinary user, which may not remove root's files and passes
// over them) nor weston's (run as the test's user, which takes the number) from starting, and the
// game reaches its title through either. What was planted and is still the run's own is removed.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {
namespace runs_dead_display_test_cpp {

namespace fs = std::filesystem;

// The inode of a file, 0 where there is none.
ino_t Inode(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A pid that named a process a moment ago: a child's, reaped.
pid_t GonePid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    if (child > 0) waitpid(child, nullptr, 0);
    return child;
}

// A socket file at the path that nobody listens on, as a killed server leaves it.
bool DeadSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return bound;
}

// A dead X server's lock file and socket at the lowest display number with neither; removed at the
// end where they are still these files (another server may have taken the number meanwhile).
class TDeadDisplay {
public:
    bool Plant() {
        for (int n = 0; n < 1000; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(fs::symlink_status(lock)) || fs::exists(fs::symlink_status(socket))) continue;
            const pid_t gone = GonePid();
            char pid[16];
            std::snprintf(pid, sizeof pid, "%10d\n", int(gone));
            std::ofstream(lock) << pid;
            if (gone <= 0 || !DeadSocket(socket)) return false;
            number = n;
            lockPath = lock;
            socketPath = socket;
            lockInode = Inode(lock);
            socketInode = Inode(socket);
            return lockInode != 0 && socketInode != 0;
        }
        return false;
    }

    ~TDeadDisplay() {
        if (lockInode != 0 && Inode(lockPath) == lockInode) fs::remove(lockPath);
        if (socketInode != 0 && Inode(socketPath) == socketInode) fs::remove(socketPath);
    }

    int number = -1;

private:
    std::string lockPath, socketPath;
    ino_t lockInode = 0, socketInode = 0;
};

struct TDesktopCase {
    const char* name;
    std::vector<std::string> programs;
    bool (*start)(TDesktopRun&);
    bool ordinaryUser; // sway refuses to run as root
};

void StartsBesideADeadDisplay(const TDesktopCase& c) {
    TDesktopRun run;
    TDeadDisplay dead;
    const auto desktop = [&](TDesktopRun& r) {
        if (!dead.Plant()) {
            ADD_FAILURE() << "no dead display could be planted";
            return false;
        }
        return c.start(r);
    };
    if (!StartTheRun(run, {.programs = c.programs, .ordinaryUser = c.ordinaryUser, .desktop = desktop}))
        return;
    std::cout << c.name << ": the dead display :" << dead.number << ", XWayland's " << run.XDisplay
              << std::endl;
    ASSERT_TRUE(run.ToTitle([&run] { return run.output; })) << run.Logs();
}

TEST(SwayRuns, ADeadXServersLockAndSocketKeepNoGameFromItsXWayland) {
    StartsBesideADeadDisplay({"sway",
                              {"sway", "Xwayland", "xdotool"},
                              [](TDesktopRun& r) { return r.StartSwayWithXWayland(); },
                              true});
}

TEST(WestonRuns, ADeadXServersLockAndSocketKeepNoGameFromItsXWayland) {
    StartsBesideADeadDisplay({"weston",
                              {"weston", "Xwayland", "xdotool"},
                              [](TDesktopRun& r) { return r.StartWeston("", true); },
                              false});
}

} // namespace runs_dead_display_test_cpp
} // namespace desktop
