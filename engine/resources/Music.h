#pragma once

#include <string>

#include <SFML/Audio/Music.hpp>

namespace gv {

// A long piece of music, streamed from its file while it plays. Not copyable.
class Music {
public:
    Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Opens the file for streaming. Returns 0, or -1 when it cannot be opened or decoded.
    int load(std::string filename);
    void setLabel(std::string label) { label_ = std::move(label); }
    std::string getLabel() const { return label_; }

    // Starts (or resumes after pause), repeating when `loop` is true.
    void play(bool loop = false);
    void pause();
    void stop();
    // The SFML stream, for its status, volume and position.
    const sf::Music& getMusic() const { return stream_; }

private:
    sf::Music stream_;
    std::string label_ = "[Undefined]";
};

} // namespace gv
