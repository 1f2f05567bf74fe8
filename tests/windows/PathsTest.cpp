/*
 * Checks on Windows how names are joined to folders, and that the executable's folder and the
 * current folder match what the system reports.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>

#include "engine/platform/paths.h"
#include "tests/windows/WindowsTempDir.h"

namespace {

TEST(Paths, NamesInAFolderKeepAbsoluteNamesAndTheFoldersSeparator) {
    const struct {
        std::string folder;
        std::string name;
        std::string path;
    } cases[] = {
        {"C:\\Games\\Gravlen", "Sprites\\a.txt", "C:\\Games\\Gravlen\\Sprites\\a.txt"},
        {"C:\\Games\\Gravlen\\", "a.txt", "C:\\Games\\Gravlen\\a.txt"},
        {"C:/Games/Gravlen", "a.txt", "C:/Games/Gravlen/a.txt"},
        {"", "a.txt", "a.txt"},
        {"C:\\Games", "D:\\data\\a.txt", "D:\\data\\a.txt"},
        {"C:\\Games", "D:/data/a.txt", "D:/data/a.txt"},
        {"C:\\Games", "\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
        {"C:\\Games", "\\a.txt", "\\a.txt"},
        {"C:\\Games", "/a.txt", "/a.txt"},
    };
    // A separator is added only when the folder lacks one, in the folder's own style. An empty
    // folder gives the name alone. A name with a drive, a UNC prefix or a leading slash comes back
    // unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(gv::pathInFolder(c.folder, c.name), c.path) << c.folder << " + " << c.name;
    }
}

// The game finds its data beside dungeon.exe wherever it was unpacked.
TEST(Paths, TheExecutablesFolderHoldsTheRunningProgram) {
    wchar_t module[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0U);
    const std::filesystem::path program(module);
    const std::string folder = gv::executableFolder();
    EXPECT_EQ(std::filesystem::path(folder), program.parent_path());
    // The program's own file name, joined back to the reported folder, must lead to a regular
    // file.
    EXPECT_TRUE(gv::isRegularFile(gv::pathInFolder(folder, program.filename().string())));
}

TEST(Paths, TheCurrentFolderFollowsAChange) {
    const gvtest::WindowsTempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string current = gv::currentFolder();
    // The old folder is restored before the check, so a failure does not leave later tests in the
    // temporary one.
    std::filesystem::current_path(before);
    // equivalent() compares the files the paths lead to, so two spellings of the same folder still
    // match.
    EXPECT_TRUE(std::filesystem::equivalent(current, dir.path())) << current;
}

} // namespace
