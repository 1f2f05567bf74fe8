#include "examples/chasers/chasers.h"

#include <string>
#include <vector>

#include "examples/common/exampleWorld.h"

namespace {

// '#' is wall; 'M' marks a monster's lair. Row 0 is left free for the counters.
const std::vector<std::string> ARENA = {
    "",
    "###########################################################",
    "#M                 #                                     M#",
    "#                  #                                      #",
    "#     ######       #         ##########        #####      #",
    "#          #       #                  #            #      #",
    "#          #                          #            #      #",
    "#          ########        ####       #                   #",
    "#                          #                 ######       #",
    "#    ####                  #                      #       #",
    "#       #         ###########        #            #       #",
    "#       #                            #      #######       #",
    "#                                    #                    #",
    "#           #######       ######     #####         ####   #",
    "#                 #            #                      #   #",
    "#                 #            #           M          #   #",
    "#                                                         #",
    "###########################################################",
};

// Cells a frame: a third of the player's top speed, so a moving player gets away.
const float MONSTER_SPEED = 0.1f;
// A new path every second at 33 ms a frame; the monsters take turns, a few frames apart.
const int REPLAN_FRAMES = 30;

// What the monsters hunt: a cyan '@'.
class Player : public Walker {
public:
    Player() {
        setType("Player");
        setPosition(PLAYER_START);
    }

    int draw() override {
        return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '@', gv::CYAN);
    }
};

// A red monster (Sprites/monster.txt: an 'M' that flaps to a 'W') that walks to the player along
// paths from the path manager. SOFT: monsters pass over each other and over the player (so the
// world tells both of the touch), but the searches route them round the HARD walls.
class Monster : public gv::Object {
public:
    Monster(gv::Vector lair, const gv::Object* prey, int replanOffset)
        : lair_(lair), prey_(prey), replanCountdown_(replanOffset) {
        setType("Monster");
        setSolidness(gv::SOFT);
        setSprite("monster");
        trimBox(this);
        setPosition(lair);
        registerInterest(gv::STEP_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() == gv::STEP_EVENT) {
            if (caught_) {
                goHome();
            } else if (--replanCountdown_ <= 0) {
                hunt();
            }
            return 1;
        }
        if (event->getType() == gv::COLLISION_EVENT) {
            const auto* collision = static_cast<const gv::EventCollision*>(event);
            // Counted once; the world places the moving object only after this handler, so the
            // monster goes home on the next step.
            if (!caught_ && (collision->getObject1() == prey_ || collision->getObject2() == prey_)) {
                caught_ = true;
                gv::EventView count(CATCH_COUNTER, 1, true);
                gv::WorldManager::getInstance().onEvent(&count);
            }
            return 1;
        }
        // A path event: the base class stores the path and starts following it at our speed.
        return gv::Object::eventHandler(event);
    }

private:
    void hunt() {
        replanCountdown_ = REPLAN_FRAMES;
        setSpeed(MONSTER_SPEED);
        // Answered over the next frames with a "gv-path" event, handled by the base class.
        gv::PathManager::getInstance().findPath(this, prey_->getPosition());
    }

    // Back to the lair, standing still until the next search.
    void goHome() {
        caught_ = false;
        setPathSearch(nullptr);
        setFollowPath(false);
        setSpeed(0);
        setPosition(lair_);
        replanCountdown_ = REPLAN_FRAMES;
    }

    gv::Vector lair_;
    const gv::Object* prey_;
    int replanCountdown_;
    bool caught_ = false;
};

// Shows in every frame how many searches the path manager is running.
class SearchWatch : public gv::Object {
public:
    SearchWatch() {
        setType("SearchWatch");
        setSolidness(gv::SPECTRAL);
        setVisible(false);
        registerInterest(gv::STEP_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() != gv::STEP_EVENT) {
            return 0;
        }
        gv::EventView running(SEARCH_COUNTER, gv::PathManager::getInstance().getSearchCount());
        gv::WorldManager::getInstance().onEvent(&running);
        return 1;
    }
};

} // namespace

int setUpChasers() {
    if (gv::ResourceManager::getInstance().loadSprite("Sprites/monster.txt", "monster") != 0) {
        return -1;
    }
    buildWalls(ARENA);
    auto* player = new Player;
    int monsters = 0;
    for (std::size_t y = 0; y < ARENA.size(); y++) {
        for (std::size_t x = 0; x < ARENA[y].size(); x++) {
            if (ARENA[y][x] == 'M') {
                const gv::Vector lair(static_cast<float>(x), static_cast<float>(y));
                new Monster(lair, player, 1 + monsters * REPLAN_FRAMES / MONSTER_COUNT);
                monsters++;
            }
        }
    }
    new SearchWatch;
    addCounter(CATCH_COUNTER, gv::TOP_LEFT, gv::RED);
    addCounter(SEARCH_COUNTER, gv::TOP_CENTER, gv::GREEN);
    gv::ViewObject* help = addCounter("W A S D: walk   Q: quit", gv::BOTTOM_CENTER, gv::WHITE);
    help->setDrawValue(false);
    return 0;
}
