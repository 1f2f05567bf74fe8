#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <windows.h>

#include "engine/platform/userMessage.h"
#include "tests/windows/WindowsTempDir.h"

namespace {

// Started with standard error sent to a file (as a script or a shortcut's redirection does), the
// windowed game writes its start-up failure there, not into a message box nobody asked for.
TEST(UserMessage, ALineGoesToWhereStandardErrorWasSent) {
    const gvtest::WindowsTempDir dir;
    const std::string file = dir.path("errors.txt");
    const HANDLE output =
        CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    const HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, output);
    gv::tellUser("Font file 'gv-font.ttf' \xE2\x80\x94 does not exist.");
    SetStdHandle(STD_ERROR_HANDLE, saved);
    CloseHandle(output);
    std::ifstream written(file, std::ios::binary);
    std::stringstream contents;
    contents << written.rdbuf();
    EXPECT_EQ(contents.str(), "Font file 'gv-font.ttf' \xE2\x80\x94 does not exist.\r\n");
}

} // namespace
