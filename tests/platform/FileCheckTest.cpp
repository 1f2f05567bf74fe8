/*
 * Checks the reason unreadableFileReason gives for each kind of path: an empty reason for a
 * readable file, even an empty one, and a specific text for directories, FIFOs, nonexistent or
 * empty paths, devices and paths below a regular file. OddPaths makes a private directory holding
 * a FIFO before each test and removes both after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/fileCheck.h"
#include "tests/support/TempFile.h"

namespace {

// A directory in /tmp holding the odd kinds of path, removed when the test ends.
class OddPaths : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the name must be a writable array.
        char name[] = "/tmp/gravlen-paths-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        ASSERT_EQ(mkfifo(fifo().c_str(), 0600), 0);
    }
    void TearDown() override {
        // The FIFO goes first because rmdir removes only an empty directory.
        unlink(fifo().c_str());
        rmdir(dir_.c_str());
    }
    std::string fifo() const { return dir_ + "/fifo"; }

    std::string dir_;
};

TEST_F(OddPaths, EachKindOfPathGetsItsReason) {
    gvtest::TempFile file("a:1\n");
    gvtest::TempFile empty;
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {file.path(), ""},
        {empty.path(), ""},
        {dir_, "is a directory"},
        {fifo(), "is a FIFO, not a regular file"},
        {dir_ + "/missing", "does not exist"},
        {"", "does not exist"},
        {"/dev/null", "is not a regular file"},
        {file.path() + "/below", "cannot be read: Not a directory"},
    };
    for (const auto& c : cases) {
        // The path is streamed so a failure names its case.
        EXPECT_EQ(gv::unreadableFileReason(c.path), c.reason) << c.path;
    }
}

} // namespace
