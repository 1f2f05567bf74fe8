/*
 * Wraps an SFML stream that reads its file while playing, with a label under which the resource
 * manager files it. play, pause and stop each log at level 5.
 */
#include "engine/resources/Music.h"

#include "engine/core/LogManager.h"

namespace gv {

int Music::load(std::string filename) { return stream_.openFromFile(filename) ? 0 : -1; }

void Music::play(bool loop) {
    LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
    stream_.play();
    stream_.setLoop(loop);
}

void Music::pause() {
    LogManager::getInstance().writeLog(5, "Music::pause(): Pausing music.");
    stream_.pause();
}

void Music::stop() {
    LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
    stream_.stop();
}

} // namespace gv
