/*
 * Looks each label up in the resource manager: a sound plays once, music loops, and a label it
 * does not return plays nothing.
 */
#include "game/playSound.h"

#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sound.h"

void playSound(const std::string& label) {
    gv::Sound* sound = gv::ResourceManager::getInstance().getSound(label);
    if (sound != nullptr) {
        sound->play(false);
    }
}

void playMusic(const std::string& label) {
    gv::Music* music = gv::ResourceManager::getInstance().getMusic(label);
    if (music != nullptr) {
        music->play(true);
    }
}
