#pragma once

#include <memory>
#include <string>

#include "engine/core/LogManager.h"

namespace gv {

// The log lines that name one kind of resource (each takes the label, or the capacity).
struct ResourceMessages {
    const char* lookingFor;
    const char* notFound;
    const char* full;
    // Level of the `loaded` line; 0 writes it unconditionally.
    int loadedLevel;
    const char* loaded;
};

// Up to `Capacity` resources of one kind, owned, in load order, found by label. The resource
// manager keeps one table per kind, so that sprites, sounds and music are filed, found and
// reported the same way. `Resource` needs setLabel() and getLabel().
template <typename Resource, int Capacity> class ResourceTable {
public:
    explicit ResourceTable(const ResourceMessages& messages) : messages_(messages) {}

    int getCount() const { return count_; }
    // Whether another resource fits; logs the `full` line when it does not.
    bool hasRoom() const {
        if (count_ < Capacity) {
            return true;
        }
        LogManager::getInstance().writeLog(messages_.full, Capacity);
        return false;
    }
    // Files `resource` under `label` after the others and logs the `loaded` line. Call only when
    // hasRoom() said yes.
    void add(std::unique_ptr<Resource> resource, const std::string& label) {
        resource->setLabel(label);
        entries_[count_++] = std::move(resource);
        const LogManager& log = LogManager::getInstance();
        if (messages_.loadedLevel == 0) {
            log.writeLog(messages_.loaded, label.c_str());
        } else {
            log.writeLog(messages_.loadedLevel, messages_.loaded, label.c_str());
        }
    }
    // The first resource filed under `label`, or null. Logs the search (level 5) and a miss.
    Resource* find(const std::string& label) const {
        const LogManager& log = LogManager::getInstance();
        log.writeLog(5, messages_.lookingFor, label.c_str());
        for (int i = 0; i < count_; i++) {
            if (entries_[i]->getLabel() == label) {
                return entries_[i].get();
            }
        }
        log.writeLog(messages_.notFound, label.c_str());
        return nullptr;
    }
    // Calls `action` with each resource, in load order.
    template <typename Action> void forEach(Action action) {
        for (int i = 0; i < count_; i++) {
            action(*entries_[i]);
        }
    }
    // Deletes every resource.
    void clear() {
        for (int i = 0; i < count_; i++) {
            entries_[i].reset();
        }
        count_ = 0;
    }

private:
    ResourceMessages messages_;
    std::unique_ptr<Resource> entries_[Capacity];
    int count_ = 0;
};

} // namespace gv
