/*
 * Prepares the game after engine start-up: sets the world boundary, loads each sprite, the music
 * and each sound from the label and file tables through loadReporting, and creates the title
 * screen only when all of them loaded. loadReporting captures the log lines a load writes, so a
 * failure becomes one start-up line naming the file, the loader's reason and a fix.
 */
#include "game/setUp.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/Box.h"
#include "engine/world/WorldManager.h"
#include "game/GameStart.h"
#include "game/resourceLabels.h"

const char* const MAP_SPRITE_FILE = "Sprites/map-final.txt";

namespace {

// Holds a reference to a label constant from resourceLabels.h; those are defined above in this
// translation unit, so they are constructed before the arrays below that refer to them.
struct Resource {
    const std::string& label;
    const char* file;
};

const Resource SPRITES[] = {
    {MAP_SPRITE, MAP_SPRITE_FILE},
    {HERO_IDLE_FIRE_SPRITE, "Sprites/hero-idle-fire.txt"},
    {HERO_IDLE_GUN_SPRITE, "Sprites/hero-idle-gun.txt"},
    {HERO_WALKING_FIRE_SPRITE, "Sprites/hero-walking-fire.txt"},
    {HERO_WALKING_GUN_SPRITE, "Sprites/hero-walking-gun.txt"},
    {GOBLIN_SPRITE, "Sprites/goblin-spr.txt"},
    {DRAGON_SPRITE, "Sprites/dragon-spr.txt"},
    {TITLE_SPRITE, "Sprites/gamestart-spr.txt"},
    {GAME_OVER_SPRITE, "Sprites/gameover-spr.txt"},
};

const Resource SOUNDS[] = {
    {ROAR_SOUND, "Sounds/DragonRoar.wav"},  {DEATH_SOUND, "Sounds/EnemyDeath.wav"},
    {SHOT_SOUND, "Sounds/Fireball.wav"},    {GAME_OVER_SOUND, "Sounds/GameOver.wav"},
    {WIN_SOUND, "Sounds/GameWin.wav"},      {HEALTH_SOUND, "Sounds/HealthPickup.wav"},
    {FIREBALL_SOUND, "Sounds/Iceball.wav"},
};

const char* const MUSIC_FILE = "Sounds/BackgroundMusic.wav";

const char* const SPRITE_FIX = "restore the file, or run gv-sprite-check on it to see every fault";
const char* const AUDIO_FIX = "restore the file from the game's data";

// `message` without its leading blanks and its final full stop.
std::string trimmed(const std::string& message) {
    // Example: "  Error: bad row." becomes "Error: bad row", so it reads well inside the
    // parentheses of the report.
    const std::size_t start = message.find_first_not_of(" \t");
    std::string text = start == std::string::npos ? "" : message.substr(start);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The loader's line that says why: its first error, or what SFML said; else its last line.
std::string whyNotLoaded(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        // rfind from position 0 only tests whether the line starts with "SFML: ".
        if (message.find("Error") != std::string::npos || message.rfind("SFML: ", 0) == 0) {
            return trimmed(message);
        }
    }
    return messages.empty() ? "the loader said nothing" : trimmed(messages.back());
}

// Runs `load` on `file` in the data folder; when it fails, reports the file, the loader's line
// and `fix`. True when it loaded.
bool loadReporting(const char* kind, const char* file, const char* fix,
                   const std::function<int(const std::string&)>& load) {
    gv::LogManager& log = gv::LogManager::getInstance();
    const std::string path = gv::dataPath(file);
    std::vector<std::string> messages;
    // Every line logged during the load lands in messages; the listener is cleared right after,
    // before messages goes out of scope, so later log lines never reach it.
    log.setListener([&messages](const std::string& message) { messages.push_back(message); });
    const int result = load(path);
    log.setListener(nullptr);
    if (result == 0) {
        return true;
    }
    // Example: a failed sprite gives "... Cannot load sprite file '<path>' (<loader line>);
    // restore the file, or run gv-sprite-check on it to see every fault."
    gv::reportStartUpFailure(std::string("loadResources(): Error! Cannot load ") + kind + " file '" + path +
                             "' (" + whyNotLoaded(messages) + "); " + fix + ".");
    return false;
}

} // namespace

int loadResources() {
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    bool loaded = true;
    for (const Resource& sprite : SPRITES) {
        // &= still calls loadReporting after an earlier failure, unlike &&, so every bad file gets
        // its own report.
        loaded &= loadReporting("sprite", sprite.file, SPRITE_FIX, [&](const std::string& path) {
            return resources.loadSprite(path, sprite.label);
        });
    }
    loaded &= loadReporting("music", MUSIC_FILE, AUDIO_FIX,
                            [&](const std::string& path) { return resources.loadMusic(path, TITLE_MUSIC); });
    for (const Resource& sound : SOUNDS) {
        loaded &= loadReporting("sound", sound.file, AUDIO_FIX, [&](const std::string& path) {
            return resources.loadSound(path, sound.label);
        });
    }
    return loaded ? 0 : -1;
}

int setUpGame() {
    gv::WorldManager::getInstance().setBoundary(gv::Box(gv::Vector(0, 0), WORLD_WIDTH, WORLD_HEIGHT));
    if (loadResources() != 0) {
        return -1;
    }
    // The title enters the world in its constructor and lives there for the whole run.
    new GameStart;
    return 0;
}
