#pragma once

#include "engine/world/ObjectList.h"

namespace gv {

// Cursor over an ObjectList. It never changes the list; passes that change the scene walk copies.
class ObjectListIterator {
public:
    explicit ObjectListIterator(const ObjectList* list);

    void setList(const ObjectList* list);
    void first();
    // Advances, but never beyond the end.
    void next();
    bool isDone() const;
    // The object under the cursor, or null at the end.
    Object* currentObject() const;

private:
    int index_ = 0;
    const ObjectList* list_;
};

} // namespace gv
