#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/world/Vector.h"

namespace gvtest {

// Compares both coordinates within float rounding; `what` names the case in a failure.
inline void expectVector(gv::Vector actual, gv::Vector expected, const std::string& what) {
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-4) << what;
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-4) << what;
}

} // namespace gvtest
