/*
 * Checks gv::EventNetwork's defaults and how its constructor stores a label. Values -1 to 3 are
 * kept; the other values tried become -1 and write one log line naming the value given.
 */
#include "tests/network/NetworkTestSupport.h"

namespace {

using nettest::NetworkFixture;

TEST(EventNetwork, StartsUndefinedWithNoConnectionAndNoBytes) {
    const gv::EventNetwork event;
    EXPECT_EQ(event.getType(), "gv-network");
    EXPECT_EQ(event.getLabel(), gv::NETWORK_UNDEFINED);
    EXPECT_EQ(event.getSocketIndex(), -1);
    EXPECT_EQ(event.getBytes(), 0);
}

// The log fixture shows whether the undefined-label line was written.
TEST_F(NetworkFixture, EventLabelKeepsKnownValuesAndRejectsOthers) {
    struct LabelCase {
        int given;
        int stored;
        bool logged;
    };
    const LabelCase cases[] = {
        {-1, -1, false}, {0, 0, false}, {1, 1, false},  {2, 2, false},
        {3, 3, false},   {7, -1, true}, {-2, -1, true}, {4, -1, true},
    };
    for (const auto& c : cases) {
        const gv::EventNetwork event(c.given);
        const std::string line =
            "EventNetwork::setLabel(): Undefined type (" + std::to_string(c.given) + ").";
        EXPECT_EQ(event.getLabel(), c.stored) << "label " << c.given;
        // Each case's expected line names its own value, so lines logged by earlier cases cannot
        // satisfy a later check.
        EXPECT_EQ(log.contains(line), c.logged) << "label " << c.given;
    }
}

} // namespace
