/*
 * Starts programs with fork and execve, polls and reaps them with waitpid, and ends them by
 * process group. A TProcess holds its pid from Start until the leader is found ended; the pid then
 * becomes -1 and the exit status stays readable. WaitExit and Stop build on Running, so merely
 * asking whether a program runs can reap it and signal what is left of its group.
 */
#include "desktop_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace desktop {

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The condition is tested before the clock, so it is asked at least once even with 0 seconds. A
// slow condition can overrun the deadline, as the clock is read only between calls.
bool WaitUntil(double seconds, const std::function<bool()>& condition) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (condition()) return true;
        if (Clock::now() > end) return false;
        Pause(0.1);
    }
}

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH means the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

bool TProcess::Start(const std::vector<std::string>& argv, const TEnvChanges& env, const std::string& log,
                     int keepFd) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string word = *e;
        const size_t eq = word.find('=');
        if (eq != std::string::npos) vars[word.substr(0, eq)] = word.substr(eq + 1);
    }
    for (const auto& [name, value] : env) {
        if (value)
            vars[name] = *value;
        else
            vars.erase(name);
    }
    std::vector<std::string> words;
    for (const auto& [name, value] : vars)
        words.push_back(name + "=" + value);
    // Pointers are taken only once the strings are all in place: a growing vector would move them
    // and leave the pointers dangling.
    std::vector<char*> envp, args;
    for (auto& w : words)
        envp.push_back(w.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& a : argCopy)
        args.push_back(a.data());
    args.push_back(nullptr);
    // Resolved before the fork with the test's own PATH, not one given in env. A missing program
    // gives false here; a failure in the child shows only later, as status 126 or 127.
    const std::string program = FindProgram(argv[0]);
    if (program.empty()) return false;

    const pid_t parent = getpid();
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        setpgid(0, 0);
        int in = open("/dev/null", O_RDONLY);
        // Opened before the change of user, so the ordinary user needs no right to write the log.
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in < 0 || out < 0) _exit(127);
        // The user goes last: once root is given up, the groups can no longer be changed.
        if (runUid != uid_t(-1) && (setgroups(0, nullptr) != 0 || setgid(runGid) != 0 || setuid(runUid) != 0))
            _exit(126);
        // The test may die of its timeout: nothing it started outlives it. Asked after the change
        // of user, which clears it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before the prctl call sends no signal any more; the changed parent
        // pid reveals it.
        if (getppid() != parent) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keepFd) close(fd);
        execve(program.c_str(), args.data(), envp.data());
        _exit(127);
    }
    // Parent and child both set the group, so it exists whichever runs first, and a Stop right
    // after Start finds it.
    setpgid(pid, pid);
    status = -1;
    return true;
}

bool TProcess::Running() {
    if (pid <= 0) return false;
    int raw = 0;
    const pid_t r = waitpid(pid, &raw, WNOHANG);
    if (r == 0) return true;
    // An exit with code 3 gives 3, an end by SIGKILL (9) gives 137.
    if (r == pid) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    // The group may hold children that outlive the leader (weston's shell and XWayland).
    kill(-pid, SIGTERM);
    pid = -1;
    return false;
}

bool TProcess::WaitExit(double seconds) {
    return WaitUntil(seconds, [this] { return !Running(); });
}

void TProcess::Stop() {
    if (pid <= 0) return;
    // Kept aside because WaitExit resets pid to -1 when the leader ends, while the group must
    // still be reached afterwards.
    const pid_t group = pid;
    kill(-group, SIGTERM);
    if (!WaitExit(5.0)) {
        kill(-group, SIGKILL);
        int raw = 0;
        waitpid(group, &raw, 0);
        pid = -1;
    }
    // The rest of the group (a desktop's XWayland, KWin under its D-Bus session) had the SIGTERM
    // too: given time to end, each removes its X socket and lock file, which a SIGKILL in the
    // middle of its ending leaves behind in the temporary folder.
    if (!WaitUntil(5.0, [group] { return kill(-group, 0) != 0; })) kill(-group, SIGKILL);
}

void TProcess::EndChildren() {
    if (pid <= 0) return;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // /proc/<pid>/stat: "pid (comm) state ppid ...", where comm may hold spaces.
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // The last bracket is sought because the name may itself hold one: "42 (a) b) S 7" leaves
        // "S 7", so the parent is 7.
        const size_t end = stat.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(stat.substr(end + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == pid) kill(pid_t(std::stol(name)), SIGTERM);
    }
    // A program that outlasts this wait keeps its pid, and Stop can still end it.
    WaitExit(5.0);
}

} // namespace desktop
