/*
 * Owns one resource table each for sprites, sounds and music, and fills them all through the
 * loadInto template. loadInto checks start-up and room, builds the resource, files it and records
 * why a load failed. Lookups go straight to the tables. For the length of each load, a
 * FirstErrorLine borrows the log listener to capture the failure text, then restores the previous
 * listener. startUp empties every table, while shutDown deletes sprites but only stops sounds and
 * music.
 */
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <functional>
#include <new>

#include "engine/core/LogManager.h"
#include "engine/resources/SpriteFileLoader.h"

namespace gv {

namespace {

// Sprites log their `loaded` line at level 0, which writes it unconditionally, while sounds and
// music log it at level 1.
const ResourceMessages SPRITE_MESSAGES = {
    "ResourceManager::getSprite(): Looking for sprite '%s'.",
    "ResourceManager::getSprite(): Warning! Sprite '%s' not found.",
    "ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is %d).", 0,
    "ResourceManager::loadSprite(): Sprite '%s' loaded."};
const ResourceMessages SOUND_MESSAGES = {
    "ResourceManager::getSound(): Looking for sound '%s'.",
    "ResourceManager::getSound(): Warning! Sound '%s' not found.",
    "ResourceManager::loadSound(): Error! Unable to add more sounds (max is %d).", 1,
    "ResourceManager::loadSound(): Sound '%s' successfully loaded."};
const ResourceMessages MUSIC_MESSAGES = {
    "ResourceManager::getMusic(): Looking for music '%s'.",
    "ResourceManager::getMusic(): Warning! Music '%s' not found.",
    "ResourceManager::loadMusic(): Error! Unable to add more musics (max is %d).", 1,
    "ResourceManager::loadMusic(): Music '%s' successfully loaded."};

} // namespace

ResourceManager::ResourceManager()
    : audioOutput_(chooseAudioOutput()), sprites_(SPRITE_MESSAGES), sounds_(SOUND_MESSAGES),
      musics_(MUSIC_MESSAGES) {
    setType("ResourceManager");
}

ResourceManager& ResourceManager::getInstance() {
    // A function-local static, built on the first call and shared by every later one.
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    const LogManager& log = LogManager::getInstance();
    if (alreadyStarted("ResourceManager::startUp(): Already started.")) {
        return 0;
    }
    // The tables are emptied on each real start, so a restart begins with no resources. Sounds and
    // music kept through shutDown are deleted here.
    sprites_.clear();
    sounds_.clear();
    musics_.clear();
    if (audioOutput_ == AudioOutput::SILENT) {
        log.writeLog("ResourceManager::startUp(): No sound device found, so sound and music play silently.");
    }
    Manager::startUp();
    log.writeLog(5, "ResourceManager::startUp(): successfully started.");
    return 0;
}

void ResourceManager::shutDown() {
    sprites_.clear();
    // Sounds and music are stopped but stay owned, so pointers that getSound and getMusic handed
    // out remain valid.
    sounds_.forEach([](Sound& sound) { sound.stop(); });
    musics_.forEach([](Music& music) { music.stop(); });
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "ResourceManager::shutDown(): successfully stopped.");
}

bool ResourceManager::checkStarted() const {
    // Logs the manager's type when it is used before startUp.
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    }
    return isStarted();
}

namespace {

// While it lives, keeps in `into` the first line the log is given that reports an error (or, if
// none does, the last line), passing every line on to the listener that was in place.
class FirstErrorLine {
public:
    explicit FirstErrorLine(std::string& into)
        : into_(into), before_(LogManager::getInstance().getListener()) {
        into_.clear();
        LogManager::getInstance().setListener([this](const std::string& line) {
            if (before_) {
                before_(line);
            }
            // Until a line containing "Error" arrives, each line replaces the last, so without any
            // error the final line remains. Once an error line is kept, later lines still pass on
            // but no longer overwrite it.
            if (!found_) {
                // Without the indent that sets detail lines apart in the log.
                into_ = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
                found_ = line.find("Error") != std::string::npos;
            }
        });
    }
    // Restoring the earlier listener ensures the lambda capturing this never outlives the object.
    ~FirstErrorLine() { LogManager::getInstance().setListener(before_); }
    FirstErrorLine(const FirstErrorLine&) = delete;
    FirstErrorLine& operator=(const FirstErrorLine&) = delete;

private:
    std::string& into_;
    std::function<void(const std::string&)> before_;
    bool found_ = false;
};

} // namespace

template <typename Resource, int Capacity, typename Build>
int ResourceManager::loadInto(ResourceTable<Resource, Capacity>& table, const std::string& label,
                              Build build) {
    // The capture is created first, so lines logged by checkStarted, hasRoom and build are all
    // caught.
    FirstErrorLine failure(loadFailure_);
    if (!checkStarted() || !table.hasRoom()) {
        return -1;
    }
    std::unique_ptr<Resource> resource = build();
    if (!resource) {
        return -1;
    }
    table.add(std::move(resource), label);
    // This is cleared after add, because add's own `loaded` line has already overwritten it.
    loadFailure_.clear();
    return 0;
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
    const int result = loadInto(sprites_, label, [&] { return SpriteFileLoader(filename).load(label); });
    // This line is written after loadInto's capture has ended, so it never reaches getLoadFailure.
    // When the manager is not started, checkStarted has already logged and this line is skipped.
    if (result != 0 && isStarted()) {
        LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Sprite '%s' not loaded.",
                                           label.c_str());
    }
    return result;
}

Sprite* ResourceManager::getSprite(std::string label) const { return sprites_.find(label); }

int ResourceManager::loadSound(std::string filename, std::string label) {
    return loadInto(sounds_, label, [&]() -> std::unique_ptr<Sound> {
        std::unique_ptr<Sound> sound(new Sound());
        if (sound->load(filename) != 0) {
            LogManager::getInstance().writeLog(
                "ResourceManager::loadSound(): Error! Cannot load sound from file '%s'.", filename.c_str());
            return nullptr;
        }
        return sound;
    });
}

Sound* ResourceManager::getSound(std::string label) const { return sounds_.find(label); }

int ResourceManager::loadMusic(std::string filename, std::string label) {
    return loadInto(musics_, label, [&]() -> std::unique_ptr<Music> {
        // Unlike sounds, music must have a label.
        if (label.empty()) {
            LogManager::getInstance().writeLog(
                "ResourceManager::loadMusic(): Error! Must provide label for music.");
            return nullptr;
        }
        std::unique_ptr<Music> music(new Music());
        if (music->load(filename) != 0) {
            LogManager::getInstance().writeLog(
                "ResourceManager::loadmusic(): Error! Cannot load music from file '%s'.", filename.c_str());
            return nullptr;
        }
        return music;
    });
}

Music* ResourceManager::getMusic(std::string label) const { return musics_.find(label); }

} // namespace gv
