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
constexpr double FARTHEST_BUCKET = 1 << 24;
// A box covering more buckets than this is filed everywhere (and such a query scans).
constexpr long long MOST_BUCKETS = 256;

int bucketOf(float coordinate, int size) {
    const double bucket = std::floor(static_cast<double>(coordinate) / size);
    return static_cast<int>(std::clamp(bucket, -FARTHEST_BUCKET, FARTHEST_BUCKET));
}

} // namespace

bool SpatialGrid::Span::operator==(const Span& other) const {
    return everywhere == other.everywhere && left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
}

void SpatialGrid::setBucketSize(int size) { bucketSize_ = size; }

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
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
}

void SpatialGrid::add(Object* object, std::uint64_t number) {
    const Box box = getWorldBox(object);
    const Span span = spanOf(box);
    file(object, number, box, span);
    filings_.findOrInsert(object, {}).push_back(Filing{number, span});
}

void SpatialGrid::remove(const Object* object, std::uint64_t number) {
    std::vector<Filing>* found = filings_.find(object);
    if (!found) {
        return;
    }
    std::vector<Filing>& filings = *found;
    for (auto filing = filings.begin(); filing != filings.end(); ++filing) {
        if (filing->number == number) {
            unfile(number, filing->span);
            filings.erase(filing);
            break;
        }
    }
    if (filings.empty()) {
        filings_.erase(object);
    }
}

void SpatialGrid::move(const Object* object, Vector position) {
    std::vector<Filing>* found = filings_.find(object);
    if (!found) {
        return;
    }
    const Box box = getWorldBox(object, position);
    const Span span = spanOf(box);
    for (Filing& filing : *found) {
        if (filing.span == span) {
            rebox(filing.number, box, span);
            continue;
        }
        unfile(filing.number, filing.span);
        // Filed objects are the owner's; the grid only hands the pointers back.
        file(const_cast<Object*>(object), filing.number, box, span);
        filing.span = span;
    }
}

void SpatialGrid::clear() {
    buckets_.clear();
    everywhere_.clear();
    filings_.clear();
}

void SpatialGrid::file(Object* object, std::uint64_t number, Box box, const Span& span) {
    const Entry entry{object, number, box, span.left, span.top};
    if (span.everywhere) {
        everywhere_.push_back(entry);
        return;
    }
    for (int y = span.top; y <= span.bottom; y++) {
        for (int x = span.left; x <= span.right; x++) {
            buckets_[keyOf(x, y)].push_back(entry);
        }
    }
}

namespace {

template <typename Entries> void takeOut(Entries& entries, std::uint64_t number) {
    for (auto& entry : entries) {
        if (entry.number == number) {
            entry = entries.back();
            entries.pop_back();
            return;
        }
    }
}

} // namespace

void SpatialGrid::rebox(std::uint64_t number, Box box, const Span& span) {
    const auto update = [number, box](std::vector<Entry>& entries) {
        for (Entry& entry : entries) {
            if (entry.number == number) {
                entry.box = box;
                return;
            }
        }
    };
    if (span.everywhere) {
        update(everywhere_);
        return;
    }
    for (int y = span.top; y <= span.bottom; y++) {
        for (int x = span.left; x <= span.right; x++) {
            update(buckets_[keyOf(x, y)]);
        }
    }
}

void SpatialGrid::unfile(std::uint64_t number, const Span& span) {
    if (span.everywhere) {
        takeOut(everywhere_, number);
        return;
    }
    for (int y = span.top; y <= span.bottom; y++) {
        for (int x = span.left; x <= span.right; x++) {
            takeOut(buckets_[keyOf(x, y)], number);
        }
    }
}

bool SpatialGrid::candidates(Box box, std::vector<Object*>& found) const {
    found.clear();
    if (filings_.empty()) {
        return true;
    }
    const Span query = spanOf(box);
    if (query.everywhere) {
        return false;
    }
    std::vector<std::pair<std::uint64_t, Object*>>& hits = hits_;
    hits.clear();
    for (const Entry& entry : everywhere_) {
        if (boxIntersectsBox(entry.box, box)) {
            hits.emplace_back(entry.number, entry.object);
        }
    }
    for (int y = query.top; y <= query.bottom; y++) {
        for (int x = query.left; x <= query.right; x++) {
            const auto bucket = buckets_.find(keyOf(x, y));
            if (bucket == buckets_.end()) {
                continue;
            }
            for (const Entry& entry : bucket->second) {
                // An entry in several of these buckets is taken from the first one only.
                if (std::max(entry.left, query.left) == x && std::max(entry.top, query.top) == y &&
                    boxIntersectsBox(entry.box, box)) {
                    hits.emplace_back(entry.number, entry.object);
                }
            }
        }
    }
    std::sort(hits.begin(), hits.end());
    for (const auto& hit : hits) {
        found.push_back(hit.second);
    }
    return true;
}

} // namespace gv
