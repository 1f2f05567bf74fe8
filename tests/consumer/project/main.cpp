// A tiny game built against the engine from outside its tree: one '@' walking right, headless,
// for a few frames. Exits 0 when the screen shows it where it should be.

#include <cstdio>
#include <string>

#include "engine/gravlen.h"

#if GRAVLEN_VERSION_NUMBER < GRAVLEN_MAKE_VERSION(4, 15, 0)
#error "needs Gravlen 4.15 or later"
#endif

namespace {

const int FRAMES = 10;

class Walker : public gv::Object {
public:
    Walker() {
        setType("Walker");
        setPosition(gv::Vector(2, 3));
        setVelocity(gv::Vector(1, 0));
        registerInterest(gv::STEP_EVENT);
    }
    int draw() override {
        return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '@', gv::GREEN);
    }
    int eventHandler(const gv::Event* event) override {
        if (event->getType() == gv::STEP_EVENT &&
            static_cast<const gv::EventStep*>(event)->getStepCount() >= FRAMES) {
            gv::GameManager::getInstance().setGameOver();
            return 1;
        }
        return 0;
    }
};

} // namespace

int main() {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "start-up failed: %s\n", gv::startUpFailure().c_str());
        return 1;
    }
    new Walker;
    game.run();
    const std::string row = gv::DisplayManager::getInstance().getCellRow(3);
    game.shutDown();
    std::printf("Gravlen %s, row 3: [%s]\n", GRAVLEN_VERSION_STRING, row.c_str());
    const std::size_t at = row.find('@');
    return at != std::string::npos && at > 2 + FRAMES / 2 ? 0 : 1;
}
