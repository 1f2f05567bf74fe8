/*
 * Base of the managers: a started flag whose guard logs repeated starts, a type name used in
 * messages, and a table of event types. Slot i of eventNames_ and interested_ go together, and
 * only the first eventCount_ slots are in use. registerInterest fills slots, unregisterInterest
 * empties and compacts them, and onEvent delivers to the active objects of the matching slot after
 * the virtual isValid accepts the type.
 */
#include "engine/core/Manager.h"

#include "engine/core/Event.h"
#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"

namespace gv {

Manager::Manager() : type_("Manager") {}

Manager::~Manager() { started_ = false; }

void Manager::setType(std::string type) { type_ = std::move(type); }

std::string Manager::getType() const { return type_; }

bool Manager::isStarted() const { return started_; }

// The base accepts no type, so registerInterest and onEvent fail on a manager that does not
// override this.
bool Manager::isValid(std::string) const { return false; }

bool Manager::alreadyStarted(const char* notice) const {
    if (!started_) {
        return false;
    }
    if (notice) {
        LogManager::getInstance().writeLog("%s", notice);
    } else {
        LogManager::getInstance().writeLog(1, "Manager::startUp(): Warning! %s already started.",
                                           type_.c_str());
    }
    return true;
}

int Manager::startUp() {
    // The guard's result is ignored here: a second start only warns, and the manager stays
    // started.
    alreadyStarted();
    started_ = true;
    return 0;
}

void Manager::shutDown() {
    // A stop without a start warns but still clears the flag.
    if (!started_) {
        LogManager::getInstance().writeLog(1, "Manager::shutDown(): Warning! %s not started.", type_.c_str());
    }
    started_ = false;
}

int Manager::findEvent(const std::string& eventType) const {
    for (int i = 0; i < eventCount_; i++) {
        if (eventNames_[i] == eventType) {
            return i;
        }
    }
    return -1;
}

int Manager::onEvent(const Event* event) const {
    LogManager& log = LogManager::getInstance();
    const std::string eventType = event->getType();
    // An undefined event is reported and delivered to no one.
    if (eventType == UNDEFINED_EVENT) {
        log.writeLog(1, "Manager(%s)::onEvent(): Warning! Event type %s is undefined.", type_.c_str(),
                     eventType.c_str());
        return 0;
    }
    if (!isValid(eventType)) {
        log.writeLog(1, "Manager(%s)::onEvent(): Error! Event type %s not valid.", type_.c_str(), eventType.c_str());
        return 0;
    }
    int count = 0;
    // The count is re-read on every step: a handler may add or drop event types.
    for (int i = 0; i < eventCount_; i++) {
        if (eventNames_[i] != eventType) {
            continue;
        }
        // The copy lets handlers register or unregister without disturbing this loop.
        const ObjectList listeners = interested_[i];
        ObjectListIterator it(&listeners);
        for (it.first(); !it.isDone(); it.next()) {
            Object* object = it.currentObject();
            // Inactive objects are skipped and are not counted.
            if (object->isActive()) {
                object->eventHandler(event);
                count++;
            }
        }
    }
    return count;
}

int Manager::registerInterest(Object* object, std::string eventType) {
    if (!isValid(eventType)) {
        LogManager::getInstance().writeLog("Manager(%s)::registerInterest(): Event '%s' not valid for this Manager",
                                           type_.c_str(), eventType.c_str());
        return -1;
    }
    const int found = findEvent(eventType);
    if (found >= 0) {
        return interested_[found].insert(object);
    }
    // A new type needs a free slot; with all MAX_EVENTS slots in use it is refused.
    if (eventCount_ == MAX_EVENTS) {
        return -1;
    }
    eventNames_[eventCount_] = eventType;
    // The slot may still hold a list left by compaction. For example, with types A and B, when A's
    // last object leaves, B's list is copied into slot 0 while slot 1 keeps it; without this
    // clear, a new type C in slot 1 would inherit B's objects.
    interested_[eventCount_].clear();
    // If the insert fails, eventCount_ does not grow, so the slot stays unclaimed.
    if (interested_[eventCount_].insert(object) != 0) {
        return -1;
    }
    eventCount_++;
    return 0;
}

int Manager::unregisterInterest(Object* object, std::string eventType) {
    const int found = findEvent(eventType);
    // An unknown type, or an object not in the list, gives -1 and changes nothing.
    if (found < 0 || interested_[found].remove(object) != 0) {
        return -1;
    }
    if (interested_[found].isEmpty()) {
        // Shifting the later slots down keeps the used slots together at the front, in their
        // order.
        for (int i = found; i < eventCount_ - 1; i++) {
            eventNames_[i] = eventNames_[i + 1];
            interested_[i] = interested_[i + 1];
        }
        eventCount_--;
    }
    return 0;
}

} // namespace gv
