// The processor's blending must be the driver's to the last bit: every alpha over every
// destination value, for colours that reach each rounding case. Where it is, the character layer
// is painted, and the picture tests compare that painting with OpenGL's drawing.
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include "engine/display/window/blendProbe.h"
#include "tests/support/WindowFixture.h"

class BlendProbeTest : public WindowFixture {};

TEST_F(BlendProbeTest, TheProcessorBlendsLikeTheDriver) {
    // A context of its own; the probe draws in a texture.
    sf::Context context;
    EXPECT_TRUE(gv::blendsLikeCanvas());
}
