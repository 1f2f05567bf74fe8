#pragma once

#include <string>

namespace gv {

const std::string UNDEFINED_EVENT = "gv-undefined";

// Base of every event. Senders build events as local values and hand them to handlers by pointer.
class Event {
public:
    Event();
    virtual ~Event() = default;

    void setType(std::string type);
    std::string getType() const;

private:
    std::string type_;
};

} // namespace gv
