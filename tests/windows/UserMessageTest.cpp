#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <windows.h>

#include "engine/platform/userMessage.h"
#include "tests/windows/WindowsTempDir.h"

namespace {

// What `kind` of message writes while the standard stream `stream` is sent to a file.
std::string writtenTo(DWORD stream, const std::string& text, gv::UserMessage kind) {
    const gvtest::WindowsTempDir dir;
    const std::string file = dir.path("output.txt");
    const HANDLE output =
        CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(output, INVALID_HANDLE_VALUE);
    const HANDLE saved = GetStdHandle(stream);
    SetStdHandle(stream, output);
    gv::tellUser(text, kind);
    SetStdHandle(stream, saved);
    CloseHandle(output);
    std::ifstream written(file, std::ios::binary);
    std::stringstream contents;
    contents << written.rdbuf();
    return contents.str();
}

// Started with its output sent to a file (as a script or a shortcut's redirection does), the
// windowed game writes its answers and its start-up failure there, each to its own stream, with
// Windows' line ends, not into a message box nobody asked for.
TEST(UserMessage, EachKindGoesToWhereItsStandardStreamWasSent) {
    struct Case {
        DWORD stream;
        gv::UserMessage kind;
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {STD_ERROR_HANDLE, gv::UserMessage::FAILURE, "Font file 'gv-font.ttf' \xE2\x80\x94 does not exist.\n",
         "Font file 'gv-font.ttf' \xE2\x80\x94 does not exist.\r\n"},
        {STD_OUTPUT_HANDLE, gv::UserMessage::ANSWER, "Usage: dungeon\n\nOptions:\n",
         "Usage: dungeon\r\n\r\nOptions:\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writtenTo(c.stream, c.text, c.kind), c.written) << c.text;
    }
}

} // namespace
