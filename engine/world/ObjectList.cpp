/*
 * Implements ObjectList on malloc, realloc and free: a block of Object pointers whose capacity
 * doubles when full, with count_ entries in use at the front. Copying duplicates the pointer
 * block, not the objects. A failed allocation leaves a smaller or empty list and shows only in a
 * result.
 */
#include "engine/world/ObjectList.h"

#include <cstdlib>
#include <cstring>

namespace gv {

ObjectList::ObjectList() {
    // Starts with room for one entry. If malloc fails, the capacity stays 0 and reserveOneMore
    // later starts again from one.
    items_ = static_cast<Object**>(std::malloc(sizeof(Object*)));
    maxCount_ = items_ ? 1 : 0;
}

ObjectList::ObjectList(const ObjectList& other) { copyFrom(other); }

ObjectList& ObjectList::operator=(const ObjectList& other) {
    if (this == &other) {
        return *this;
    }
    // The old block is freed before copying, so a failed allocation in copyFrom leaves this list
    // empty rather than unchanged.
    std::free(items_);
    copyFrom(other);
    return *this;
}

ObjectList::~ObjectList() { std::free(items_); }

void ObjectList::copyFrom(const ObjectList& other) {
    count_ = 0;
    maxCount_ = 0;
    items_ = nullptr;
    if (other.maxCount_ <= 0) {
        return;
    }
    items_ = static_cast<Object**>(std::malloc(sizeof(Object*) * other.maxCount_));
    if (!items_) {
        return;
    }
    // Copies all maxCount_ slots, so the copy keeps the same capacity; slots past count_ carry no
    // meaning.
    std::memcpy(items_, other.items_, sizeof(Object*) * other.maxCount_);
    maxCount_ = other.maxCount_;
    count_ = other.count_;
}

bool ObjectList::reserveOneMore() {
    if (count_ < maxCount_) {
        return true;
    }
    // A list that never obtained storage starts again at one entry instead of doubling zero.
    const int newMax = maxCount_ > 0 ? maxCount_ * 2 : 1;
    auto* grown = static_cast<Object**>(std::realloc(items_, sizeof(Object*) * newMax));
    if (!grown) {
        return false;
    }
    items_ = grown;
    maxCount_ = newMax;
    return true;
}

int ObjectList::insert(Object* object) {
    if (!object || !reserveOneMore()) {
        return -1;
    }
    items_[count_++] = object;
    return 0;
}

int ObjectList::remove(Object* object) {
    for (int i = 0; i < count_; i++) {
        if (items_[i] == object) {
            // Shifts the tail left by one to keep the order. With count 4 and a match at i=1, 2
            // pointers move and count becomes 3.
            std::memmove(items_ + i, items_ + i + 1, sizeof(Object*) * (count_ - i - 1));
            count_--;
            return 0;
        }
    }
    return -1;
}

void ObjectList::clear() { count_ = 0; }

bool ObjectList::isEmpty() const { return count_ == 0; }

ObjectList ObjectList::operator+(ObjectList other) const {
    ObjectList sum(*this);
    for (int i = 0; i < other.count_; i++) {
        // An object the heap has no room for is left out; the next may still fit.
        if (sum.reserveOneMore()) {
            sum.items_[sum.count_++] = other.items_[i];
        }
    }
    return sum;
}

} // namespace gv
