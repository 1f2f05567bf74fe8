/*
 * Checks Frame::draw: frames with zero width, zero height or no text draw nothing and succeed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Frame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"

namespace {

TEST(FrameTest, EmptyFramesDrawNothingAndSucceed) {
    const gv::Frame frames[] = {gv::Frame(), gv::Frame(3, 0, "abc"), gv::Frame(2, 1, "")};
    for (const gv::Frame& frame : frames) {
        EXPECT_EQ(frame.draw(gv::Vector(4, 4), gv::WHITE, 0), 0)
            << frame.getWidth() << " x " << frame.getHeight();
    }
}

// Text whose length is not width times height is refused with a logged error.
TEST(FrameTest, RefusesTextThatDoesNotFillTheFrame) {
    gvtest::LogCapture log;
    log.mark();
    // 3 by 2 needs six characters; five are given, so draw returns -1.
    gv::Frame frame(3, 2, "abcde");
    EXPECT_EQ(frame.draw(gv::Vector(4, 4), gv::WHITE, 0), -1);
    EXPECT_EQ(log.linesSinceMark(),
              std::vector<std::string>{"Frame::draw(): Error! Frame of 3 x 2 has 5 characters."});
}

} // namespace
