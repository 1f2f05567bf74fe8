#pragma once

namespace gv {

class Object;

// The engine's one container of game objects: an ordered, growable block of non-owning
// pointers from the C heap. Growth doubles the capacity; failures are reported by results only.
class ObjectList {
public:
    ObjectList();
    ObjectList(const ObjectList& other);
    ObjectList& operator=(const ObjectList& other);
    ~ObjectList();

    // Appends `object`; duplicates are allowed. Returns 0, or -1 for null or when the heap is full.
    int insert(Object* object);
    // Takes out the first occurrence of `object`, keeping the order. Returns 0, or -1 if absent.
    int remove(Object* object);
    void clear();
    bool isEmpty() const;
    int getCount() const { return count_; }
    int getMaxCount() const { return maxCount_; }

    // This list followed by every object of `other`.
    ObjectList operator+(ObjectList other) const;

private:
    friend class ObjectListIterator;

    void copyFrom(const ObjectList& other);
    // Makes room for one more entry; false when the heap refuses.
    bool reserveOneMore();

    int count_ = 0;
    int maxCount_ = 0;
    Object** items_ = nullptr;
};

} // namespace gv
