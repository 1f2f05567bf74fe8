#pragma once

#include <string>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

namespace gv {

// A short sound effect, decoded into memory when loaded and played from there.
// Not copyable: the player refers to the buffer inside the same object.
class Sound {
public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Decodes the whole file. Returns 0, or -1 leaving the sound without samples.
    int load(std::string filename);
    void setLabel(std::string label) { label_ = std::move(label); }
    std::string getLabel() const { return label_; }

    // Starts from the beginning, repeating when `loop` is true.
    void play(bool loop = false);
    void stop();
    // The SFML player, for its status, volume and position.
    const sf::Sound& getSound() const { return player_; }

private:
    sf::Sound player_;
    sf::SoundBuffer buffer_;
    std::string label_ = "[Undefined]";
};

} // namespace gv
