#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/ObjectList.h"
#include "engine/world/FlatMap.h"

namespace gv {

class Object;

// An ordered list of object pointers, like ObjectList, that finds the entries of an object in
// constant time, so that taking one out of a list of thousands costs no search and no shifting.
// Entries taken out leave a gap until gaps outnumber entries; then the list closes them up.
// Every entry gets a number when it is inserted, larger than any number given before, so that
// the numbers of the entries listed give their order. Duplicates are kept, like ObjectList's.
class IndexedObjectList {
public:
    // Appends `object`. Returns 0, or -1 for null or when the heap is full. `entry`, when given,
    // receives the entry's number.
    int insert(Object* object, std::uint64_t* entry = nullptr);
    // Takes out the first entry of `object`. Returns 0, or -1 when it is not listed. `entry`, when
    // given, receives the number of the entry taken out.
    int remove(const Object* object, std::uint64_t* entry = nullptr);
    bool contains(const Object* object) const;
    int getCount() const { return static_cast<int>(entries_.size() - gaps_); }
    // The objects in their order.
    ObjectList toObjectList() const;

private:
    struct Entry {
        Object* object;
        std::uint64_t number;
    };
    // Where the first entry of an object stands, and how many entries it has.
    struct Place {
        std::size_t first = 0;
        int count = 0;
    };

    void closeGaps();

    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    PointerMap<Place> places_;
    std::uint64_t nextNumber_ = 0;
};

} // namespace gv
