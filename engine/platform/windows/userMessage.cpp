#include "engine/platform/userMessage.h"

#include <windows.h>

#include "engine/platform/windows/systemText.h"

namespace gv {

namespace {

// The standard stream for `kind` when it leads somewhere: a file or pipe it was redirected to, or
// the console of the program that started this one (a windowed program is not attached to it by
// itself).
HANDLE outputFor(UserMessage kind) {
    const HANDLE inherited = GetStdHandle(kind == UserMessage::ANSWER ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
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

// `text` with Windows' line ends.
std::string withCarriageReturns(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n') {
            lines += '\r';
        }
        lines += c;
    }
    return lines;
}

void showInMessageBox(const std::string& text, UserMessage kind) {
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n') {
        shown.pop_back();
    }
    const UINT icon = kind == UserMessage::ANSWER ? MB_ICONINFORMATION : MB_ICONERROR;
    MessageBoxW(nullptr, toWide(shown).c_str(), L"Gravlen", MB_OK | icon);
}

} // namespace

void tellUser(const std::string& text, UserMessage kind) {
    const HANDLE output = outputFor(kind);
    if (output == nullptr) {
        showInMessageBox(text, kind);
        return;
    }
    const std::string lines = withCarriageReturns(text);
    DWORD written = 0;
    DWORD mode = 0;
    // A console shows UTF-16 as it is, whatever its code page; files and pipes get UTF-8.
    if (GetConsoleMode(output, &mode)) {
        const std::wstring wide = toWide(lines);
        WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    WriteFile(output, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

} // namespace gv
