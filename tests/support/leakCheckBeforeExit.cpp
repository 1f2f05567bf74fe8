// Window tests leave the software renderer's threads running, and the leak checker, which stops
// every thread and reads their memory, can fault in its own range scan while they are there
// ("Tracer caught signal 11", at a small address that no thread of ours owns). Such a fault says
// nothing about leaks, yet it ends the process and fails tests that passed.
//
// So these programs check for leaks once every test has run, in a forked copy of themselves: the
// copy holds all the memory but only the one thread, and if the checker faults there, the copy
// alone is lost and the check is made again in a new one, at most twice; no test is rerun. A leak
// fails the run, and so does a check that never completes. The check at exit is switched off by
// default, as it would look again at the same heap with the renderer's threads back.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern "C" const char* __asan_default_options() { return "leak_check_at_exit=0"; }

namespace {

enum class CheckResult { NoLeaks, Leaks, CheckerFailed };

constexpr int EXIT_LEAKS = 2;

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
        for (int again = 0; again < 2 && result == CheckResult::CheckerFailed; again++) {
            std::fprintf(stderr, "The leak checker failed on its own; checking again.\n");
            result = checkInACopy();
        }
        EXPECT_NE(result, CheckResult::Leaks) << "blocks were lost: see the leak checker's report above";
        EXPECT_NE(result, CheckResult::CheckerFailed) << "the leak check could not be completed";
    }
};

const ::testing::Environment* const leakCheck = ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

} // namespace
#endif
