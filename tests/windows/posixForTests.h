#pragma once

// The few POSIX calls the engine's tests use that the Windows C run-time names otherwise, made of
// its own calls, so that those tests build for Windows unchanged. tests/windows/CMakeLists.txt
// puts this header first in each of them. Under Wine, "/tmp" lies on the drive that maps the
// host's whole file system.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <direct.h>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr) {
        return 0;
    }
    return _putenv_s(name, value);
}

// An empty value removes the variable.
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }

inline char* mkdtemp(char* pattern) {
    if (_mktemp_s(pattern, std::strlen(pattern) + 1) != 0 || _mkdir(pattern) != 0) {
        return nullptr;
    }
    return pattern;
}

// Windows has no named pipes in the file system.
inline int mkfifo(const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
