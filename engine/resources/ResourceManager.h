#pragma once

#include <memory>
#include <string>

#include "engine/core/Manager.h"
#include "engine/platform/audioOutput.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceTable.h"
#include "engine/resources/Sound.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteFileLoader.h"

namespace gv {

constexpr int MAX_SPRITES = 1000;
constexpr int MAX_SOUNDS = 100;
constexpr int MAX_MUSICS = 50;

// Loads sprites, sounds and music once and hands them out by label. Owns them all: sprites
// until shut-down, the sound and music tables for as long as the manager exists.
class ResourceManager : public Manager {
public:
    static ResourceManager& getInstance();

    int startUp() override;
    // Deletes every sprite and stops every sound and music.
    void shutDown() override;

    // Reads a sprite file (UTF-8, with an optional colour section), or, for a name ending in
    // ".xp", an image of the character-art editor as a sprite of one frame (its layers composited,
    // colours kept; xpImage.h). A file with any fault is rejected whole, with messages naming its
    // lines (and for UTF-8 faults the file and byte); so is a path that is not a readable regular
    // file, a file longer than the sprite_max_file_bytes setting, and a header announcing more
    // than MAX_SPRITE_FRAMES frames of MAX_SPRITE_WIDTH by MAX_SPRITE_HEIGHT. Returns 0 when the
    // sprite was added, -1 otherwise.
    int loadSprite(std::string filename, std::string label);
    // The first sprite loaded under `label`, or null.
    Sprite* getSprite(std::string label) const;
    int loadSound(std::string filename, std::string label);
    Sound* getSound(std::string label) const;
    int loadMusic(std::string filename, std::string label);
    Music* getMusic(std::string label) const;
    // Why the last loadSprite, loadSound or loadMusic failed, as the loader's first error line in
    // the log without its indent (for a game to show, as startUpFailure() does for start-up); ""
    // when it succeeded.
    const std::string& getLoadFailure() const { return loadFailure_; }

private:
    ResourceManager();

    bool checkStarted() const;
    // Files what `build` makes (a unique_ptr, null when it failed and said why) in `table` under
    // `label`, when the manager is started and the table has room. Returns 0, or -1.
    template <typename Resource, int Capacity, typename Build>
    int loadInto(ResourceTable<Resource, Capacity>& table, const std::string& label, Build build);

    // First, so that the audio output is chosen before any sound or music is built.
    AudioOutput audioOutput_;
    ResourceTable<Sprite, MAX_SPRITES> sprites_;
    ResourceTable<Sound, MAX_SOUNDS> sounds_;
    ResourceTable<Music, MAX_MUSICS> musics_;
    std::string loadFailure_;
};

} // namespace gv
