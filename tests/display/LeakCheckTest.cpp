// The window tests check for leaks once every test has run rather than at exit: a block lost in
// a test that drew in a window must still fail the run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "tests/support/WindowFixture.h"

namespace {

using LeakCheckTest = WindowFixture;

// Run only by the test below, in a process of its own: draws in a window and loses a block. The
// block is made on a thread of its own, so that no stale copy of its address stays on a stack.
TEST_F(LeakCheckTest, DISABLED_LosesABlock) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    EXPECT_EQ(display().presentFrame(), 0);
    std::thread([] { static_cast<void>(new char[100]); }).join();
}

TEST(LeakCheck, ALeakInAWindowTestFailsTheRun) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built without the leak checker";
#endif
    const std::string command = "ASAN_OPTIONS=detect_leaks=1 /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_also_run_disabled_tests "
                                "--gtest_filter=LeakCheckTest.DISABLED_LosesABlock 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, run)) > 0;) {
        output.append(buffer, read);
    }
    const int status = pclose(run);
    EXPECT_NE(output.find("[       OK ] LeakCheckTest.DISABLED_LosesABlock"), std::string::npos) << output;
    EXPECT_NE(output.find("100 byte(s) leaked in 1 allocation"), std::string::npos) << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
}

} // namespace
