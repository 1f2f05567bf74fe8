/*
 * Converts text between UTF-8 and UTF-16 by calling each Windows conversion twice, once to learn
 * the length and once to fill a string of that size, and turns error codes into one-line system
 * messages.
 */
#include "engine/platform/windows/systemText.h"

#include <windows.h>

namespace gv {

std::wstring toWide(const std::string& text) {
    // Empty input returns at once, because the conversion calls reject a zero length as a failure.
    if (text.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                        nullptr, nullptr);
    return narrow;
}

std::string systemErrorText(unsigned long error) {
    wchar_t* message = nullptr;
    // The system allocates the message buffer and stores its address in message; LocalFree
    // releases it below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length == 0 || message == nullptr) {
        return "error " + std::to_string(error);
    }
    std::string text = toUtf8(std::wstring(message, length));
    LocalFree(message);
    // Keeps only the first line, then trims trailing full stops and spaces: "Access is
    // denied.\r\n" becomes "Access is denied".
    text = text.substr(0, text.find_first_of("\r\n"));
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace gv
