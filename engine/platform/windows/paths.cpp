#include "engine/platform/paths.h"

#include <windows.h>

#include "engine/platform/windows/systemText.h"

namespace gv {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// "C:\...", "C:/...", "\\server\share\..." or "\..." (the current drive's root).
bool isAbsolute(const std::string& name) {
    const bool driveRoot = name.size() >= 3 && name[1] == ':' && isSeparator(name[2]);
    return driveRoot || (!name.empty() && isSeparator(name[0]));
}

// The API's answers can be longer than MAX_PATH: the buffer grows until the answer fits.
constexpr DWORD LONGEST_PATH = 32768;

} // namespace

std::string currentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) {
        return ".";
    }
    std::wstring buffer(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, buffer.data());
    return written == 0 || written >= length ? "." : toUtf8(buffer.substr(0, written));
}

std::string executableFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return "";
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        if (buffer.size() >= LONGEST_PATH) {
            return "";
        }
        buffer.resize(buffer.size() * 2);
    }
    const std::string path = toUtf8(buffer);
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "" : path.substr(0, separator);
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || isAbsolute(name)) {
        return name;
    }
    if (isSeparator(folder.back())) {
        return folder + name;
    }
    // The folder's own separator, so that names shown to the player read as one path.
    const char separator = folder.find('/') == std::string::npos ? '\\' : '/';
    return folder + separator + name;
}

bool isRegularFile(const std::string& path) {
    const std::wstring name = toWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    // No access asked for: only the kind of the object is wanted.
    const HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return disk;
}

// A Windows game is unpacked into a folder of its own, which holds its log and configuration.
std::string userStateFolder(const std::string&) { return ""; }

std::string userConfigFolder(const std::string&) { return ""; }

} // namespace gv
