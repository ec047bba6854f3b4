// A desktop run leaves nothing of what it started: its processes, its Xvfb and the desktop's
// XWayland, with their lock files and sockets. The suite's script test of its X servers
// (tests/scripts/x_servers_test.sh) runs this test again and kills its whole tree half-way, as CTest
// does at a timeout: SLEETWHISTLE_RUN_INFO names a file for what the run started, and
// SLEETWHISTLE_HOLD_RUN holds the run there until it is killed.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {
namespace desktop_run_ends_test_cpp {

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

std::string SocketPath(const std::string& number) {
    return "/tmp/.X11-unix/X" + number;
}

// A file as made: another made at the same path after it was removed differs in its inode or
// its change time.
struct TFileMade {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
};

std::optional<TFileMade> FileMade(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return TFileMade{info.st_dev, info.st_ino, info.st_ctim};
}

bool Same(const std::optional<TFileMade>& a, const std::optional<TFileMade>& b) {
    return a && b && a->device == b->device && a->inode == b->inode &&
           a->changed.tv_sec == b->changed.tv_sec && a->changed.tv_nsec == b->changed.tv_nsec;
}

// The run's own socket file of the display (as it was while its server ran), still there with no
// server listening on it. Other runs' servers, of this suite or another user's, may take the number
// as soon as it is free: their socket is a file of their own, which this run does not judge. Only a
// connection refused for want of a listener counts: weston makes its XWayland's socket without
// write for others, so root's refuses an ordinary user for want of permission.
bool StaleSocket(const std::string& number, const std::optional<TFileMade>& made) {
    const std::string path = SocketPath(number);
    if (!Same(FileMade(path), made)) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool refused = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                         errno == ECONNREFUSED;
    close(fd);
    return refused;
}

// What the run's server of the display left: its lock file, still naming it, or its socket that
// nobody listens on.
std::string FilesLeft(const std::string& number, const std::string& server,
                      const std::optional<TFileMade>& socket) {
    std::string left;
    if (!server.empty() && LockPid(number) == server) left += " its lock file";
    if (StaleSocket(number, socket)) left += " its socket";
    return left;
}

TEST(DesktopRunEnds, NothingOfItsProcessesDisplaysOrFoldersIsLeft) {
    const std::string missing = TDesktopRun::Missing({"Xvfb", "weston", "Xwayland"});
    ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";
    std::string xvfb, xwayland, folder, owner;
    std::optional<TFileMade> xvfbSocket, xwaylandSocket;
    pid_t server = -1;
    {
        TDesktopRun run;
        ASSERT_TRUE(run.StartXvfb(false));
        ASSERT_TRUE(run.StartWeston("", true)) << run.Logs();
        xvfb = Number(run.xvfbDisplay);
        xwayland = Number(run.XDisplay);
        server = run.XvfbPid();
        folder = run.user.dir.Path();
        owner = LockPid(xwayland);
        ASSERT_NE(owner, "") << "weston made no lock file for its XWayland's display";
        xvfbSocket = FileMade(SocketPath(xvfb));
        xwaylandSocket = FileMade(SocketPath(xwayland));
        ASSERT_TRUE(xvfbSocket && xwaylandSocket)
            << "no socket file for display :" << xvfb << " or :" << xwayland;
        if (const char* info = std::getenv("SLEETWHISTLE_RUN_INFO")) {
            std::ofstream(info) << xvfb << " " << server << " " << xwayland << " " << owner << " "
                                << run.RunMark() << " " << folder << "\n";
        }
        if (std::getenv("SLEETWHISTLE_HOLD_RUN"))
            for (;;)
                pause();
    }
    EXPECT_FALSE(Alive(server)) << "the run's Xvfb still runs";
    EXPECT_EQ(FilesLeft(xvfb, std::to_string(server), xvfbSocket), "")
        << "the Xvfb's display :" << xvfb << " left files";
    EXPECT_EQ(FilesLeft(xwayland, owner, xwaylandSocket), "")
        << "XWayland's display :" << xwayland << " left files";
    EXPECT_FALSE(fs::exists(folder));
}

// A socket bound at a path (an X server's path socket) or, where the path starts with '@', at that
// abstract name, listening; its descriptor, or -1.
int Bound(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, std::min(path.size(), sizeof(address.sun_path) - 1));
    if (path[0] == '@') address.sun_path[0] = '\0';
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const socklen_t size =
        socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (path[0] == '@' ? 0 : 1));
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd, 1) == 0)
        return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// The X sockets of a display number: the path socket in the folder's .X11-unix, the abstract one
// of the same name (a server of this network namespace listens on both), or the abstract one alone
// (a server whose path socket was removed, or one of another mount namespace on this network); or
// the path socket of a server that died, which nobody listens on.
enum TXSockets { PATH_ONLY, PATH_AND_ABSTRACT, ABSTRACT_ONLY, DEAD_PATH };

// A desktop with an XWayland is not started where its XWayland would take a live display of another
// namespace: one whose lock file names no process this system shows while a server answers on its
// socket (a host's, seen from a container with processes of its own), or one with a socket and no
// lock file whose abstract socket does not answer while its path socket does (a host's, seen from a
// container with a network of its own). A dead server's leftovers, a lock naming a gone process and
// a socket nobody listens on, refuse nothing. The lock files and sockets of a folder, from :0 up.
// Like XWayland, the guard looks on past every number a live lock or an answering socket takes.
TEST(DesktopRunEnds, NoDesktopTakesADisplayOfAnotherNamespace) {
    const std::string self = std::to_string(getpid()), none = "99999999";
    const struct {
        std::vector<std::pair<int, std::string>> locks;
        std::vector<std::pair<int, TXSockets>> sockets;
        std::string refused; // how the reason starts, or "" where a desktop may start
    } cases[] = {
        {{}, {}, ""},
        {{{0, self}, {1, self}, {3, none}}, {}, ""}, // :2 is free, and taken first
        {{{0, none}}, {{0, PATH_ONLY}}, "display :0's lock file"},
        {{{0, none}}, {{0, ABSTRACT_ONLY}}, "display :0's lock file"},
        {{{0, self}, {1, none}}, {{1, PATH_AND_ABSTRACT}}, "display :1's lock file"},
        // A lock whose pid cannot be read is one a desktop has just made and not yet written (it
        // makes the file, then writes its pid): XWayland looks on past it, as past a live one.
        {{{0, self}, {1, ""}}, {}, ""},
        {{{0, self}, {1, "not a pid"}}, {}, ""},
        {{}, {{0, PATH_AND_ABSTRACT}}, ""}, // a server of this network without a lock: :1 is taken
        {{}, {{0, PATH_ONLY}}, "display :0 has a socket"},
        {{{0, self}}, {{1, PATH_AND_ABSTRACT}, {2, PATH_ONLY}}, "display :2 has a socket"},
        // :0 taken by its abstract socket alone: XWayland looks on, to what lies at :1.
        {{}, {{0, ABSTRACT_ONLY}}, ""},
        {{{1, none}}, {{0, ABSTRACT_ONLY}, {1, PATH_ONLY}}, "display :1's lock file"},
        {{}, {{0, ABSTRACT_ONLY}, {1, PATH_ONLY}}, "display :1 has a socket"},
        // A killed server's leftovers: its lock alone, its lock and its dead socket, its dead socket
        // alone. Looked on past, they hide no live display behind them.
        {{{0, none}}, {}, ""},
        {{{0, none}}, {{0, DEAD_PATH}}, ""},
        {{}, {{0, DEAD_PATH}}, ""},
        {{{0, self}, {1, none}}, {{1, DEAD_PATH}}, ""},
        {{{0, none}}, {{0, DEAD_PATH}, {1, PATH_ONLY}}, "display :1 has a socket"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir folder;
        for (const auto& [n, pid] : c.locks)
            // As X servers write them: the pid right-aligned in ten columns; "" is a lock just made.
            folder.Write(".X" + std::to_string(n) + "-lock",
                         pid.empty() ? ""
                                     : std::string(10 - std::min<size_t>(pid.size(), 10), ' ') + pid + "\n");
        fs::create_directory(folder / ".X11-unix");
        std::vector<int> listening;
        for (const auto& [n, sockets] : c.sockets) {
            const std::string socket = folder / ".X11-unix/X" + std::to_string(n);
            if (sockets == DEAD_PATH) {
                // A server killed leaves its socket file, and nobody listening on it.
                const int fd = Bound(socket);
                ASSERT_GE(fd, 0) << socket;
                close(fd);
                continue;
            }
            if (sockets != ABSTRACT_ONLY) listening.push_back(Bound(socket));
            if (sockets != PATH_ONLY) listening.push_back(Bound("@" + socket));
            ASSERT_GE(*std::min_element(listening.begin(), listening.end()), 0) << socket;
        }
        // The abstract name is the path as the guard spells it: without the folder's last "/".
        const std::string why =
            TDesktopRun::XWaylandWouldTakeALock(folder.Path().substr(0, folder.Path().size() - 1));
        for (int fd : listening)
            close(fd);
        if (c.refused.empty())
            EXPECT_EQ(why, "") << c.locks.size() << " locks, " << c.sockets.size() << " sockets";
        else
            EXPECT_EQ(why.rfind(c.refused, 0), 0u) << why;
    }
}

} // namespace desktop_run_ends_test_cpp
} // namespace desktop
