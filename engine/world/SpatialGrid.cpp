#include "engine/world/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// Bucket numbers stay within this, so that boxes far out still have buckets; the clamping keeps
// the order of coordinates, which is all a query needs.
constexpr float FARTHEST_BUCKET = 1 << 24;
// Added to a bucket number in its key, so that no key is 0 (which the table keeps for free slots).
constexpr std::int64_t KEY_OFFSET = (1 << 24) + 1;
// A box covering more buckets than this is filed everywhere (and such a query scans).
constexpr long long MOST_BUCKETS = 256;
// The array of buckets over the area stays within this many (4 MB); a larger area is not laid out.
constexpr long long MOST_CELLS = 1 << 16;

// The bucket of a coordinate that is a number. Rounding down in single precision is monotonic,
// which is all that filing and query need, and cheaper than a call to floor.
int bucketOf(float coordinate, int size) {
    const float bucket = std::clamp(coordinate / static_cast<float>(size), -FARTHEST_BUCKET, FARTHEST_BUCKET);
    const int truncated = static_cast<int>(bucket);
    return static_cast<float>(truncated) > bucket ? truncated - 1 : truncated;
}

} // namespace

void SpatialGrid::Bucket::add(const Entry& entry) {
    if (empty()) {
        first_ = entry;
    } else {
        rest_.push_back(entry);
    }
}

bool SpatialGrid::Bucket::remove(std::uint64_t number) {
    if (empty()) {
        return false;
    }
    Entry* found = &first_;
    if (first_.number != number) {
        const auto match = std::find_if(rest_.begin(), rest_.end(),
                                        [number](const Entry& entry) { return entry.number == number; });
        if (match == rest_.end()) {
            return false;
        }
        found = &*match;
    }
    if (rest_.empty()) {
        first_ = Entry();
    } else {
        *found = rest_.back();
        rest_.pop_back();
    }
    return true;
}

void SpatialGrid::Bucket::rebox(const Object* object, Box box) {
    if (first_.object == object) {
        first_.box = box;
    }
    for (Entry& entry : rest_) {
        if (entry.object == object) {
            entry.box = box;
        }
    }
}

void SpatialGrid::Bucket::numbersOf(const Object* object, std::vector<std::uint64_t>& numbers) const {
    forEach([object, &numbers](const Entry& entry) {
        if (entry.object == object) {
            numbers.push_back(entry.number);
        }
    });
}

bool SpatialGrid::Span::operator==(const Span& other) const {
    return everywhere == other.everywhere && left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
}

void SpatialGrid::setBucketSize(int size) {
    bucketSize_ = size;
    layOutCells();
}

void SpatialGrid::setArea(Box area) {
    area_ = area;
    layOutCells();
}

void SpatialGrid::layOutCells() {
    const Span span = spanOf(area_);
    const long long columns = static_cast<long long>(span.right) - span.left + 1;
    const long long rows = static_cast<long long>(span.bottom) - span.top + 1;
    const bool laidOut = columns * rows <= MOST_CELLS;
    cellsLeft_ = span.left;
    cellsTop_ = span.top;
    cellColumns_ = laidOut ? static_cast<int>(columns) : 0;
    cellRows_ = laidOut ? static_cast<int>(rows) : 0;
    cells_.assign(static_cast<std::size_t>(cellColumns_) * cellRows_, Cell());
}

SpatialGrid::Bucket* SpatialGrid::cellAt(int x, int y) {
    const int column = x - cellsLeft_;
    const int row = y - cellsTop_;
    if (column < 0 || column >= cellColumns_ || row < 0 || row >= cellRows_) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(row) * cellColumns_ + column].bucket;
}

SpatialGrid::Bucket* SpatialGrid::findBucket(int x, int y) {
    Bucket* cell = cellAt(x, y);
    return cell ? cell : buckets_.find(keyOf(x, y));
}

const SpatialGrid::Bucket* SpatialGrid::findBucket(int x, int y) const {
    return const_cast<SpatialGrid*>(this)->findBucket(x, y);
}

SpatialGrid::Span SpatialGrid::spanOf(Box box) const {
    // As boxIntersectsBox reads a box: from the corner to the corner plus the extent, both edges
    // included, and a negative extent as none.
    const float left = box.getCorner().getX();
    const float top = box.getCorner().getY();
    const float right = left + std::max(box.getHorizontal(), 0.0f);
    const float bottom = top + std::max(box.getVertical(), 0.0f);
    Span span;
    if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom)) {
        span.everywhere = true;
        return span;
    }
    span.left = bucketOf(left, bucketSize_);
    span.top = bucketOf(top, bucketSize_);
    span.right = bucketOf(right, bucketSize_);
    span.bottom = bucketOf(bottom, bucketSize_);
    const long long buckets = (static_cast<long long>(span.right) - span.left + 1) *
                              (static_cast<long long>(span.bottom) - span.top + 1);
    span.everywhere = buckets > MOST_BUCKETS;
    return span;
}

std::uint64_t SpatialGrid::keyOf(int x, int y) {
    return static_cast<std::uint64_t>(x + KEY_OFFSET) << 32 | static_cast<std::uint64_t>(y + KEY_OFFSET);
}

template <typename Visit> void SpatialGrid::forEachBucket(const Span& span, Visit visit) {
    if (span.everywhere) {
        visit(everywhere_);
        return;
    }
    for (int y = span.top; y <= span.bottom; y++) {
        for (int x = span.left; x <= span.right; x++) {
            if (Bucket* bucket = findBucket(x, y)) {
                visit(*bucket);
            }
        }
    }
}

SpatialGrid::Bucket* SpatialGrid::firstBucket(const Span& span) {
    return span.everywhere ? &everywhere_ : findBucket(span.left, span.top);
}

void SpatialGrid::add(Object* object, std::uint64_t number) {
    const Box box = getWorldBox(object);
    file(Entry{object, number, box}, spanOf(box));
}

void SpatialGrid::remove(const Object* object, std::uint64_t number) {
    unfile(number, spanOf(getWorldBox(object)));
}

void SpatialGrid::move(const Object* object, Vector position) {
    if (entries_ == 0) {
        return;
    }
    // The buckets are those the query for this move has just read, mostly: finding the entries
    // there is cheaper than keeping a list of them.
    const Span from = spanOf(getWorldBox(object));
    const Box box = getWorldBox(object, position);
    const Span to = spanOf(box);
    if (from == to) {
        forEachBucket(from, [object, box](Bucket& bucket) { bucket.rebox(object, box); });
        return;
    }
    // Every bucket of the span holds all the object's entries.
    moving_.clear();
    if (const Bucket* first = firstBucket(from)) {
        first->numbersOf(object, moving_);
    }
    for (const std::uint64_t number : moving_) {
        unfile(number, from);
        // Filed objects are the owner's; the grid only hands the pointers back.
        file(Entry{const_cast<Object*>(object), number, box}, to);
    }
}

void SpatialGrid::clear() {
    layOutCells();
    buckets_.clear();
    everywhere_ = Bucket();
    entries_ = 0;
}

void SpatialGrid::file(const Entry& entry, const Span& span) {
    entries_++;
    if (span.everywhere) {
        everywhere_.add(entry);
        return;
    }
    for (int y = span.top; y <= span.bottom; y++) {
        for (int x = span.left; x <= span.right; x++) {
            Bucket* cell = cellAt(x, y);
            (cell ? *cell : buckets_.findOrInsert(keyOf(x, y), {})).add(entry);
        }
    }
}

void SpatialGrid::unfile(std::uint64_t number, const Span& span) {
    bool found = false;
    if (span.everywhere) {
        found = everywhere_.remove(number);
    } else {
        for (int y = span.top; y <= span.bottom; y++) {
            for (int x = span.left; x <= span.right; x++) {
                if (Bucket* cell = cellAt(x, y)) {
                    found |= cell->remove(number);
                    continue;
                }
                // Outside the array, a bucket is kept only while it has entries.
                const std::uint64_t key = keyOf(x, y);
                Bucket* bucket = buckets_.find(key);
                if (bucket && bucket->remove(number)) {
                    found = true;
                    if (bucket->empty()) {
                        buckets_.erase(key);
                    }
                }
            }
        }
    }
    entries_ -= found ? 1 : 0;
}

bool SpatialGrid::candidates(Box box, std::vector<Object*>& found) const {
    found.clear();
    if (entries_ == 0) {
        return true;
    }
    const Span query = spanOf(box);
    if (query.everywhere) {
        return false;
    }
    std::vector<std::pair<std::uint64_t, Object*>>& hits = hits_;
    hits.clear();
    everywhere_.forEach([&hits, box](const Entry& entry) {
        if (boxIntersectsBox(entry.box, box)) {
            hits.emplace_back(entry.number, entry.object);
        }
    });
    for (int y = query.top; y <= query.bottom; y++) {
        for (int x = query.left; x <= query.right; x++) {
            const Bucket* bucket = findBucket(x, y);
            if (!bucket) {
                continue;
            }
            bucket->forEach([this, &hits, box, &query, x, y](const Entry& entry) {
                if (!boxIntersectsBox(entry.box, box)) {
                    return;
                }
                // An entry in several of these buckets is taken from the first one only: its own
                // upper-left bucket, or the query's.
                const Vector corner = entry.box.getCorner();
                if ((x == query.left || bucketOf(corner.getX(), bucketSize_) >= x) &&
                    (y == query.top || bucketOf(corner.getY(), bucketSize_) >= y)) {
                    hits.emplace_back(entry.number, entry.object);
                }
            });
        }
    }
    std::sort(hits.begin(), hits.end());
    for (const auto& hit : hits) {
        found.push_back(hit.second);
    }
    return true;
}

} // namespace gv
