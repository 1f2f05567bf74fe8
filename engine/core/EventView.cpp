/*
 * Builds a view event tagged VIEW_EVENT, taking the tag string by move.
 */
#include "engine/core/EventView.h"

namespace gv {

EventView::EventView(std::string tag, int value, bool delta) : tag_(std::move(tag)), value_(value), delta_(delta) {
    setType(VIEW_EVENT);
}

} // namespace gv
