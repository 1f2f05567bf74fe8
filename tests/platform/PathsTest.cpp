#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "engine/platform/paths.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempFile.h"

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

// The base directory convention: the variable's folder when it is absolute; when it is unset,
// empty or relative (which the convention calls invalid), the default under the home folder.
TEST(Paths, UserFoldersFollowTheBaseDirectoryConvention) {
    const gvtest::TempDir home;
    const gvtest::TempDir chosen;
    const gvtest::ScopedEnv homeVariable("HOME", home.path());
    const struct {
        const char* variable;
        const char* fallback;
        std::string (*folder)(const std::string&);
    } kinds[] = {{"XDG_STATE_HOME", "/.local/state", gv::userStateFolder},
                 {"XDG_CONFIG_HOME", "/.config", gv::userConfigFolder}};
    for (const auto& kind : kinds) {
        const gvtest::ScopedEnv variable(kind.variable, "");
        const std::string fallback = home.path() + kind.fallback + "/game";
        EXPECT_EQ(kind.folder("game"), fallback) << kind.variable << " empty";
        setenv(kind.variable, "relative/state", 1);
        EXPECT_EQ(kind.folder("game"), fallback) << kind.variable << " relative";
        unsetenv(kind.variable);
        EXPECT_EQ(kind.folder("game"), fallback) << kind.variable << " unset";
        setenv(kind.variable, chosen.path().c_str(), 1);
        EXPECT_EQ(kind.folder("game"), chosen.path("game")) << kind.variable;
    }
}

// The state folder is made, with the folders above it, for the user alone; one that cannot be
// made (a file is in the way) is no folder at all. The configuration folder is only named.
TEST(Paths, TheStateFolderIsMadePrivateAndTheConfigurationFolderIsNot) {
    const gvtest::TempDir dir;
    {
        const gvtest::ScopedEnv state("XDG_STATE_HOME", dir.path("a/b"));
        ASSERT_EQ(gv::userStateFolder("game"), dir.path("a/b/game"));
        struct stat info {};
        ASSERT_EQ(stat(dir.path("a/b/game").c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(gv::userStateFolder("game"), dir.path("a/b/game")) << "an existing folder is kept";
    }
    dir.write("file", "x");
    const gvtest::ScopedEnv blocked("XDG_STATE_HOME", dir.path("file"));
    EXPECT_EQ(gv::userStateFolder("game"), "");
    const gvtest::ScopedEnv config("XDG_CONFIG_HOME", dir.path("config"));
    EXPECT_EQ(gv::userConfigFolder("game"), dir.path("config/game"));
    EXPECT_FALSE(gv::isRegularFile(dir.path("config"))) << "nothing is made";
    struct stat info {};
    EXPECT_NE(stat(dir.path("config").c_str(), &info), 0);
}

} // namespace
