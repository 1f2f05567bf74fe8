// Window tests leave the software renderer's threads running, and the renderer winds some of them
// down from its own exit handler while the process exits: a leak check that stops every thread
// then can catch one half torn down and crash ("Tracer caught signal 11"). Checking once every
// test has run, before exit, finds the same leaks with every thread idle; the check at exit is
// then skipped, as the leak checker checks only once. A leak still fails the run.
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
