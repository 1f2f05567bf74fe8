#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Config.h"
#include "engine/world/Box.h"
#include "engine/world/FlatMap.h"
#include "engine/world/Vector.h"

namespace gv {

class Object;

// The range of bucket edges a grid accepts, in world units.
constexpr int MIN_BUCKET_SIZE = 1;
constexpr int MAX_BUCKET_SIZE = 1000;

// Files entries of objects (numbered as IndexedObjectList numbers them) in square buckets of the
// plane by their world boxes, so that a collision query looks only at the objects filed where its
// box lies. A box that would cover too many buckets, or that has no place (not a number), is
// filed everywhere: it is a candidate for every query. The owner keeps the grid current: every
// entry is added and removed with its object's box and position as they were when it was filed
// or last moved (the grid finds its buckets from them), and `move` comes before every change of
// position.
// A world of thousands of objects does not fit in the cache, so a lookup is kept to few cache
// lines: the buckets over the world lie in an array, one cache line each, the others in a flat
// table; a bucket keeps its first entry in place and the boxes of all of them.
class SpatialGrid {
public:
    // Changes the bucket edge (in world units); only while the grid is empty.
    void setBucketSize(int size);
    int getBucketSize() const { return bucketSize_; }
    // The buckets over `area` (the world's boundary, where nearly every object is) are kept in
    // one array, side by side as they lie, and found without a hash; the others in the table.
    // Only while the grid is empty.
    void setArea(Box area);
    Box getArea() const { return area_; }

    // Files entry `number` of `object` by its world box where it stands now.
    void add(Object* object, std::uint64_t number);
    void remove(const Object* object, std::uint64_t number);
    // Refiles every entry of `object` for its world box at `position`. Objects not filed are
    // ignored.
    void move(const Object* object, Vector position);
    void clear();

    // Every entry whose box meets `box`, objects in the order of their entry numbers (an object
    // filed twice is given twice). False, giving nothing, when `box` has no place in the grid:
    // the caller must then look at every object.
    bool candidates(Box box, std::vector<Object*>& found) const;

private:
    // The buckets a box covers, corners included.
    struct Span {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool everywhere = false;
        bool operator==(const Span& other) const;
    };
    struct Entry {
        Object* object = nullptr;
        std::uint64_t number = 0;
        // The object's world box, kept here so that a query need not visit the object.
        Box box;
    };
    // The entries of one bucket, in no particular order. The first is kept in the bucket itself,
    // so that a bucket of one entry, the common kind, costs a single cache line; the others
    // follow in a vector.
    class Bucket {
    public:
        bool empty() const { return !first_.object; }
        void add(const Entry& entry);
        // False when the entry is not here.
        bool remove(std::uint64_t number);
        // Gives every entry of `object` its new box.
        void rebox(const Object* object, Box box);
        // Appends the numbers of the entries of `object`.
        void numbersOf(const Object* object, std::vector<std::uint64_t>& numbers) const;
        template <typename Visit> void forEach(Visit visit) const {
            if (empty()) {
                return;
            }
            visit(first_);
            for (const Entry& entry : rest_) {
                visit(entry);
            }
        }

    private:
        Entry first_;
        std::vector<Entry> rest_;
    };

    // A bucket of the array, on a cache line of its own.
    struct alignas(64) Cell {
        Bucket bucket;
    };

    Span spanOf(Box box) const;
    static std::uint64_t keyOf(int x, int y);
    // Lays the array out over the area's buckets, empty.
    void layOutCells();
    // The bucket (x, y) of the array; null outside it.
    Bucket* cellAt(int x, int y);
    // The bucket (x, y) of the array, or of the table if it has entries there; else null.
    Bucket* findBucket(int x, int y);
    const Bucket* findBucket(int x, int y) const;
    // Calls `visit` with every bucket of `span` that holds entries: the everywhere bucket for a
    // span everywhere.
    template <typename Visit> void forEachBucket(const Span& span, Visit visit);
    // The upper-left bucket of `span`, if it holds entries.
    Bucket* firstBucket(const Span& span);
    void file(const Entry& entry, const Span& span);
    void unfile(std::uint64_t number, const Span& span);

    int bucketSize_ = DEFAULT_COLLISION_BUCKET_SIZE;
    Box area_{Vector(0, 0), 0, 0};
    // The array's first bucket and its extent in buckets, row by row.
    int cellsLeft_ = 0;
    int cellsTop_ = 0;
    int cellColumns_ = 0;
    int cellRows_ = 0;
    std::vector<Cell> cells_;
    // The buckets outside the array; only those with entries are kept.
    FlatMap<std::uint64_t, Bucket> buckets_;
    Bucket everywhere_;
    // Entries filed (each counted once, however many buckets it is in).
    std::size_t entries_ = 0;
    // The entry numbers of an object being refiled.
    std::vector<std::uint64_t> moving_;
    // Reused by every query.
    mutable std::vector<std::pair<std::uint64_t, Object*>> hits_;
};

} // namespace gv
