/*
 * Tests Sound, Music and the ResourceManager's sound and music tables against a generated
 * one-second WAV tone. Each test sets the log level to 5 and captures the log, then checks
 * playback status, looping, the log lines each call writes, failed loads, the table limits and
 * what shutDown stops. AudioTableTest also starts the resource manager up before each test and
 * shuts it down after.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <SFML/Audio/SoundBuffer.hpp>
#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"
#include "tests/support/waitUntil.h"

namespace {

using gvtest::LogCapture;
using gvtest::TempFile;

// A WAV file holding one second of a quiet 440 Hz tone. Named after a unique temporary file,
// since the audio library picks the format by the extension.
class ToneFile {
public:
    // unique_ is declared before path_, so it is built first and its path is ready when path_ is
    // formed.
    ToneFile() : path_(unique_.path() + ".wav") {
        constexpr unsigned RATE = 22050;
        std::vector<sf::Int16> samples(RATE);
        for (unsigned i = 0; i < RATE; i++) {
            // RATE samples at RATE per second give exactly one second; amplitude 3000 of the
            // 16-bit range keeps it quiet.
            samples[i] = static_cast<sf::Int16>(3000 * std::sin(2 * 3.14159265 * 440 * i / RATE));
        }
        sf::SoundBuffer buffer;
        EXPECT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, RATE));
        EXPECT_TRUE(buffer.saveToFile(path_));
    }
    // The ".wav" name is a path of its own, so it is removed here.
    ~ToneFile() { std::remove(path_.c_str()); }
    // A copy would remove the same file twice.
    ToneFile(const ToneFile&) = delete;
    ToneFile& operator=(const ToneFile&) = delete;
    const std::string& path() const { return path_; }

private:
    TempFile unique_;
    std::string path_;
};

class AudioTest : public testing::Test {
protected:
    void SetUp() override { gv::LogManager::getInstance().setLogLevel(5); }

    LogCapture log;
    ToneFile tone;
};

TEST_F(AudioTest, SoundPlaysOnceOrLoopingAndStopsSilently) {
    gv::Sound sound;
    EXPECT_EQ(sound.getLabel(), "[Undefined]");
    ASSERT_EQ(sound.load(tone.path()), 0);
    log.mark();
    // play(true) loops; the later play(false) turns looping off again.
    sound.play(true);
    EXPECT_EQ(log.linesSinceMark(), std::vector<std::string>{"Sound::play(): Playing sound."});
    EXPECT_EQ(sound.getSound().getStatus(), sf::Sound::Playing);
    EXPECT_TRUE(sound.getSound().getLoop());
    sound.play(false);
    EXPECT_FALSE(sound.getSound().getLoop());
    log.mark();
    // Unlike Music::stop, Sound::stop writes no log line.
    sound.stop();
    EXPECT_EQ(sound.getSound().getStatus(), sf::Sound::Stopped);
    EXPECT_TRUE(log.linesSinceMark().empty());
}

TEST_F(AudioTest, MusicStreamsPausesAndStops) {
    gv::Music music;
    EXPECT_EQ(music.getLabel(), "[Undefined]");
    ASSERT_EQ(music.load(tone.path()), 0);
    log.mark();
    music.play(true);
    EXPECT_EQ(music.getMusic().getStatus(), sf::Music::Playing);
    EXPECT_TRUE(music.getMusic().getLoop());
    // Streaming runs on the audio library's own thread: the music advances in its own time.
    EXPECT_TRUE(gvtest::waitUntil([&] { return music.getMusic().getPlayingOffset().asMilliseconds() > 0; }))
        << "the music never advanced";
    music.pause();
    EXPECT_EQ(music.getMusic().getStatus(), sf::Music::Paused);
    music.stop();
    // Each stop logs a line, even when already stopped.
    music.stop();
    EXPECT_EQ(music.getMusic().getStatus(), sf::Music::Stopped);
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{"Music::play(): Playing music.", "Music::pause(): Pausing music.",
                                        "Music::stop(): Stopping music.", "Music::stop(): Stopping music."}));
}

TEST_F(AudioTest, MissingFilesDoNotLoad) {
    gv::Sound sound;
    gv::Music music;
    EXPECT_EQ(sound.load("no-such-sound.wav"), -1);
    EXPECT_EQ(music.load("no-such-music.wav"), -1);
}

TEST_F(AudioTest, ReloadFailureLeavesTheSoundWithoutSamples) {
    gv::Sound sound;
    ASSERT_EQ(sound.load(tone.path()), 0);
    // A failed reload must leave no buffer from the earlier load on the sound.
    EXPECT_EQ(sound.load("no-such-sound.wav"), -1);
    EXPECT_EQ(sound.getSound().getBuffer(), nullptr);
}

class AudioTableTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ASSERT_EQ(resources().startUp(), 0);
        log.mark();
    }
    void TearDown() override { resources().shutDown(); }
    static gv::ResourceManager& resources() { return gv::ResourceManager::getInstance(); }
};

TEST_F(AudioTableTest, LoadsSoundsUpToTheLimit) {
    EXPECT_EQ(resources().loadSound("no-such-sound.wav", "boom"), -1);
    // An empty label is accepted for a sound, unlike for music.
    ASSERT_EQ(resources().loadSound(tone.path(), ""), 0);
    for (int i = 1; i < gv::MAX_SOUNDS; i++) {
        ASSERT_EQ(resources().loadSound(tone.path(), "s" + std::to_string(i)), 0) << i;
    }
    EXPECT_EQ(resources().loadSound(tone.path(), "one too many"), -1);
    const std::vector<std::string> lines = log.linesSinceMark();
    // SFML's own reason comes first, as a log line.
    ASSERT_EQ(lines.size(), 3u + gv::MAX_SOUNDS);
    EXPECT_EQ(lines[0], "SFML: Failed to open sound file \"no-such-sound.wav\" (couldn't open stream)");
    EXPECT_EQ(lines[1],
              "ResourceManager::loadSound(): Error! Cannot load sound from file 'no-such-sound.wav'.");
    EXPECT_EQ(lines[2], "ResourceManager::loadSound(): Sound '' successfully loaded.");
    EXPECT_EQ(lines.back(), "ResourceManager::loadSound(): Error! Unable to add more sounds (max is 100).");
    EXPECT_NE(resources().getSound(""), nullptr);
    EXPECT_EQ(resources().getSound("s99")->getLabel(), "s99");
    EXPECT_EQ(resources().getSound("one too many"), nullptr);
}

TEST_F(AudioTableTest, LoadsMusicsUpToTheLimit) {
    // An empty label fails before the file is opened, since no library line comes before its
    // error.
    EXPECT_EQ(resources().loadMusic(tone.path(), ""), -1);
    EXPECT_EQ(resources().loadMusic("no-such-music.wav", "tune"), -1);
    for (int i = 0; i < gv::MAX_MUSICS; i++) {
        ASSERT_EQ(resources().loadMusic(tone.path(), "m" + std::to_string(i)), 0) << i;
    }
    EXPECT_EQ(resources().loadMusic(tone.path(), "one too many"), -1);
    const std::vector<std::string> lines = log.linesSinceMark();
    // Lines counted: the label error, the library's reason, the load error, MAX_MUSICS successes
    // and the limit error; m49 is the last of 50.
    ASSERT_EQ(lines.size(), 4u + gv::MAX_MUSICS);
    EXPECT_EQ(lines[0], "ResourceManager::loadMusic(): Error! Must provide label for music.");
    EXPECT_EQ(lines[1], "SFML: Failed to open sound file \"no-such-music.wav\" (couldn't open stream)");
    EXPECT_EQ(lines[2],
              "ResourceManager::loadmusic(): Error! Cannot load music from file 'no-such-music.wav'.");
    EXPECT_EQ(lines[3], "ResourceManager::loadMusic(): Music 'm0' successfully loaded.");
    EXPECT_EQ(lines.back(), "ResourceManager::loadMusic(): Error! Unable to add more musics (max is 50).");
    EXPECT_EQ(resources().getMusic("m49")->getLabel(), "m49");
}

TEST_F(AudioTableTest, ShutDownStopsEverythingThatPlays) {
    ASSERT_EQ(resources().loadSound(tone.path(), "boom"), 0);
    ASSERT_EQ(resources().loadMusic(tone.path(), "tune"), 0);
    ASSERT_EQ(resources().loadMusic(tone.path(), "other tune"), 0);
    gv::Sound* sound = resources().getSound("boom");
    gv::Music* music = resources().getMusic("tune");
    sound->play(true);
    music->play(true);
    // Of the two musics, only "tune" plays, yet the expected log holds one stop line per music,
    // while the sound stops without a line.
    log.mark();
    resources().shutDown();
    EXPECT_EQ(sound->getSound().getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(music->getMusic().getStatus(), sf::Music::Stopped);
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{"Music::stop(): Stopping music.", "Music::stop(): Stopping music.",
                                        "ResourceManager::shutDown(): successfully stopped."}));
    ASSERT_EQ(resources().startUp(), 0);
    // After shutDown and a fresh startUp the table no longer holds the sound.
    EXPECT_EQ(resources().getSound("boom"), nullptr);
}

} // namespace
