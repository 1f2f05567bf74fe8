/*
 * Tests the game manager's frame loop, start-up and shut-down. GameLoopTest starts the real
 * manager through GameRun on a FakeTime clock. A Stepper registered for step events runs a
 * scripted callback that advances the fake clock by each frame's work and sets game over on the
 * last frame. The tests then compare the sleeps the clock was asked for, and the lines written to
 * the log. The free tests drive the singleton managers directly through GRAVLEN_CONFIG,
 * GRAVLEN_LOG and GRAVLEN_DATA, resetting Config to its defaults around each start so no setting
 * leaks into later tests.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/DisplayManager.h"
#include "engine/platform/TimeSource.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/FakeTime.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::ScopedEnv;
using gvtest::TempFile;

// Receives the step event; spends the scripted work time of each frame and may end the game.
class Stepper : public gv::Object {
public:
    // Returns 0 for any other event and 1 for a step. It records the step count before calling
    // onStep, so steps holds every frame even if the callback ends the game.
    int eventHandler(const gv::Event* event) override {
        const auto* step = dynamic_cast<const gv::EventStep*>(event);
        if (!step) {
            return 0;
        }
        steps.push_back(step->getStepCount());
        if (onStep) {
            onStep(step->getStepCount());
        }
        return 1;
    }
    std::vector<int> steps;
    std::function<void(int)> onStep;
};

// Runs the real game manager on a fake clock with a scripted configuration and log file.
class GameLoopTest : public gvtest::GameRun {
protected:
    void start(const std::string& settings) {
        // ASSERT ends the test on a failed start, before any interest is registered.
        ASSERT_EQ(startGame(settings, 0, &time), 0);
        game().registerInterest(&stepper, gv::STEP_EVENT);
    }

    // Runs `frames` frames, each doing `workMicroseconds[i]` of work (the last value repeats).
    void runFrames(int frames, std::vector<std::int64_t> workMicroseconds) {
        stepper.onStep = [=](int step) {
            // The step number indexes the work list, clamped to its last entry; with {5000}, every
            // step uses index 0.
            const size_t i = std::min<size_t>(static_cast<size_t>(step), workMicroseconds.size() - 1);
            // Advancing the fake clock here is what the manager measures as the frame's work time.
            time.now += workMicroseconds[i];
            // Steps count from 0, so step frames-1 is the last frame; the game ends after that
            // frame completes.
            if (step + 1 == frames) {
                game().setGameOver(true);
            }
        };
        game().run();
    }

    void TearDown() override {
        // Removed before the base TearDown so the manager holds no pointer to this fixture's
        // Stepper.
        game().unregisterInterest(&stepper, gv::STEP_EVENT);
        gvtest::GameRun::TearDown();
    }

    gvtest::FakeTime time;
    Stepper stepper;
};

TEST_F(GameLoopTest, SleepsOutTheFrameAndCarriesOversleep) {
    start("headless:true,frame_time:33,");
    // The first sleep runs 2000 us long; the sleeps after it are exact.
    time.oversleeps = {2000, 0, 0};
    runFrames(3, {5000});
    // 33 - 5 = 28 ms; the 2 ms oversleep shortens the next frame's sleep to 26 ms.
    EXPECT_EQ(time.sleeps, (std::vector<int>{28, 26, 28}));
}

TEST_F(GameLoopTest, OversleepWithinTheTruncatedMillisecondIsNotCarried) {
    start("headless:true,frame_time:33,");
    time.oversleeps = {500, 500};
    // Each frame is 33000 - 5300 = 27700 us, truncated to a 27 ms request; the measured 27500 us
    // is not more than asked, so there is no oversleep to carry.
    runFrames(3, {5300});
    // 27700 us asks for 27 ms; measuring 27500 us stays below 27700, so nothing carries over.
    EXPECT_EQ(time.sleeps, (std::vector<int>{27, 27, 27}));
}

TEST_F(GameLoopTest, LateFrameWarnsExceptFirstAndAfterOversleep) {
    start("headless:true,frame_time:33,");
    time.oversleeps = {0, 3000};
    // Frame 0 late (no warning: first frame), 1 fine, 2 fine but oversleeps,
    // 3 late (only resets adjust), 4 late (warns).
    runFrames(5, {40000, 5000, 5000, 40000, 45000});
    EXPECT_EQ(time.sleeps, (std::vector<int>{28, 28}));
    // The warning gives the configured frame time and the measured split of 45 ms; the next check
    // shows that it is the only warning.
    EXPECT_EQ(countLines("GameManager::run(): Can't keep up! frame_time 33 ms, split 45 ms"), 1);
    EXPECT_EQ(countLines("Can't keep up!"), 1);
}

TEST_F(GameLoopTest, ZeroFrameTimeNeverSleepsOrWarns) {
    // A frame time of 0 turns off both sleeping and the late-frame check.
    start("headless:true,frame_time:0,");
    runFrames(4, {1000});
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_EQ(countLines("Can't keep up!"), 0);
}

TEST_F(GameLoopTest, StepEventsCountFramesFromZero) {
    start("headless:true,frame_time:10,");
    runFrames(4, {0});
    EXPECT_EQ(stepper.steps, (std::vector<int>{0, 1, 2, 3}));
    // After run, the count equals the number of frames run.
    EXPECT_EQ(game().getStepCount(), 4);
}

TEST_F(GameLoopTest, GameOverFromAHandlerFinishesTheFrameIncludingItsSleep) {
    start("headless:true,frame_time:33,");
    runFrames(1, {5000});
    EXPECT_EQ(stepper.steps.size(), 1u);
    EXPECT_EQ(time.sleeps, (std::vector<int>{28}));
}

TEST_F(GameLoopTest, StopSignalEndsTheLoopAtTheEndOfTheFrame) {
    start("headless:true,frame_time:10,");
    stepper.onStep = [](int step) {
        if (step == 2) {
            // The signal is raised inside frame 2's handler; no frame 3 follows, and game over is
            // set.
            std::raise(SIGTERM);
        }
    };
    game().run();
    EXPECT_EQ(stepper.steps, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(game().getGameOver());
}

TEST_F(GameLoopTest, StartUpWritesTheBannerAndShutDownTheClosingLines) {
    start("headless:true,");
    // A second start-up still returns 0 and only logs that it has already started.
    EXPECT_EQ(game().startUp(), 0);
    // Unregistered around shutDown and registered again so that TearDown's unregister has a
    // registration to remove.
    game().unregisterInterest(&stepper, gv::STEP_EVENT);
    game().shutDown();
    game().registerInterest(&stepper, gv::STEP_EVENT);
    std::vector<std::string> messages;
    for (const std::string& line : logLines()) {
        // Comparison starts at the 15th character of each line, leaving the leading part of the
        // line out.
        messages.push_back(line.substr(14));
    }
    const std::string stars(52, '*');
    // Four banner lines, the "Already started." line and two closing lines, so at least 7.
    ASSERT_GE(messages.size(), 7u);
    EXPECT_EQ(messages[0], stars);
    EXPECT_EQ(messages[1], "** Gravlen version 4.15 **");
    EXPECT_EQ(messages[2], "** Game engine started **");
    EXPECT_EQ(messages[3], stars);
    EXPECT_EQ(messages[4], "GameManager::startup(): Already started.");
    EXPECT_EQ(messages[messages.size() - 2], stars);
    EXPECT_EQ(messages.back(), "** Game engine stopped **");
}

TEST_F(GameLoopTest, OnlyTheStepEventIsValid) {
    start("headless:true,");
    // Among these three names, only "gv-step" is accepted.
    EXPECT_TRUE(game().isValid("gv-step"));
    EXPECT_FALSE(game().isValid("gv-keyboard"));
    EXPECT_FALSE(game().isValid("gv-collision"));
}

TEST(RandomSeed, FixedSeedRepeatsTheSequence) {
    TempFile config("headless:true,random_seed:42,");
    TempFile log;
    ScopedEnv configEnv("GRAVLEN_CONFIG", config.path());
    ScopedEnv logEnv("GRAVLEN_LOG", log.path());
    // Two start-ups with random_seed 42 must produce the same first three std::rand values.
    std::vector<int> runs[2];
    for (auto& run : runs) {
        // Reset so each start-up reads the configuration file again instead of keeping the last
        // run's values.
        gv::Config::getInstance().resetToDefaults();
        ASSERT_EQ(gv::GameManager::getInstance().startUp(), 0);
        run = {std::rand(), std::rand(), std::rand()};
        gv::GameManager::getInstance().shutDown();
    }
    EXPECT_EQ(runs[0], runs[1]);
    gv::Config::getInstance().resetToDefaults();
}

} // namespace

TEST(GameStartUp, AFailedManagerStopsStartUpAndShutDownStillCompletes) {
    TempFile config("headless:true,");
    ScopedEnv configEnv("GRAVLEN_CONFIG", config.path());
    // An empty log name makes opening the log fail, which fails start-up.
    ScopedEnv logEnv("GRAVLEN_LOG", "");
    gv::Config::getInstance().resetToDefaults();
    gv::GameManager& game = gv::GameManager::getInstance();
    // With no log open, the messages go to stderr, so stderr is captured to check them.
    testing::internal::CaptureStderr();
    EXPECT_EQ(game.startUp(), -1);
    // After the failure, neither the game manager nor the display or world managers count as
    // started.
    EXPECT_FALSE(game.isStarted());
    EXPECT_FALSE(gv::DisplayManager::getInstance().isStarted());
    EXPECT_FALSE(gv::WorldManager::getInstance().isStarted());
    // Shut-down still runs and writes the closing lines.
    game.shutDown();
    const std::string err = testing::internal::GetCapturedStderr();
    gv::Config::getInstance().resetToDefaults();
    const std::vector<std::string> lines = gvtest::linesOf(err);
    std::vector<std::string> messages;
    for (const std::string& line : lines) {
        messages.push_back(line.substr(14));
    }
    const std::string failure =
        "LogManager::startup(): Warning! Unable to open file ''. No such file or directory: "
        "set GRAVLEN_LOG, or the logfile setting, to a file in a writable folder.";
    const std::vector<std::string> expected = {failure, "Error starting log manager!", std::string(52, '*'),
                                               "** Game engine stopped **"};
    EXPECT_EQ(messages, expected) << err;
    // The log failure message is kept as the start-up failure.
    EXPECT_EQ(gv::startUpFailure(), failure);
}

// What cannot be found or read before the log opens is reported into the log, after the banner;
// a new start-up forgets the failure of the one before.
TEST(GameStartUp, ARefusedConfigurationOrMissingDataFailsStartUpWithACompleteLog) {
    gvtest::TempDir dir;
    // Only dir/data holds the marker, so GRAVLEN_DATA=dir fails and GRAVLEN_DATA=dir/data
    // succeeds.
    dir.write("data/marker", "");
    TempFile log;
    ScopedEnv logEnv("GRAVLEN_LOG", log.path());
    gv::GameManager& game = gv::GameManager::getInstance();
    // The cases are a configuration path that is a directory, a data folder without the marker,
    // and a clean start. The last case expects no failure, showing that a new start-up forgets the
    // failure before it.
    const struct {
        std::string config;
        std::string data;
        std::string failure;
    } cases[] = {
        {dir.path(), dir.path("data"),
         "Config::readConfig(): Error! Configuration file '" + dir.path() +
             "' is a directory; set GRAVLEN_CONFIG to a readable configuration file, or unset it."},
        {dir.path("none"), dir.path(),
         "locateDataFolder(): Error! GRAVLEN_DATA is '" + dir.path() + "', but '" + dir.path("marker") +
             "' does not exist; set GRAVLEN_DATA to the game's data folder, or unset it."},
        {dir.path("none"), dir.path("data"), ""},
    };
    // An empty folder list with marker "marker" lets only GRAVLEN_DATA decide where the data is.
    gv::setDataSearch({}, "marker");
    for (const auto& c : cases) {
        ScopedEnv configEnv("GRAVLEN_CONFIG", c.config);
        ScopedEnv dataEnv("GRAVLEN_DATA", c.data);
        gv::Config::getInstance().resetToDefaults();
        // Sets headless mode after the reset, so start-up does not open a display.
        gv::Config::getInstance().loadConfig("headless:true,");
        EXPECT_EQ(game.startUp(), c.failure.empty() ? 0 : -1) << c.failure;
        game.shutDown();
        EXPECT_EQ(gv::startUpFailure(), c.failure);
        const std::vector<std::string> lines = gvtest::linesOf(log.read());
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0].substr(14), std::string(52, '*'));
        EXPECT_EQ(lines.back().substr(14), "** Game engine stopped **");
        if (!c.failure.empty()) {
            // Index 4 is the first line after the four banner lines, where the failure is
            // reported.
            EXPECT_EQ(lines[4].substr(14), c.failure);
        }
    }
    // Restores the global search, the data folder and the configuration for the tests that follow.
    gv::setDataSearch({}, "");
    gv::locateDataFolder();
    gv::Config::getInstance().resetToDefaults();
}
