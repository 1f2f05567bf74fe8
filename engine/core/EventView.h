#pragma once

#include "engine/core/Event.h"

namespace gv {

const std::string VIEW_EVENT = "gv-view";

// Asks the view objects whose string is `tag` to show `value`, or to add it when `delta` is set.
class EventView : public Event {
public:
    EventView(std::string tag = "", int value = 0, bool delta = false);

    std::string getTag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }
    bool getDelta() const { return delta_; }
    void setDelta(bool delta) { delta_ = delta; }

private:
    std::string tag_;
    int value_;
    bool delta_;
};

} // namespace gv
