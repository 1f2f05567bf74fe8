#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gv {

// A queue of 64-bit keys that gives the smallest first, and in which a key can be lowered in
// place. The lower 32 bits of a key, inverted, number its entry (0, 1, 2, ... in the order the
// entries are pushed), which is how the queue finds a key to lower. A heap in which every node has
// four children: half the depth of a binary heap, with the children of a node side by side in
// memory. Path searches keep their open cells in one (PathFind).
class OpenQueue {
public:
    bool isEmpty() const { return keys_.empty(); }
    int getCount() const { return static_cast<int>(keys_.size()); }

    // Adds the key of the next entry.
    void push(std::uint64_t key) {
        places_.push_back(static_cast<std::uint32_t>(keys_.size()));
        keys_.push_back(key);
        siftUp(keys_.size() - 1, key);
    }

    // Gives a queued entry the smaller `key` (same entry number).
    void lower(std::uint64_t key) { siftUp(places_[entryOf(key)], key); }

    // Takes out and gives the smallest key; the queue must not be empty.
    std::uint64_t pop() {
        const std::uint64_t top = keys_.front();
        const std::uint64_t last = keys_.back();
        keys_.pop_back();
        if (!keys_.empty()) {
            siftDown(last);
        }
        return top;
    }

    static std::uint32_t entryOf(std::uint64_t key) { return UINT32_MAX - static_cast<std::uint32_t>(key); }

private:
    static constexpr std::size_t ARITY = 4;

    void place(std::size_t hole, std::uint64_t key) {
        keys_[hole] = key;
        places_[entryOf(key)] = static_cast<std::uint32_t>(hole);
    }

    void siftUp(std::size_t hole, std::uint64_t key) {
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / ARITY;
            if (keys_[parent] <= key) {
                break;
            }
            place(hole, keys_[parent]);
            hole = parent;
        }
        place(hole, key);
    }

    // Puts `key` into the hole at the top.
    void siftDown(std::uint64_t key) {
        const std::size_t count = keys_.size();
        std::size_t hole = 0;
        for (;;) {
            const std::size_t first = hole * ARITY + 1;
            if (first >= count) {
                break;
            }
            const std::size_t end = first + ARITY < count ? first + ARITY : count;
            std::size_t smallest = first;
            for (std::size_t child = first + 1; child < end; child++) {
                if (keys_[child] < keys_[smallest]) {
                    smallest = child;
                }
            }
            if (key <= keys_[smallest]) {
                break;
            }
            place(hole, keys_[smallest]);
            hole = smallest;
        }
        place(hole, key);
    }

    std::vector<std::uint64_t> keys_;
    // Where each entry's key stands in keys_.
    std::vector<std::uint32_t> places_;
};

} // namespace gv
