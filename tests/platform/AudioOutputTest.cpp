/*
 * Checks how chooseAudioOutput treats the ALSOFT_DRIVERS variable: a value already set is left as
 * it is and reported as USER, and with it unset the variable ends up either "null" (for SILENT) or
 * still unset. In either case a short sound must then play with nothing written to standard error.
 * DriversVariable saves and restores the variable around each test.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <gtest/gtest.h>

#include "engine/platform/audioOutput.h"

namespace {

// Sets or clears ALSOFT_DRIVERS for one test and puts back what was there.
class DriversVariable {
public:
    // Records both whether the variable existed and its text, so the destructor can tell "unset"
    // from "set to empty"; a null value unsets it.
    explicit DriversVariable(const char* value) {
        const char* previous = std::getenv(NAME);
        hadPrevious_ = previous != nullptr;
        previous_ = previous ? previous : "";
        if (value) {
            setenv(NAME, value, 1);
        } else {
            unsetenv(NAME);
        }
    }
    ~DriversVariable() {
        if (hadPrevious_) {
            setenv(NAME, previous_.c_str(), 1);
        } else {
            unsetenv(NAME);
        }
    }
    // "(unset)" stands for absence so each expectation compares one string.
    static std::string current() {
        const char* value = std::getenv(NAME);
        return value ? value : "(unset)";
    }

private:
    static constexpr const char* NAME = "ALSOFT_DRIVERS";
    bool hadPrevious_ = false;
    std::string previous_;
};

TEST(AudioOutputTest, LeavesTheUsersChoiceAlone) {
    DriversVariable chosen("alsa");
    EXPECT_EQ(gv::chooseAudioOutput(), gv::AudioOutput::USER);
    EXPECT_EQ(DriversVariable::current(), "alsa");
}

// Each test runs in a process of its own, so the audio library starts here, after the choice.
TEST(AudioOutputTest, SoundsPlayWithoutErrorsWhateverTheMachineHas) {
    DriversVariable unset(nullptr);
    const gv::AudioOutput output = gv::chooseAudioOutput();
    // SILENT must have set the variable to "null"; any other output must leave it unset.
    EXPECT_EQ(DriversVariable::current(), output == gv::AudioOutput::SILENT ? "null" : "(unset)");

    testing::internal::CaptureStderr();
    // 4410 samples at 22050 Hz, mono, is 0.2 s of a constant level.
    const std::vector<sf::Int16> samples(4410, 1000);
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 22050));
    sf::Sound sound(buffer);
    sound.play();
    // Read before stop, while the sound should still be playing.
    const sf::Sound::Status status = sound.getStatus();
    sound.stop();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, sf::Sound::Playing);
}

} // namespace
