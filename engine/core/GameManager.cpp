/*
 * Brings the engine up, runs its fixed-rate loop and takes it down. startUp finds the data folder
 * and loads the configuration before opening the log, reports any problem from those once the log
 * is open, then starts the managers one by one, stopping at the first that fails. Each frame
 * presents the last drawing, reads input, sends the step event, drains the network when enabled,
 * updates and draws the world, gives path finding most of the time left and sleeps out the rest.
 * shutDown stops the managers in reverse order, then closes the log.
 */
#include "engine/core/GameManager.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/InputManager.h"
#include "engine/network/NetworkManager.h"
#include "engine/path/PathManager.h"
#include "engine/platform/TimeSource.h"
#include "engine/platform/stopSignal.h"
#include "engine/platform/timerResolution.h"
#include "engine/platform/wallClock.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/WorldManager.h"

namespace gv {

namespace {

const char* const STARS = "****************************************************";

// Share of the frame's remaining time given to path finding.
constexpr double PATH_SHARE = 0.95;
// The followed object wanders within the middle third of the view before it scrolls.
constexpr float VIEW_SLACK = 1.0f / 3;

// A seed of 0 takes the calendar time and -1 leaves the generator untouched; any other value seeds
// it directly. The log shows the value in use, the time-based one included.
void seedRandom(int seed) {
    if (seed == 0) {
        seed = static_cast<int>(calendarSeconds());
        std::srand(static_cast<unsigned>(seed));
    } else if (seed != -1) {
        std::srand(static_cast<unsigned>(seed));
    }
    LogManager::getInstance().writeLog(10, "GameManager()::startUp(): seed is %d", seed);
}

// World and view start as large as the window; the game widens the world afterwards.
void fitWorldToWindow() {
    const DisplayManager& display = DisplayManager::getInstance();
    const Box window(Vector(0, 0), static_cast<float>(display.getWindowHorizontalChars()),
                     static_cast<float>(display.getWindowVerticalChars()));
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(window);
    world.setView(window);
    world.setViewSlack(Vector(VIEW_SLACK, VIEW_SLACK));
}

void writeBanner() {
    const LogManager& log = LogManager::getInstance();
    log.writeLog("%s", STARS);
    log.writeLog("** Gravlen version %.2f **", GRAVLEN_VERSION);
    log.writeLog("** Game engine started **");
    log.writeLog("%s", STARS);
}

// Starts `manager`, writing `failure` or `success`; true when it started.
bool startManager(Manager& manager, const char* failure, const char* success) {
    const LogManager& log = LogManager::getInstance();
    // Any non-zero result counts as failure, which stops the caller's && chain.
    if (manager.startUp() != 0) {
        log.writeLog("%s", failure);
        return false;
    }
    log.writeLog(1, "%s", success);
    return true;
}

void stopManager(Manager& manager, const char* stopped) {
    manager.shutDown();
    LogManager::getInstance().writeLog(1, "%s", stopped);
}

} // namespace

GameManager::GameManager() { setType("GameManager"); }

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

int GameManager::startUp() {
    LogManager& log = LogManager::getInstance();
    // A second call returns 0 without redoing anything.
    if (alreadyStarted("GameManager::startup(): Already started.")) {
        return 0;
    }
    clearStartUpFailure();
    // Both are found out before the log is open, and reported into it once it is.
    const std::string dataProblem = locateDataFolder();
    Config& config = Config::getInstance();
    // The file is judged before it is loaded; loadConfig still runs on a refused file, and the
    // refusal ends start-up only after the log is open and the settings are written to it.
    const std::string configProblem = config.refusal();
    config.loadConfig("");
    if (log.startUp() != 0) {
        log.writeLog("Error starting log manager!");
        return -1;
    }
    writeBanner();
    log.writeLog(1, "Log Manager started.");
    config.writeToLog();
    // The data folder's problem is reported first; either one ends start-up with -1.
    for (const std::string& problem : {dataProblem, configProblem}) {
        if (!problem.empty()) {
            reportStartUpFailure(problem);
            return -1;
        }
    }
    if (!dataFolder().empty()) {
        log.writeLog("GameManager::startUp(): data folder is '%s'.", dataFolder().c_str());
    }
    frameTime_ = config.getFrameTime();
    log.writeLog(5, "GameManager::startUp(): frame time is %d", frameTime_);
    // && stops at the first manager that fails; network starts only when networking is on. This
    // order is the reverse of shutDown's.
    const bool started =
        startManager(DisplayManager::getInstance(), "Error starting display manager!", "Display manager started.") &&
        startManager(InputManager::getInstance(), "Error starting input manager!", "Input manager started.") &&
        (!config.getNetworking() ||
         startManager(NetworkManager::getInstance(), "Error starting network manager!", "Network manager started.")) &&
        startManager(ResourceManager::getInstance(), "Error starting resource manager!",
                     "Resource manager started.") &&
        startManager(WorldManager::getInstance(), "Error starting world manager!", "World manager started.") &&
        startManager(PathManager::getInstance(), "Error starting path manager!", "Path manager started.");
    if (!started) {
        return -1;
    }
    // Needs the display and world managers started, since it reads the window size and sets the
    // world's boundary and view.
    fitWorldToWindow();
    seedRandom(config.getRandomSeed());
    if (requestTimerResolution() == TIMER_RESOLUTION_REFUSED) {
        log.writeLog(1, "GameManager()::startUp(): Warning!  timeBeginPeriod() cannot accept 1 msec.");
    }
    installStopSignalHandlers();
    gameOver_ = false;
    Manager::startUp();
    log.writeLog(5, "GameManager::startUp(): successfully started.");
    return 0;
}

void GameManager::shutDown() {
    LogManager& log = LogManager::getInstance();
    gameOver_ = true;
    if (releaseTimerResolution() == TIMER_RESOLUTION_REFUSED) {
        log.writeLog(1, "GameManager()::shutDown(): Warning! timeEndPeriod() cannot accept 1 msec.");
    }
    stopManager(PathManager::getInstance(), "Path manager stopped");
    stopManager(WorldManager::getInstance(), "World manager stopped");
    stopManager(ResourceManager::getInstance(), "Resource manager stopped");
    // The same test as in startUp; the configuration does not change after start-up, so only a
    // started network manager is stopped.
    if (Config::getInstance().getNetworking()) {
        stopManager(NetworkManager::getInstance(), "Network manager stopped");
    }
    stopManager(InputManager::getInstance(), "Input manager stopped");
    stopManager(DisplayManager::getInstance(), "Display manager stopped");
    log.writeLog("%s", STARS);
    log.writeLog("** Game engine stopped **");
    // Handlers are restored and the log closed only after every manager has stopped, so their stop
    // lines still reach the log.
    restoreStopSignalHandlers();
    log.shutDown();
    Manager::shutDown();
}

void GameManager::run() {
    Clock clock;
    std::int64_t adjust = 0;
    LogManager::getInstance().writeLog(1, "GameManager::run(): starting game loop");
    // A setGameOver before run is discarded here; the do-while runs at least one frame regardless.
    gameOver_ = false;
    stepCount_ = 0;
    do {
        runFrame(clock, adjust);
        // A stop signal is seen only between frames and is then cleared, so the current frame
        // finishes and a later run is not stopped at once.
        if (stopRequested()) {
            clearStopRequest();
            LogManager::getInstance().writeLog(1, "GameManager::run(): stop requested by signal");
            gameOver_ = true;
        }
    } while (!gameOver_);
    LogManager::getInstance().writeLog(1, "GameManager::run(): end of game loop");
}

void GameManager::runFrame(Clock& clock, std::int64_t& adjust) {
    // Marks the frame's start; the splits below are microseconds since then, hence frameTime_ *
    // 1000.
    clock.delta();
    DisplayManager::getInstance().presentFrame();
    InputManager::getInstance().getInput();
    EventStep step(stepCount_);
    // The step event lives on this stack frame and is valid only during onEvent.
    onEvent(&step);
    if (Config::getInstance().getNetworking()) {
        NetworkManager::getInstance().drainFrame(frameTime_);
    }
    WorldManager& world = WorldManager::getInstance();
    world.update();
    world.draw();
    // Example: a 33 ms frame with 10000 µs used and no adjust leaves 23000 µs; 95% of that,
    // divided by 1000, truncates to a 21 ms path budget.
    const double timeLeft = static_cast<float>(frameTime_ * 1000LL - clock.split() - adjust);
    const int pathBudget = static_cast<int>(timeLeft * PATH_SHARE / 1000.0);
    PathManager::getInstance().cycle(pathBudget);
    sleepOutFrame(clock, adjust);
    stepCount_++;
}

void GameManager::sleepOutFrame(const Clock& clock, std::int64_t& adjust) const {
    const std::int64_t loopTime = clock.split();
    // Last frame's oversleep is taken off this frame's sleep.
    const std::int64_t sleepTime = frameTime_ * 1000LL - loopTime - adjust;
    if (sleepTime > 0) {
        const std::int64_t before = clock.split();
        // Only whole milliseconds are slept, so 12500 µs wanted becomes 12 ms.
        TimeSource::current().sleepMilliseconds(static_cast<int>(sleepTime / 1000));
        const std::int64_t after = clock.split();
        // Sleeping 13800 µs when 12500 were wanted carries 1300 µs into the next frame; an
        // undersleep carries 0.
        const std::int64_t overslept = (after - before) - sleepTime;
        adjust = overslept > 0 ? overslept : 0;
    } else if (adjust != 0) {
        adjust = 0;
    } else if (frameTime_ > 0 && stepCount_ > 0) {
        LogManager::getInstance().writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms",
                                           frameTime_, static_cast<int>(loopTime / 1000));
    }
}

bool GameManager::isValid(std::string eventType) const { return eventType == STEP_EVENT; }

void GameManager::setGameOver(bool gameOver) { gameOver_ = gameOver; }

bool GameManager::getGameOver() const { return gameOver_; }

int GameManager::getFrameTime() const { return frameTime_; }

int GameManager::getStepCount() const { return stepCount_; }

} // namespace gv
