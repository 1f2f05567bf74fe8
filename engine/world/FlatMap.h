#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace gv {

// A hash map from pointers or integers to values, kept in one flat table (open addressing with
// linear probing), so that a lookup costs one or two cache lines and no allocation. The scene
// graph's sets and its grid find their objects and buckets through it. The key Key{} (null, 0)
// marks a free slot and cannot be stored. Pointers to values stay valid only until the next
// insertion or erasure.
template <typename Key, typename Value> class FlatMap {
public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() {
        slots_.clear();
        count_ = 0;
    }

    Value* find(Key key) {
        if (count_ == 0) {
            return nullptr;
        }
        for (std::size_t i = home(key);; i = next(i)) {
            if (slots_[i].key == key) {
                return &slots_[i].value;
            }
            if (!slots_[i].key) {
                return nullptr;
            }
        }
    }
    const Value* find(Key key) const { return const_cast<FlatMap*>(this)->find(key); }

    // The value of `key`, inserted as `initial` when absent. May throw std::bad_alloc when the table
    // has to grow, leaving the map as it was.
    Value& findOrInsert(Key key, Value initial) {
        if ((count_ + 1) * 2 > slots_.size()) {
            grow();
        }
        std::size_t i = home(key);
        for (; slots_[i].key; i = next(i)) {
            if (slots_[i].key == key) {
                return slots_[i].value;
            }
        }
        slots_[i].key = key;
        slots_[i].value = std::move(initial);
        count_++;
        return slots_[i].value;
    }

    // Takes `key` out; false when it was not there.
    bool erase(Key key) {
        if (slots_.empty()) {
            return false;
        }
        std::size_t hole = home(key);
        for (; slots_[hole].key != key; hole = next(hole)) {
            if (!slots_[hole].key) {
                return false;
            }
        }
        // Later entries of the same run move back into the hole, so that no lookup stops early.
        for (std::size_t i = next(hole); slots_[i].key; i = next(i)) {
            const std::size_t wanted = home(slots_[i].key);
            const bool reachable = hole <= i ? wanted <= hole || wanted > i : wanted <= hole && wanted > i;
            if (reachable) {
                slots_[hole] = std::move(slots_[i]);
                hole = i;
            }
        }
        slots_[hole].key = Key();
        slots_[hole].value = Value();
        count_--;
        return true;
    }

private:
    struct Slot {
        Key key{};
        Value value{};
    };
    static constexpr std::size_t SMALLEST = 16;

    std::size_t home(Key key) const {
        // Fibonacci hashing: objects lie at multiples of their alignment and neighbouring buckets
        // differ in few bits, so the low bits say little.
        std::uint64_t bits = 0;
        if constexpr (std::is_pointer_v<Key>) {
            bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        } else {
            bits = static_cast<std::uint64_t>(key);
        }
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void grow() {
        std::vector<Slot> old(slots_.empty() ? SMALLEST : slots_.size() * 2);
        old.swap(slots_);
        unsigned shift = 64;
        for (std::size_t size = slots_.size(); size > 1; size >>= 1) {
            shift--;
        }
        shift_ = shift;
        for (Slot& slot : old) {
            if (slot.key) {
                std::size_t i = home(slot.key);
                while (slots_[i].key) {
                    i = next(i);
                }
                slots_[i] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};

template <typename Value> using PointerMap = FlatMap<const void*, Value>;

} // namespace gv
