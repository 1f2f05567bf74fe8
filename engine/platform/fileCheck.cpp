/*
 * Opens the path read-only to learn why it cannot be read: a failed open is explained by its
 * errno, a successful one by the file's type before the descriptor is closed.
 */
#include "engine/platform/fileCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gv {

namespace {

// Regular files pass; types other than directories and FIFOs get the generic wording.
std::string kindReason(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO, not a regular file";
    }
    return S_ISREG(mode) ? "" : "is not a regular file";
}

} // namespace

std::string unreadableFileReason(const std::string& path) {
    if (path.empty()) {
        return "does not exist";
    }
    // Opening is the only honest readability test (permissions, ACLs, root); O_NONBLOCK keeps a
    // FIFO from waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return "does not exist";
        }
        struct stat info {};
        // A directory whose open failed with another error, such as a denied permission, is still
        // reported as a directory.
        if (errno == EISDIR || (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
            return "is a directory";
        }
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    struct stat info {};
    std::string reason = ::fstat(fd, &info) == 0 ? kindReason(info.st_mode)
                                                 : std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return reason;
}

} // namespace gv
