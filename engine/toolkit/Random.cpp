/*
 * Implements the PCG32 steps named in the header: a 64-bit linear congruential update of the
 * state, a permuted 32-bit output, and range helpers that all draw through next().
 */
#include "engine/toolkit/Random.h"

#include <utility>

namespace gv {

namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;

} // namespace

// The odd increment selects the stream; the seed is added between two steps, so it is mixed into
// the state before the first output.
Random::Random(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * MULTIPLIER + increment_;
    // The output comes from the old state: an xorshift of its high bits, then a rotation by its
    // top five bits.
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

// Multiplies instead of dividing and rejects only the few products that would favour some values.
std::uint32_t Random::below(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    std::uint64_t product = static_cast<std::uint64_t>(next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // threshold is 2^32 mod bound; low parts below it are the surplus products that would
        // favour some results, so they are redrawn. Example: bound 3 gives threshold 1.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::between(int low, int high) {
    if (low > high) {
        std::swap(low, high);
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low + 1);
    // span wraps to 0 only for the full int range, where all 32 bits of next() are already
    // uniform.
    const std::uint32_t offset = span == 0 ? next() : below(span);
    return static_cast<int>(static_cast<std::int64_t>(low) + offset);
}

float Random::uniform() { return static_cast<float>(next() >> 8u) * (1.0f / 16777216.0f); }

double Random::uniformDouble() {
    const std::uint64_t high = next() >> 5u;
    const std::uint64_t low = next() >> 6u;
    return static_cast<double>((high << 26u) | low) * (1.0 / 9007199254740992.0);
}

int Random::roll(const Dice& dice) {
    int total = dice.getModifier();
    for (int i = 0; i < dice.getCount(); i++) {
        total += between(1, dice.getSides());
    }
    return total;
}

void Random::setState(const State& state) {
    state_ = state.state;
    increment_ = state.increment | 1u;
}

} // namespace gv
