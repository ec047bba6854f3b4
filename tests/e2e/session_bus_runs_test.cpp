// The suite's game runs meet no session bus: neither the one the environment names (the machine's,
// a desktop's: a listening socket planted here stands for it) nor one autolaunched for their display
// (dbus-launch, where installed), which writes .dbus/ into HOME and leaves a dbus-daemon running as
// long as the display. Each run goes through the display launcher, as every scripted run does.
#include "TempDir.h"
#include "e2e_run.h"
#include "from_program.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace session_bus_runs_test_cpp {

namespace fs = std::filesystem;

// A bus planted at a path that answers nothing: it counts the clients that connect and hangs up
// on each, so that a run that tries it goes on without a bus.
class TPlantedBus {
public:
    explicit TPlantedBus(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof(address.sun_path)) return;
        path.copy(address.sun_path, path.size());
        fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd >= 0 &&
            (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 8) != 0)) {
            close(fd);
            fd = -1;
        }
        if (fd >= 0) watcher = std::thread([this] { HangUpOnEach(); });
    }
    ~TPlantedBus() {
        stop = true;
        if (watcher.joinable()) watcher.join();
        if (fd >= 0) close(fd);
    }
    bool Listening() const { return fd >= 0; }
    int Connections() const { return connections; }

private:
    void HangUpOnEach() {
        while (!stop) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 50) != 1) continue;
            const int client = accept(fd, nullptr, nullptr);
            if (client < 0) continue;
            ++connections;
            close(client);
        }
    }

    int fd = -1;
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    std::thread watcher;
};

// The command lines of the processes whose environment holds the word.
std::vector<std::string> ProcessesWith(const std::string& word) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        for (std::string variable; std::getline(environ, variable, '\0');) {
            if (variable != word) continue;
            std::ifstream command(entry.path() / "cmdline", std::ios::binary);
            std::string line;
            std::getline(command, line, '\0');
            found.push_back(pid + " " + line);
            break;
        }
    }
    return found;
}

TEST(SessionBusRuns, ARunMeetsNeitherTheMachinesBusNorOneAutolaunchedForIt) {
    struct TCase {
        const char* what;
        bool planted; // a bus named in the environment, or none named
    };
    for (const TCase& c : {TCase{"a bus named in the environment", true}, TCase{"no bus named", false}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        std::optional<TPlantedBus> bus;
        if (c.planted) {
            bus.emplace(dir / "bus");
            ASSERT_TRUE(bus->Listening()) << "no socket at " << dir / "bus";
        }
        const std::string named =
            c.planted ? "DBUS_SESSION_BUS_ADDRESS=" + TGameCommand::Quote("unix:path=" + dir / "bus")
                      : "-u DBUS_SESSION_BUS_ADDRESS";
        const std::string home = dir / "home";
        TRun run = RunGame(dir, "HOME=" + TGameCommand::Quote(home),
                           "env " + named + " sh " + testsupport::FromProgram(SLEETWHISTLE_PRIVATE_DISPLAY));
        EXPECT_EQ(run.status, 0) << run.err;
        if (c.planted) {
            EXPECT_EQ(bus->Connections(), 0) << "the run connected to the bus its environment named";
        }
        EXPECT_FALSE(fs::exists(home + "/.dbus")) << "a session bus was autolaunched for the run";
        EXPECT_EQ(ProcessesWith("HOME=" + home), std::vector<std::string>{}) << "still running after the run";
    }
}

} // namespace session_bus_runs_test_cpp
} // namespace e2e
