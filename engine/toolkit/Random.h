#pragma once

#include <cstdint>

#include "engine/toolkit/Dice.h"

namespace gv {

// A small, fast generator of pseudo-random numbers (the PCG32 generator: 64 bits of state, 32-bit
// output) whose sequence depends on its seed alone: the same seed gives the same numbers on every
// run, machine and standard library, which replays and generated maps rely on. It does not touch
// the C library's rand. Ranges are drawn without modulo bias.
class Random {
public:
    // Everything the generator's future depends on; restoring it replays the same numbers.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        bool operator==(const State& other) const {
            return state == other.state && increment == other.increment;
        }
    };

    // A generator for `seed`; a different `stream` gives an independent sequence for the same seed.
    explicit Random(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

    // The next 32 random bits.
    std::uint32_t next();
    // A whole number from 0 to `bound` - 1, every value equally likely; 0 when `bound` is 0.
    std::uint32_t below(std::uint32_t bound);
    // A whole number from `low` to `high`, both included, every value equally likely; the two may
    // be given in either order.
    int between(int low, int high);
    // A number in [0, 1), a multiple of 2^-24.
    float uniform();
    // A number in [0, 1), a multiple of 2^-53.
    double uniformDouble();
    // Whether an event of `percent` chance in 100 happens.
    bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
    // The sum of the dice and their modifier.
    int roll(const Dice& dice);

    State getState() const { return State{state_, increment_}; }
    void setState(const State& state);

private:
    static constexpr std::uint64_t DEFAULT_STREAM = 0xda3e39cb94b95bdbULL;

    std::uint64_t state_ = 0;
    // Always odd.
    std::uint64_t increment_ = 1;
};

} // namespace gv
