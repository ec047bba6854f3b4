// The programs a desktop run starts: each in a process group of its own, with the environment
// changed as asked and its output in a log, killed with the test if the test dies; and the waits
// the runs make on them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

// Variables set (a value) or removed (nullopt) on top of the test's own environment.
using TEnvChanges = std::map<std::string, std::optional<std::string>>;

// A started program in a process group of its own, killed with the test if the test dies.
class TProcess {
public:
    TProcess() = default;
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;
    ~TProcess() { Stop(); }

    // The programs started from now on run as this user and group (an ordinary user's desktop).
    void RunAs(uid_t user, gid_t group) {
        runUid = user;
        runGid = group;
    }
    // Starts argv[0] (searched on PATH) with standard output and error appended to log; keepFd
    // stays open in the child. False when it could not start.
    bool Start(const std::vector<std::string>& argv, const TEnvChanges& env, const std::string& log,
               int keepFd = -1);
    bool Running();
    // Waits up to the deadline for the program to end; true when it ended.
    bool WaitExit(double seconds);
    // The exit status as a shell gives it: the exit code, or 128 + the signal that ended it.
    int ExitStatus() const { return status; }
    // SIGTERM to the group, then SIGKILL when it has not gone in a few seconds.
    void Stop();
    // SIGTERM to the program's own children, and a few seconds for it to end after them.
    void EndChildren();
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int status = -1;
    uid_t runUid = uid_t(-1);
    gid_t runGid = gid_t(-1);
};

// Polls the condition every 100 ms until it holds or the deadline passes.
bool WaitUntil(double seconds, const std::function<bool()>& condition);
// Lets the time pass: what a desktop is given to act, or to show it does not, where no sign tells.
void Pause(double seconds);

// The program's path on PATH, or "" when it is not installed.
std::string FindProgram(const std::string& name);

} // namespace desktop
