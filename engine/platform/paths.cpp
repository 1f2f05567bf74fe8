/*
 * Names the folders a program uses on a POSIX system: working, executable, and the user's state
 * and config folders under the base directory convention, joined by pathInFolder. Only the state
 * folder is also created, along with each missing parent.
 */
#include "engine/platform/paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gv {

std::string currentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
}

std::string executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return "";
    }
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    // The folder is everything before the last slash, except that the root keeps its slash:
    // "/game" gives "/", and "/opt/gv/game" gives "/opt/gv".
    return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || (!name.empty() && name[0] == '/')) {
        return name;
    }
    // Adds a slash only when the folder lacks one: ("/a/", "b") and ("/a", "b") both give "/a/b".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    // HOME counts only when absolute; otherwise the password database's home folder is used, and
    // otherwise "".
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

// `program` inside the folder named by `variable`, or by default inside `fallback` under the home
// folder. The base directory convention ignores a relative value as invalid.
std::string userFolder(const char* variable, const char* fallback, const std::string& program) {
    const char* chosen = std::getenv(variable);
    if (chosen != nullptr && chosen[0] == '/') {
        return pathInFolder(chosen, program);
    }
    const std::string home = homeFolder();
    return home.empty() ? "" : pathInFolder(pathInFolder(home, fallback), program);
}

// Makes `path` and each missing folder above it, private to the user as the convention asks.
bool makeFolders(const std::string& path) {
    // Makes every prefix ending before a slash after the first character, then the whole path at
    // npos: "/h/u/s" makes "/h", "/h/u", "/h/u/s". EEXIST is not a failure.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // The final check confirms the path is a folder, since EEXIST also comes from an existing
    // file.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string userStateFolder(const std::string& program) {
    const std::string folder = userFolder("XDG_STATE_HOME", ".local/state", program);
    return !folder.empty() && makeFolders(folder) ? folder : "";
}

std::string userConfigFolder(const std::string& program) { return userFolder("XDG_CONFIG_HOME", ".config", program); }

} // namespace gv
