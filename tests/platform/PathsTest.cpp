#include <gtest/gtest.h>

#include "engine/platform/paths.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Paths, NamesInAFolderKeepAbsoluteNames) {
    EXPECT_EQ(gv::pathInFolder("/data", "Sprites/a.txt"), "/data/Sprites/a.txt");
    EXPECT_EQ(gv::pathInFolder("/data/", "a.txt"), "/data/a.txt");
    EXPECT_EQ(gv::pathInFolder("", "a.txt"), "a.txt");
    EXPECT_EQ(gv::pathInFolder("/data", "/etc/a.txt"), "/etc/a.txt");
}

// The log is rotated only when it is an ordinary file: renaming /dev/null would be a disaster.
TEST(Paths, OnlyOrdinaryFilesAreRegular) {
    const gvtest::TempDir dir;
    const struct {
        std::string path;
        bool regular;
    } cases[] = {
        {dir.write("file", "x"), true}, {dir.path(), false},       {dir.makeFifo("fifo"), false},
        {"/dev/null", false},           {dir.path("none"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gv::isRegularFile(c.path), c.regular) << c.path;
    }
}

} // namespace
