/*
 * Walks an ObjectList's entries by index, reading count_ and items_ directly; setList and first
 * rewind to 0, and each call rechecks count_ against the list.
 */
#include "engine/world/ObjectListIterator.h"

namespace gv {

ObjectListIterator::ObjectListIterator(const ObjectList* list) : list_(list) {}

void ObjectListIterator::setList(const ObjectList* list) {
    list_ = list;
    index_ = 0;
}

void ObjectListIterator::first() { index_ = 0; }

void ObjectListIterator::next() {
    if (index_ < list_->count_) {
        index_++;
    }
}

bool ObjectListIterator::isDone() const { return index_ >= list_->count_; }

Object* ObjectListIterator::currentObject() const { return isDone() ? nullptr : list_->items_[index_]; }

} // namespace gv
