#include "engine/platform/userMessage.h"

#include <windows.h>

#include "engine/platform/windows/systemText.h"

namespace gv {

namespace {

// Standard error when it leads somewhere: a file or pipe it was redirected to, or the console
// of the program that started this one (a windowed program is not attached to it by itself).
HANDLE errorOutput() {
    const HANDLE inherited = GetStdHandle(STD_ERROR_HANDLE);
    if (inherited != nullptr && inherited != INVALID_HANDLE_VALUE &&
        GetFileType(inherited) != FILE_TYPE_UNKNOWN) {
        return inherited;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return nullptr;
    }
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

} // namespace

void tellUser(const std::string& line) {
    const HANDLE output = errorOutput();
    if (output == nullptr) {
        const std::wstring text = toWide(line);
        MessageBoxW(nullptr, text.c_str(), L"Gravlen", MB_OK | MB_ICONERROR);
        return;
    }
    DWORD written = 0;
    DWORD mode = 0;
    // A console shows UTF-16 as it is, whatever its code page; files and pipes get UTF-8.
    if (GetConsoleMode(output, &mode)) {
        const std::wstring text = toWide(line + "\r\n");
        WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const std::string text = line + "\r\n";
    WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace gv
