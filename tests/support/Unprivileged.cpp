/*
 * Runs a part of a test either directly or, when the test runs as root, in a forked child that has
 * become nobody. The constructor settles which it is and sends a small probe through the same
 * child runner that Run uses later, so a folder nobody cannot pass is known before a part starts.
 * A child answers in two ways: its text comes through a pipe, its outcome through the exit code
 * that waitpid collects. Run gives the folder to nobody before each fork and turns an abnormal end
 * into a test failure.
 */
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {
namespace {
namespace unprivileged_cpp {

// A status left at -1 means no child was made; it does not read as a normal exit, so callers treat
// it as a failure and said holds the reason.
struct TChild {
    int status = -1; // waitpid's
    std::string said;
};

enum { kDone = 0, kStillPrivileged = 3, kThrew = 4 };

// Runs the part in a forked child that first takes the user's and group's ids and drops every
// other group; the text it returns comes back through a pipe.
TChild InChildAs(uid_t uid, gid_t gid, const std::function<std::string()>& part) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, std::string("no pipe: ") + std::strerror(errno)};
    std::fflush(nullptr); // nothing buffered before the fork is written twice
    const pid_t pid = fork();
    if (pid < 0) return {-1, std::string("no fork: ") + std::strerror(errno)};
    if (pid == 0) {
        close(fds[0]);
        int code = kDone;
        std::string said;
        // The groups must go before the user: once setuid has given up root, the process may no
        // longer change them.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            said = std::string("cannot become user ") + std::to_string(uid) + ": " + std::strerror(errno);
            code = kStillPrivileged;
        } else if (setuid(0) == 0) {
            said = "could become root again";
            code = kStillPrivileged;
        } else {
            try {
                said = part();
            } catch (const std::exception& e) {
                said = std::string("the part threw: ") + e.what();
                code = kThrew;
            } catch (...) {
                said = "the part threw";
                code = kThrew;
            }
        }
        // A pipe may take less than it is offered, so each round goes on from what was written.
        for (size_t at = 0; at < said.size();) {
            const ssize_t n = write(fds[1], said.data() + at, said.size() - at);
            if (n <= 0 && errno != EINTR) break;
            if (n > 0) at += size_t(n);
        }
        // _exit does not flush stdio, so what the part printed would be lost without this.
        std::fflush(nullptr);
        _exit(code); // the test's objects belong to the parent: none is destroyed here
    }
    // While the parent holds a write end too, read never reports the end of the pipe and the loop
    // below would hang.
    close(fds[1]);
    TChild child;
    char buffer[4096];
    // The pipe is emptied before the wait: a child with more text than the pipe holds blocks in
    // write and would never exit.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            child.said.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    while (waitpid(pid, &child.status, 0) < 0 && errno == EINTR) {
    }
    return child;
}

} // namespace unprivileged_cpp
} // namespace

Unprivileged::Unprivileged(std::string testFolder) : folder(std::move(testFolder)) {
    if (geteuid() != 0) return;
    asNobody = true;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        whyNot = "root may read and write whatever the modes say, and this system has no user nobody "
                 "to run the unprivileged part as";
        return;
    }
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    fs::path above = fs::path(folder);
    // A path with a trailing slash loses only the slash here: "/tmp/x/" becomes "/tmp/x", and the
    // next step gives "/tmp".
    if (!above.has_filename()) above = above.parent_path();
    above = above.parent_path();
    const unprivileged_cpp::TChild probe = unprivileged_cpp::InChildAs(uid, gid, [&above] {
        return access(above.c_str(), X_OK) == 0 ? std::string() : std::string(std::strerror(errno));
    });
    if (!WIFEXITED(probe.status) || WEXITSTATUS(probe.status) != unprivileged_cpp::kDone ||
        !probe.said.empty())
        whyNot = "nobody, who runs the unprivileged part when the test runs as root, cannot pass "
                 "through " +
                 above.string() + " (" + probe.said + "): give the temporary folder to others (o+x)";
}

std::string Unprivileged::Run(const std::function<std::string()>& part) const {
    if (!asNobody) return part();
    EXPECT_TRUE(whyNot.empty()) << whyNot;
    std::error_code ec;
    EXPECT_EQ(lchown(folder.c_str(), uid, gid), 0) << folder;
    // lchown changes a link itself, and the iterator does not enter linked folders, so the targets
    // of links keep their owner.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec))
        EXPECT_EQ(lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
    EXPECT_FALSE(ec) << folder << ": " << ec.message();
    const unprivileged_cpp::TChild child = unprivileged_cpp::InChildAs(uid, gid, part);
    if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != unprivileged_cpp::kDone) {
        ADD_FAILURE() << "the part run as nobody did not end normally (wait status " << child.status
                      << "): " << child.said;
        return "";
    }
    return child.said;
}

} // namespace testsupport
