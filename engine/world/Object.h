#pragma once
// TEMPORARY stand-in until the game object lands.
#include <string>
namespace gv {
class Event;
class Object {
public:
    virtual ~Object() = default;
    virtual int eventHandler(const Event*) { return 0; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
private:
    bool active_ = true;
};
}
