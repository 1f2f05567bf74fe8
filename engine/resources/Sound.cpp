/*
 * Decodes a file into an SFML buffer and plays it through a player bound to that buffer.
 */
#include "engine/resources/Sound.h"

#include "engine/core/LogManager.h"

namespace gv {

// buffer_, declared after player_, is destroyed first, so the player is unbound from it here
// beforehand.
Sound::~Sound() { player_.resetBuffer(); }

int Sound::load(std::string filename) {
    if (!buffer_.loadFromFile(filename)) {
        player_.resetBuffer();
        return -1;
    }
    player_.setBuffer(buffer_);
    return 0;
}

void Sound::play(bool loop) {
    LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
    player_.play();
    player_.setLoop(loop);
}

void Sound::stop() { player_.stop(); }

} // namespace gv
