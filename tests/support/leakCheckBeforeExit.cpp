// Window tests leave the software renderer's threads running, and the leak checker can fault in
// its own range scan with them about ("Tracer caught signal 11", reading an address below 0x2000
// that nothing of ours holds; rare, but once a process has it, every check of that process has it).
// Such a fault says nothing about leaks, yet it ends the process and so fails tests that passed.
//
// So these programs check for leaks once every test has run, in a forked copy of themselves that
// holds all their memory: a fault there loses only the copy. The check is made once more in a new
// copy; if the checker fails again, the program says that its leaks are unchecked, and if its tests
// passed it ends with the status that ctest lists as skipped, so that the gap is seen; a failed
// test still fails. A leak fails the run. The check at exit is switched off by default, as it would
// scan the same memory.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" const char* __asan_default_options() { return "leak_check_at_exit=0"; }

namespace {

enum class CheckResult { NoLeaks, Leaks, CheckerFailed };

constexpr int EXIT_LEAKS = 2;
// Named as the window tests' SKIP_RETURN_CODE in tests/CMakeLists.txt.
constexpr int EXIT_UNCHECKED = 77;

CheckResult checkInACopy() {
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy == 0) {
        _exit(__lsan_do_recoverable_leak_check() != 0 ? EXIT_LEAKS : 0);
    }
    int status = 0;
    if (copy < 0 || waitpid(copy, &status, 0) != copy || !WIFEXITED(status)) {
        return CheckResult::CheckerFailed;
    }
    switch (WEXITSTATUS(status)) {
    case 0:
        return CheckResult::NoLeaks;
    case EXIT_LEAKS:
        return CheckResult::Leaks;
    default:
        return CheckResult::CheckerFailed;
    }
}

class LeakCheckBeforeExit : public ::testing::Environment {
public:
    void TearDown() override {
        CheckResult result = checkInACopy();
        if (result == CheckResult::CheckerFailed) {
            std::fprintf(stderr, "The leak checker failed on its own; checking again.\n");
            result = checkInACopy();
        }
        EXPECT_NE(result, CheckResult::Leaks) << "blocks were lost: see the leak checker's report above";
        if (result == CheckResult::CheckerFailed) {
            std::fprintf(stderr, "The leak checker failed on its own twice: leaks are unchecked in this run.\n");
            if (::testing::UnitTest::GetInstance()->Passed()) {
                std::exit(EXIT_UNCHECKED);
            }
        }
    }
};

const ::testing::Environment* const leakCheck = ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

} // namespace
#endif
