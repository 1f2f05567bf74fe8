#pragma once

#include "engine/display/DisplayBackend.h"

namespace gv {

// Shows nothing and reads no input, for headless runs (servers, tests, tools): every drawing call
// says so by returning -1, as the display manager's callers expect without a display.
class HeadlessBackend : public DisplayBackend {
public:
    int open(const GridSettings& settings) override;
    int drawCell(Vector position, char32_t character, sf::Color foreground, sf::Color background) override;
    int drawShape(Shape& shape, Vector position) override;
    int present() override;
    void pollInput(std::vector<InputRecord>& records) override;
    bool setKeyRepeat(bool enabled) override;
    void close() override;
    bool isVisible() const override;
};

} // namespace gv
