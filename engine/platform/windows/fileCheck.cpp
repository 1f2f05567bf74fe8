#include "engine/platform/fileCheck.h"

#include <windows.h>

#include "engine/platform/windows/systemText.h"

namespace gv {

namespace {

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_NETPATH;
}

std::string kindReason(HANDLE file) {
    switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
        return "";
    case FILE_TYPE_PIPE:
        return "is a FIFO, not a regular file";
    default:
        return "is not a regular file";
    }
}

} // namespace

std::string unreadableFileReason(const std::string& path) {
    if (path.empty()) {
        return "does not exist";
    }
    const std::wstring name = toWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return "is a directory";
    }
    // Opening is the only honest readability test (permissions, locks). A named pipe with no
    // server fails at once instead of waiting, and devices (NUL, CON) are told by their type.
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_PIPE_BUSY) {
            return "is a FIFO, not a regular file";
        }
        return isMissing(error) ? "does not exist" : "cannot be read: " + systemErrorText(error);
    }
    std::string reason = kindReason(file);
    CloseHandle(file);
    return reason;
}

} // namespace gv
