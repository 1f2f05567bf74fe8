#pragma once

#include <string>

#include "engine/world/ObjectList.h"

namespace gv {

class Event;
class Object;

constexpr int MAX_EVENTS = 100;

// Base of every manager singleton: lifecycle flag, type name, and delivery of events to the
// objects that registered interest in each event type.
class Manager {
public:
    virtual bool isValid(std::string eventType) const;
    virtual ~Manager();
    // Marks the manager started; warns if it already was. Derived managers call this last.
    virtual int startUp();
    // Marks the manager stopped; warns if it was not started.
    virtual void shutDown();

    std::string getType() const;
    bool isStarted() const;

    // Calls the handler of every active interested object, on a copy of the interest list so
    // handlers may (un)register freely. Returns the number of handlers called.
    int onEvent(const Event* event) const;
    // Called only by gv::Object. Returns 0, or -1 for an invalid type or a full table.
    int registerInterest(Object* object, std::string eventType);
    int unregisterInterest(Object* object, std::string eventType);

protected:
    Manager();
    void setType(std::string type);
    // The guard at the top of every startUp(): true when this manager is already started, after
    // writing `notice` to the log unconditionally or, without one, the base's warning at level 1.
    // The caller then returns at once, changing nothing.
    bool alreadyStarted(const char* notice = nullptr) const;

private:
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Index of `eventType` in the table, or -1.
    int findEvent(const std::string& eventType) const;

    std::string type_;
    int eventCount_ = 0;
    std::string eventNames_[MAX_EVENTS];
    ObjectList interested_[MAX_EVENTS];
    bool started_ = false;
};

} // namespace gv
