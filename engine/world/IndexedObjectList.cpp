/*
 * Keeps the entries in a vector where removed ones become null gaps, and a pointer map from each
 * object to its first entry and its entry count. Insert appends and counts, remove blanks the
 * first entry and moves the map's first index on to the next duplicate, and closeGaps compacts the
 * vector and rewrites the first indexes.
 */
#include "engine/world/IndexedObjectList.h"

#include <new>

namespace gv {

namespace {

// Below this many gaps, closing them up is not worth a pass.
constexpr std::size_t FEWEST_GAPS_TO_CLOSE = 32;

} // namespace

int IndexedObjectList::insert(Object* object, std::uint64_t* entry) {
    if (!object) {
        return -1;
    }
    try {
        entries_.push_back(Entry{object, nextNumber_});
        try {
            // If the map cannot grow, the entry just pushed is popped so vector and map stay in
            // step.
            places_.findOrInsert(object, Place{entries_.size() - 1, 0}).count++;
        } catch (const std::bad_alloc&) {
            entries_.pop_back();
            return -1;
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (entry) {
        *entry = nextNumber_;
    }
    nextNumber_++;
    return 0;
}

int IndexedObjectList::remove(const Object* object, std::uint64_t* entry) {
    Place* found = places_.find(object);
    if (!found) {
        return -1;
    }
    Place& place = *found;
    Entry& removed = entries_[place.first];
    if (entry) {
        *entry = removed.number;
    }
    removed.object = nullptr;
    gaps_++;
    if (--place.count == 0) {
        places_.erase(object);
    } else {
        // Duplicates are rare: the next one is looked for by a plain search.
        while (entries_[++place.first].object != object) {
        }
    }
    // Both limits must hold: 40 gaps among 70 entries closes them (80 > 70), 40 among 90 does not.
    if (gaps_ >= FEWEST_GAPS_TO_CLOSE && gaps_ * 2 > entries_.size()) {
        closeGaps();
    }
    return 0;
}

void IndexedObjectList::closeGaps() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); i++) {
        const Entry entry = entries_[i];
        if (!entry.object) {
            continue;
        }
        Place& place = *places_.find(entry.object);
        // Only an object's first entry is recorded; later duplicates are found by search in
        // remove.
        if (place.first == i) {
            place.first = kept;
        }
        entries_[kept++] = entry;
    }
    entries_.resize(kept);
    gaps_ = 0;
}

bool IndexedObjectList::contains(const Object* object) const { return places_.find(object) != nullptr; }

ObjectList IndexedObjectList::toObjectList() const {
    ObjectList list;
    for (const Entry& entry : entries_) {
        if (entry.object) {
            list.insert(entry.object);
        }
    }
    return list;
}

} // namespace gv
