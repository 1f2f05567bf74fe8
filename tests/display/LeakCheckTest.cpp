// The window tests load the software renderer, which the leak checker once tripped over: a block lost
// in a test that drew in a window must still fail the run, and a checker that cannot check must fail
// it too rather than pass it unchecked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFile.h"
#include "tests/support/WindowFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using LeakCheckTest = WindowFixture;

// Runs one of the disabled tests below in a process of its own, with the leak checker on.
gvtest::CommandRun runAlone(const std::string& test) {
    return gvtest::runCommand("ASAN_OPTIONS=detect_leaks=1 /proc/" + std::to_string(getpid()) +
                              "/exe --gtest_also_run_disabled_tests --gtest_filter=" + test + " 2>&1");
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        count++;
    }
    return count;
}

// Run only by the tests below: each draws in a window first, as the window tests do.

// Loses a block, made on a thread of its own so that no stale copy of its address stays on a stack.
TEST_F(LeakCheckTest, DISABLED_LosesABlock) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    EXPECT_EQ(display().presentFrame(), 0);
    std::thread([] { static_cast<void>(new char[100]); }).join();
}

#if defined(__SANITIZE_ADDRESS__)
// Makes the leak check fault: a page mapped past the end of an empty file is listed as readable
// but raises a bus error when read, and the checker is asked to scan it.
TEST_F(LeakCheckTest, DISABLED_TheCheckerFaults) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    EXPECT_EQ(display().presentFrame(), 0);
    static const gvtest::TempFile empty;
    const int fd = open(empty.path().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    ASSERT_NE(page, MAP_FAILED);
    __lsan_register_root_region(page, 4096);
}
#endif

class LeakCheck : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "built without the leak checker";
#endif
    }
};

TEST_F(LeakCheck, ALeakInAWindowTestFailsTheRun) {
    const gvtest::CommandRun run = runAlone("LeakCheckTest.DISABLED_LosesABlock");
    EXPECT_NE(run.output.find("[       OK ] LeakCheckTest.DISABLED_LosesABlock"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("100 byte(s) leaked in 1 allocation"), std::string::npos) << run.output;
    EXPECT_GT(run.exitCode, 0) << run.output;
}

// The checker's own fault is no pass: the program that passed its tests still fails.
TEST_F(LeakCheck, ACheckerThatFaultsFailsTheRun) {
    const gvtest::CommandRun run = runAlone("LeakCheckTest.DISABLED_TheCheckerFaults");
    EXPECT_NE(run.output.find("[       OK ] LeakCheckTest.DISABLED_TheCheckerFaults"), std::string::npos)
        << run.output;
    EXPECT_EQ(countOf(run.output, "Tracer caught signal"), 1) << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
}

} // namespace
