#pragma once

#include <vector>

#include "engine/display/DisplayBackend.h"
#include "engine/display/Shape.h"

namespace gvtest {

// What a RecordingBackend was asked to do. It outlives the back end, which the display manager
// owns and deletes at shut-down.
struct Recording {
    struct Cell {
        gv::Vector position;
        char32_t character;
        sf::Color foreground;
        sf::Color background;
    };
    struct DrawnShape {
        gv::ShapeType type;
        gv::Vector position;
    };

    // Whether open succeeds.
    bool opens = true;
    bool opened = false;
    bool closed = false;
    gv::GridSettings settings;
    std::vector<Cell> cells;
    std::vector<DrawnShape> shapes;
    int presented = 0;
    std::vector<bool> keyRepeat;
    // Handed out at the next poll.
    std::vector<gv::InputRecord> input;
};

// A back end made outside the engine: it shows nothing, records what it is asked to draw and
// plays back the input a test queues. It is given to the display manager's start-up, which is all
// a new back end needs to be drawn on and read by the managers.
class RecordingBackend : public gv::DisplayBackend {
public:
    explicit RecordingBackend(Recording& recording) : recording_(recording) {}

    int open(const gv::GridSettings& settings) override {
        recording_.settings = settings;
        recording_.opened = recording_.opens;
        return recording_.opens ? 0 : -1;
    }
    int drawCell(gv::Vector position, char32_t character, sf::Color foreground, sf::Color background) override {
        recording_.cells.push_back({position, character, foreground, background});
        return 0;
    }
    int drawShape(gv::Shape& shape, gv::Vector position) override {
        recording_.shapes.push_back({shape.getType(), position});
        return 0;
    }
    int present() override {
        recording_.presented++;
        return 0;
    }
    void pollInput(std::vector<gv::InputRecord>& records) override {
        records.insert(records.end(), recording_.input.begin(), recording_.input.end());
        recording_.input.clear();
    }
    bool setKeyRepeat(bool enabled) override {
        recording_.keyRepeat.push_back(enabled);
        return true;
    }
    void close() override { recording_.closed = true; }

private:
    Recording& recording_;
};

} // namespace gvtest
