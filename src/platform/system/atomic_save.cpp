// Writes to files of the per-user folder: whole texts saved beside their target and renamed over
// it, and appends to a log; neither ever goes through a symbolic link.
#include "platform/system/TStream.h"
#include "platform/system/files.h"
#include "platform/system/seams.h"
#include "platform/system/system.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
namespace atomic_save_cpp {

std::optional<TWriteFault> writeFault;
bool writeFaultRead = false;

// The error every write fails with now, 0 when writes go through.
int FaultNow() {
    if (!writeFaultRead) {
        writeFaultRead = true;
        if (!writeFault) writeFault = Seams().writeFault;
    }
    if (!writeFault || MilliSecs() < writeFault->fromMs) return 0;
    return writeFault->error;
}

// Errors a disk gives once it has taken part of a write; the others refuse the file itself.
bool FailsMidWrite(int error) {
    return error == ENOSPC || error == EDQUOT || error == EIO || error == EFBIG;
}

// Writes all of bytes, resuming after interruptions; false when the disk refuses some (errno
// says why). A fault stands in for the disk: it takes the first half, then refuses the rest.
bool WriteAll(int fd, const std::string& bytes, int fault) {
    size_t end = fault ? bytes.size() / 2 : bytes.size();
    for (size_t done = 0; done < end;) {
        ssize_t n = write(fd, bytes.data() + done, end - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC; // a write that takes nothing and says no more
            return false;
        }
        done += size_t(n);
    }
    if (fault) errno = fault;
    return fault == 0;
}

// Runs a clean-up step without losing the errno that says why the write failed.
template <typename Step> void KeepingErrno(Step step) {
    int error = errno;
    step();
    errno = error;
}

// The folder of path with a slash, or "" for a bare name.
std::string FolderOf(const std::string& path) {
    std::string folder = ExtractDir(path);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Temporary files of target are named "." + name + ".tmp" + process id + "-" + counter.
std::string TemporaryPrefix(const std::string& target) {
    return "." + StripDir(target) + ".tmp";
}

// Creates a new, unique temporary file beside target; -1 when the folder refuses it.
int CreateTemporary(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; attempt++) {
        tempPath = FolderOf(target) + TemporaryPrefix(target) + std::to_string(getpid()) + "-" +
                   std::to_string(counter++);
        // Never writable by others, not even before the caller sets the file's final mode: a
        // descriptor opened on it meanwhile would stay writable after the rename.
        int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Removes the temporary files of target that a killed run left behind: all but those of other
// living processes, whose saves may be running now.
void RemoveStaleTemporaries(const std::string& target) {
    std::string prefix = TemporaryPrefix(target);
    std::string folder = FolderOf(target);
    for (const std::string& name : ListDir(folder.empty() ? "." : folder)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        bool running = pid > 0 && pid != getpid() && (kill(pid_t(pid), 0) == 0 || errno != ESRCH);
        if (!running && FileType(folder + name) == FILETYPE_FILE) unlink((folder + name).c_str());
    }
}

// An existing target without write permission is the user's wish to keep it as it is: a save
// must not replace it (root could, and rename would not ask). A symbolic link is replaced by the
// file itself, never written through, so a save cannot land outside its folder; a device, FIFO
// or folder in the file's place is never renamed over.
bool MayReplace(const std::string& target) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) return true;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (access(target.c_str(), W_OK) != 0) return false; // errno: EACCES, EROFS
    if ((st.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

// Makes a rename in folder durable.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace atomic_save_cpp
} // namespace

void SetWriteFault(std::optional<TWriteFault> fault) {
    atomic_save_cpp::writeFault = fault;
    atomic_save_cpp::writeFaultRead = true;
}

bool SaveTextAtomic(const std::string& path, const std::string& bytes) {
    std::string target = WritePath(path);
    if (StripDir(target).empty()) {
        errno = EISDIR;
        return false;
    }
    if (!atomic_save_cpp::MayReplace(target)) return false;
    atomic_save_cpp::RemoveStaleTemporaries(target);
    const int fault = atomic_save_cpp::FaultNow();
    if (fault && !atomic_save_cpp::FailsMidWrite(fault)) {
        errno = fault;
        return false;
    }
    std::string temp;
    int fd = atomic_save_cpp::CreateTemporary(target, temp);
    if (fd < 0) return false;
    // The new bytes are on disk before the name points at them, so a crash leaves the old
    // file or the new one, never an empty one.
    bool ok = atomic_save_cpp::WriteAll(fd, bytes, fault) && fsync(fd) == 0;
    if (close(fd) != 0 && ok) ok = false;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        atomic_save_cpp::KeepingErrno([&] { unlink(temp.c_str()); });
        return false;
    }
    atomic_save_cpp::SyncFolder(atomic_save_cpp::FolderOf(target));
    return true;
}

bool AppendText(const std::string& path, const std::string& bytes) {
    std::string target = WritePath(path);
    struct stat st;
    bool existed = lstat(target.c_str(), &st) == 0;
    if (existed) {
        if (S_ISLNK(st.st_mode)) {
            if (unlink(target.c_str()) != 0) return false; // the link goes
            existed = false;
        } else if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
    }
    const int fault = atomic_save_cpp::FaultNow();
    if (fault && !atomic_save_cpp::FailsMidWrite(fault)) {
        errno = fault;
        return false;
    }
    // No-follow and non-blocking, and checked again once open: whatever took the name meanwhile
    // is never written through or waited on.
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    bool made = !existed;
    int fd = open(target.c_str(), made ? flags | O_EXCL : flags, 0666);
    if (fd < 0 && made && errno == EEXIST) { // made by another meanwhile: appended to as it is
        made = false;
        fd = open(target.c_str(), flags, 0666);
    }
    if (fd < 0) return false;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return false;
    }
    const off_t oldSize = st.st_size;
    bool ok = atomic_save_cpp::WriteAll(fd, bytes, fault);
    if (!ok) {
        // Part of an entry would glue the next one to it: the file goes back to what it held,
        // and one this append made goes again.
        atomic_save_cpp::KeepingErrno([&] {
            if (made && oldSize == 0) {
                unlink(target.c_str());
            } else if (ftruncate(fd, oldSize) != 0) {
                // the caller learns of the failed append all the same
            }
        });
    }
    if (close(fd) != 0 && ok) return false;
    return ok;
}

} // namespace platform
