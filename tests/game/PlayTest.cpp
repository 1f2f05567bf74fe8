#include <gtest/gtest.h>

#include <SFML/Audio/SoundSource.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/resources/Frame.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sprite.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/setUp.h"
#include "tests/support/TestDisplay.h"
#include "tests/game/XInput.h"
#include "tests/game/softwareGl.h"
#include "tests/support/TempFile.h"

// The real game, set up as the program sets it up, in a real window on the test X server, played
// with real key presses and mouse clicks. What the player sees is read from the display's record
// of the cells of the last frame shown.
namespace {

// One part of the play: called once per frame with the frames since the part began, until it
// reports that it is done. It fails when it takes longer than `timeout` frames.
struct Stage {
    std::string name;
    std::function<bool(int)> frame;
    int timeout;
};

// What happened during the play, kept outside the world (which deletes the director at the end).
struct Play {
    std::vector<Stage> stages;
    size_t current = 0;
    int stageStart = 0;
    // Frames in which some event for the D key arrived.
    int framesWithD = 0;
    bool dSeenThisFrame = false;
};

// Runs the stages from inside the game loop, one call per frame, and counts the frames in which
// the game received D.
class Director : public gv::Object {
public:
    explicit Director(Play& play) : play_(play) {
        setType("Director");
        setSolidness(gv::SPECTRAL);
        registerInterest(gv::STEP_EVENT);
        registerInterest(gv::KEYBOARD_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        if (const auto* key = dynamic_cast<const gv::EventKeyboard*>(event)) {
            play_.dSeenThisFrame = play_.dSeenThisFrame || key->getKey() == gv::Keyboard::D;
            return 1;
        }
        if (event->getType() != gv::STEP_EVENT) {
            return 0;
        }
        play_.framesWithD += play_.dSeenThisFrame ? 1 : 0;
        play_.dSeenThisFrame = false;
        if (play_.current < play_.stages.size()) {
            advance(static_cast<const gv::EventStep*>(event)->getStepCount());
        }
        return 1;
    }

private:
    void advance(int step) {
        const Stage& stage = play_.stages[play_.current];
        const int frames = step - play_.stageStart;
        if (stage.frame(frames)) {
            play_.current++;
            play_.stageStart = step + 1;
        } else if (frames >= stage.timeout) {
            ADD_FAILURE() << "stage '" << stage.name << "' did not finish within " << stage.timeout
                          << " frames";
            gv::GameManager::getInstance().setGameOver(true);
        }
    }

    Play& play_;
};

int countOfType(const std::string& type) {
    int count = 0;
    const gv::ObjectList objects = gv::WorldManager::getInstance().getAllObjects(true);
    for (gv::ObjectListIterator it(&objects); !it.isDone(); it.next()) {
        count += it.currentObject()->getType() == type ? 1 : 0;
    }
    return count;
}

gv::DisplayManager& display() { return gv::DisplayManager::getInstance(); }

bool onScreen(const std::string& text) {
    for (int y = 0; y < display().getWindowVerticalChars(); y++) {
        if (display().getCellRow(y).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The widest row of a sprite's art that is the same in every frame, so it shows whatever frame
// is up; trailing blanks removed.
std::string steadyRow(const std::string& label) {
    const gv::Sprite* sprite = gv::ResourceManager::getInstance().getSprite(label);
    std::string best;
    for (int row = 0; sprite != nullptr && row < sprite->getHeight(); row++) {
        const std::string text = sprite->getFrame(0).getText().substr(
            static_cast<size_t>(row * sprite->getWidth()), static_cast<size_t>(sprite->getWidth()));
        bool steady = true;
        for (int f = 1; f < sprite->getFrameCount(); f++) {
            steady = steady && sprite->getFrame(f).getText().substr(
                                   static_cast<size_t>(row * sprite->getWidth()), text.size()) == text;
        }
        const std::string trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
        if (steady && trimmed.size() > best.size()) {
            best = trimmed;
        }
    }
    return best;
}

sf::SoundSource::Status titleMusic() {
    return gv::ResourceManager::getInstance().getMusic("BGM")->getMusic().getStatus();
}

// Where the hero is on screen: its head is the cyan 'O' one cell left of and one row above its
// position.
bool heroOnScreen(int& column, int& row) {
    for (int y = 0; y < display().getWindowVerticalChars(); y++) {
        for (int x = 0; x < display().getWindowHorizontalChars(); x++) {
            if (display().getCellCharacter(x, y) == 'O' && display().getCellColor(x, y) == sf::Color::Cyan) {
                column = x + 1;
                row = y + 1;
                return true;
            }
        }
    }
    return false;
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(useTestDisplay(error)) << error;
        keepSoftwareGlDriverLoaded();
        logEnv_ = std::make_unique<gvtest::ScopedEnv>("GRAVLEN_LOG", log_.path());
        gv::Config::getInstance().resetToDefaults();
    }

    void TearDown() override {
        input_.releaseAll({"p", "d", "w", "a", "q"});
        gv::Config::getInstance().resetToDefaults();
    }

    // Runs the program's own sequence, with the director in the world beside the title.
    void playThrough() {
        gv::GameManager& game = gv::GameManager::getInstance();
        ASSERT_EQ(game.startUp(), 0);
        setUpGame();
        ASSERT_NE(display().getRenderWindow(), nullptr);
        window_ = display().getRenderWindow()->getSystemHandle();
        new Director(play_);
        game.run();
        gv::LogManager::getInstance().setFlush(true);
        game.shutDown();
    }

    void stage(std::string name, int timeout, std::function<bool(int)> frame) {
        play_.stages.push_back({std::move(name), std::move(frame), timeout});
    }

    // Holds `key` from the stage's first frame for `frames` frames.
    bool tap(const std::string& key, int frame, int frames) {
        if (frame == 0) {
            input_.keyDown(key);
        } else if (frame == frames) {
            input_.keyUp(key);
            return true;
        }
        return false;
    }

    Play play_;
    XInput input_;
    unsigned long window_ = 0;
    gvtest::TempFile log_;
    std::unique_ptr<gvtest::ScopedEnv> logEnv_;
};

TEST_F(PlayTest, AWholeGameFromTitleToQuit) {
    constexpr int WAIT = 150;
    const float cellWidth = 1024.0f / 80;
    const float cellHeight = 768.0f / 24;
    std::string titleArt;
    std::string bannerArt;
    int heroColumn = 0;
    int heroRow = 0;
    int bannerFrames = 0;
    bool bannerSeen = false;

    stage("the title shows with its music", WAIT, [&](int frame) {
        if (frame == 0) {
            titleArt = steadyRow("gamestart");
            bannerArt = steadyRow("gameover");
            // Keys go to the window under the pointer: there is no window manager to focus it.
            input_.pointAt(window_, 512, 600);
        }
        return !titleArt.empty() && onScreen(titleArt) && titleMusic() == sf::SoundSource::Playing;
    });
    stage("P held for a few frames", WAIT, [&](int frame) { return tap("p", frame, 4); });
    stage("one game starts with a full heads-up display", WAIT,
          [&](int) { return onScreen("Health: 100") && onScreen("Ammo: 20") && onScreen("Equipped: Gun"); });
    stage("exactly one game", 1, [&](int) {
        EXPECT_EQ(countOfType("Hero"), 1);
        EXPECT_EQ(countOfType("Goblin"), 16);
        EXPECT_EQ(countOfType("Map"), 1);
        EXPECT_FALSE(onScreen(titleArt));
        return true;
    });
    stage("D held walks the hero one cell per frame", WAIT, [&](int frame) {
        if (frame == 0) {
            EXPECT_TRUE(heroOnScreen(heroColumn, heroRow));
            play_.framesWithD = 0;
        }
        // Not far: a pillar stands in the way up for a hero that walked further.
        tap("d", frame, 8);
        if (frame < 16) {
            return false;
        }
        int column = 0;
        int row = 0;
        EXPECT_TRUE(heroOnScreen(column, row));
        EXPECT_GE(play_.framesWithD, 6);
        EXPECT_EQ(column - heroColumn, play_.framesWithD);
        EXPECT_EQ(row, heroRow);
        heroColumn = column;
        return true;
    });
    stage("a left click fires one bullet", WAIT, [&](int frame) {
        if (frame == 0) {
            input_.pointAt(window_, static_cast<int>((heroColumn + 0.5f) * cellWidth),
                           static_cast<int>((heroRow - 8 + 0.5f) * cellHeight));
        } else if (frame == 2) {
            // Held over a frame: a click counts for the button that is down when the frame reads it.
            input_.buttonDown(1);
        } else if (frame == 4) {
            input_.buttonUp(1);
        }
        if (!onScreen("Ammo: 19")) {
            return false;
        }
        EXPECT_EQ(countOfType("Bullet"), 1);
        return true;
    });
    stage("W walks up beside the ammunition", WAIT, [&](int frame) { return tap("w", frame, 30); });
    stage("A walks into the ammunition", WAIT, [&](int frame) {
        if (frame == 0) {
            input_.keyDown("a");
        }
        if (!onScreen("Ammo: 29")) {
            return false;
        }
        input_.keyUp("a");
        return true;
    });
    stage("Q ends the game and the banner shows for 100 frames", WAIT + 100, [&](int frame) {
        tap("q", frame, 2);
        const bool shown = onScreen(bannerArt);
        bannerFrames += shown ? 1 : 0;
        bannerSeen = bannerSeen || shown;
        return bannerSeen && !shown;
    });
    stage("the title returns with its music", WAIT, [&](int) {
        if (!onScreen(titleArt)) {
            return false;
        }
        EXPECT_EQ(bannerFrames, 100);
        EXPECT_EQ(titleMusic(), sf::SoundSource::Playing);
        EXPECT_FALSE(onScreen("Health:")) << "the ended game's display went with it";
        return true;
    });
    stage("Q on the title ends the program", WAIT, [&](int frame) {
        tap("q", frame, 2);
        return false;
    });

    playThrough();

    EXPECT_EQ(play_.current, play_.stages.size() - 1) << "the program ended during the last stage";
    const std::vector<std::string> lines = gvtest::linesOf(log_.read());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.back().find("** Game engine stopped **"), std::string::npos) << "the log is complete";
}

} // namespace
