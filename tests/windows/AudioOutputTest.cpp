#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/audioOutput.h"

namespace {

const char* const DRIVERS = "ALSOFT_DRIVERS";

std::string drivers() {
    const char* value = std::getenv(DRIVERS);
    return value ? value : "(unset)";
}

// Keeps the variable as it was found, since the choice writes it.
class AudioOutputChoice : public ::testing::Test {
protected:
    void SetUp() override { saved_ = drivers(); }
    void TearDown() override { _putenv_s(DRIVERS, saved_ == "(unset)" ? "" : saved_.c_str()); }

    std::string saved_;
};

TEST_F(AudioOutputChoice, TheUsersChoiceIsKept) {
    _putenv_s(DRIVERS, "wasapi");
    EXPECT_EQ(gv::chooseAudioOutput(), gv::AudioOutput::USER);
    EXPECT_EQ(drivers(), "wasapi");
}

// Without a choice, the silent output is chosen only together with the variable that selects it.
TEST_F(AudioOutputChoice, WithoutAChoiceTheDeviceOrTheSilentOutputIsUsed) {
    _putenv_s(DRIVERS, "");
    const gv::AudioOutput output = gv::chooseAudioOutput();
    EXPECT_NE(output, gv::AudioOutput::USER);
    EXPECT_EQ(drivers(), output == gv::AudioOutput::SILENT ? "null" : "(unset)");
}

TEST_F(AudioOutputChoice, SilencingOverridesAnyChoice) {
    _putenv_s(DRIVERS, "wasapi");
    gv::silenceAudio();
    EXPECT_EQ(drivers(), "null");
}

} // namespace
