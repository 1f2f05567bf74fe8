#pragma once

#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "tests/support/LogCapture.h"

// Starts the resource manager for each test and stops it afterwards, so that no test finds what
// an earlier one loaded; what it logs is captured.
class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(resources().startUp(), 0); }
    void TearDown() override {
        if (resources().isStarted()) {
            resources().shutDown();
        }
    }
    static gv::ResourceManager& resources() { return gv::ResourceManager::getInstance(); }

    gvtest::LogCapture log;
};
