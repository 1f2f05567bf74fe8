/*
 * Holds an event's type string, UNDEFINED_EVENT until a subclass sets it.
 */
#include "engine/core/Event.h"

namespace gv {

Event::Event() : type_(UNDEFINED_EVENT) {}

void Event::setType(std::string type) { type_ = std::move(type); }

std::string Event::getType() const { return type_; }

} // namespace gv
