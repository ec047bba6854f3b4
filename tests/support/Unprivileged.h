// Root reads and writes files and folders of any mode, so a test of what the game does with one it
// may not use runs that part as an unprivileged user. Not as root, the part runs in the test's own
// process, as the test's user. As root (as CI runs the suite) it runs in a forked child that
// becomes nobody (nobody's group, no other groups) first, the test's folder and everything in it
// given to nobody just before, as a user's test folder is the user's own.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

class Unprivileged {
public:
    // folder: the test's own folder (a TempDir's), the only place the part uses besides what any
    // user may read.
    explicit Unprivileged(std::string folder);

    // Why the part cannot run unprivileged here, for the test to skip with; empty when it can. As
    // root: the system has no user nobody, or nobody cannot pass through the folders above the
    // test's (a TMPDIR closed to others).
    const std::string& WhyNot() const { return whyNot; }
    // The part runs as nobody (the test runs as root).
    bool AsNobody() const { return asNobody; }

    // Runs the part unprivileged and hands back the text it returned. In the child the part's own
    // gtest assertions would be lost: it returns what it found and the test checks that. A child
    // that becomes no one else, throws or does not end normally fails the test.
    std::string Run(const std::function<std::string()>& part) const;

private:
    std::string folder;
    bool asNobody = false;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string whyNot;
};

} // namespace testsupport
