// Object, view object and animation deserialisation on a live, started (headless) world. The
// first byte picks the kind; the rest is the attribute text. Whatever was read is written back,
// read into a second object, moved by a world update, drawn and deleted; more objects are made
// after it, to see that the ids read keep the id counter valid.
#include <cstdint>
#include <cstdlib>

#include "engine/core/GameManager.h"
#include "engine/resources/Animation.h"
#include "engine/resources/ResourceManager.h"
#include "engine/views/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "engine/world/attributeText.h"
#include "fuzz/fuzzSupport.h"

namespace {

gv::Object* makeObject(bool view) {
    if (view) {
        return new gv::ViewObject;
    }
    return new gv::Object;
}

void fuzzObject(const std::string& text, bool view) {
    gv::WorldManager& world = gv::WorldManager::getInstance();
    gv::Object* first = makeObject(view);
    gv::Object* second = makeObject(view);
    first->deserialize(text);
    second->deserialize(first->serialize(gv::ALL_ATTRIBUTES));
    first->serialize("");
    // Ids read back must leave the id counter valid for the objects made afterwards.
    world.markForDelete(new gv::Object);
    world.markForDelete(new gv::Object);
    world.update();
    world.draw();
    world.markForDelete(first);
    world.markForDelete(second);
    world.update();
}

void fuzzAnimation(const std::string& text) {
    gv::Animation animation;
    animation.deserialize(text);
    animation.draw(gv::Vector(10, 10));
    gv::Animation copy;
    copy.deserialize(animation.serialize(gv::ALL_ATTRIBUTES));
    copy.draw(gv::Vector(0, 0));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("GRAVLEN_LOG", "/dev/null", 1);
    setenv("GRAVLEN_CONFIG",
           gvfuzz::writeScratchFile("gv-config.txt", "headless:true,random_seed:1,").c_str(), 1);
    if (gv::GameManager::getInstance().startUp() != 0) {
        std::abort();
    }
    gv::ResourceManager::getInstance().loadSprite(GV_DATA_DIR "/Sprites/goblin-spr.txt", "goblin");
    gv::ResourceManager::getInstance().loadSprite(GV_DATA_DIR "/Sprites/dragon-spr.txt", "dragon");
    gvfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text = gvfuzz::text(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        fuzzObject(text, false);
        break;
    case 1:
        fuzzObject(text, true);
        break;
    default:
        fuzzAnimation(text);
        break;
    }
    return 0;
}
