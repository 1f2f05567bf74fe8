/*
 * Checks that reportStartUpFailure logs every report but keeps only the first, so the root cause
 * survives the failures that follow from it. It also checks that clearStartUpFailure empties the
 * record, which is cleared at both ends because the record is shared between tests.
 */
#include <gtest/gtest.h>

#include "engine/core/startUpFailure.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(StartUpFailure, KeepsTheFirstLineAndLogsEvery) {
    gv::clearStartUpFailure();
    EXPECT_EQ(gv::startUpFailure(), "");
    gvtest::LogCapture log;
    gv::reportStartUpFailure("cause: window_horizontal_chars is 0");
    gv::reportStartUpFailure("consequence: display manager did not start");
    EXPECT_EQ(gv::startUpFailure(), "cause: window_horizontal_chars is 0");
    EXPECT_TRUE(log.contains("cause: window_horizontal_chars is 0"));
    EXPECT_TRUE(log.contains("consequence: display manager did not start"));
    gv::clearStartUpFailure();
    EXPECT_EQ(gv::startUpFailure(), "");
}

} // namespace
