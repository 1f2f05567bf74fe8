/*
 * Checks the two file tests on Windows. unreadableFileReason() gives an empty string for a
 * readable regular file and a short reason otherwise, and isRegularFile() agrees with it. The
 * cases cover a directory, missing paths, a device name, a named pipe, a file held open without
 * sharing, and a name outside ASCII.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/platform/fileCheck.h"
#include "engine/platform/paths.h"
#include "tests/windows/WindowsTempDir.h"

namespace {

// A named pipe with a server waiting, the closest Windows has to a FIFO.
class NamedPipe {
public:
    // The process id makes the name differ between test processes running at the same time. One
    // instance with 64-byte buffers is enough, since nothing connects to it.
    NamedPipe() : name_("\\\\.\\pipe\\gravlen-test-" + std::to_string(GetCurrentProcessId())) {
        handle_ = CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr);
    }
    ~NamedPipe() { CloseHandle(handle_); }
    const std::string& name() const { return name_; }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    std::string name_;
    HANDLE handle_;
};

TEST(FileCheck, EachKindOfPathGetsItsReason) {
    const gvtest::WindowsTempDir dir;
    const std::string file = dir.write("a.txt", "a:1\n");
    const NamedPipe pipe;
    ASSERT_TRUE(pipe.isOpen());
    // An empty file still counts as regular. A path below a file, a path below a missing folder
    // and the empty path all count as not existing.
    const struct {
        std::string path;
        std::string reason;
        bool regular;
    } cases[] = {
        {file, "", true},
        {dir.write("empty.txt", ""), "", true},
        {dir.path(), "is a directory", false},
        {dir.path("missing.txt"), "does not exist", false},
        {dir.path("missing\\below.txt"), "does not exist", false},
        {file + "\\below", "does not exist", false},
        {"", "does not exist", false},
        {"NUL", "is not a regular file", false},
        {pipe.name(), "is a FIFO, not a regular file", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gv::unreadableFileReason(c.path), c.reason) << c.path;
        EXPECT_EQ(gv::isRegularFile(c.path), c.regular) << c.path;
    }
}

// Another program holding a file without sharing it: the reason carries the system's words.
TEST(FileCheck, AFileLockedByAnotherIsRefusedWithTheSystemsWords) {
    const gvtest::WindowsTempDir dir;
    const std::string file = dir.write("locked.txt", "x");
    // Share mode 0 opens the file without sharing, so other opens fail while this handle is held.
    // The reason is therefore taken before the handle is closed.
    const HANDLE holder = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::string reason = gv::unreadableFileReason(file);
    CloseHandle(holder);
    EXPECT_EQ(reason.rfind("cannot be read: ", 0), 0U) << reason;
    EXPECT_GT(reason.size(), std::string("cannot be read: ").size());
    // The system's message must come on one line, with no CR or LF left in it.
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
}

TEST(FileCheck, NamesBeyondAsciiAreFound) {
    const gvtest::WindowsTempDir dir;
    const std::string file = dir.path("\xC3\xA9p\xC3\xA9\x65-\xE2\x9C\x93.txt"); // épée-✓.txt
    // u8path reads the string as UTF-8, and the file is created through the wide-character API, so
    // the checks must read the name in the same encoding.
    const HANDLE created = CreateFileW(std::filesystem::u8path(file).wstring().c_str(), GENERIC_WRITE, 0,
                                       nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_EQ(gv::unreadableFileReason(file), "");
    EXPECT_TRUE(gv::isRegularFile(file));
}

} // namespace
