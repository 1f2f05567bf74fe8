/*
 * Implements the back end that shows nothing: opening, closing and polling do nothing and succeed,
 * while drawing and presenting return -1 and key repeat and visibility report false.
 */
#include "engine/display/HeadlessBackend.h"

namespace gv {

int HeadlessBackend::open(const GridSettings&) { return 0; }

int HeadlessBackend::drawCell(Vector, char32_t, sf::Color, sf::Color) { return -1; }

int HeadlessBackend::drawShape(Shape&, Vector) { return -1; }

int HeadlessBackend::present() { return -1; }

void HeadlessBackend::pollInput(std::vector<InputRecord>&) {}

bool HeadlessBackend::setKeyRepeat(bool) { return false; }

void HeadlessBackend::close() {}

bool HeadlessBackend::isVisible() const { return false; }

} // namespace gv
