// The window tests leave the software renderer's threads running, and the leak check that runs
// as the process exits can crash now and then while those threads are being torn down. Checking
// once every test has run, with the threads idle, finds the same leaks without the race; the
// check at exit is then skipped.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

class LeakCheckBeforeExit : public ::testing::Environment {
public:
    void TearDown() override { __lsan_do_leak_check(); }
};

const ::testing::Environment* const leakCheck = ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

} // namespace
#endif
