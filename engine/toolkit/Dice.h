#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gv {

// A roll in dice notation, "NdS+M": N dice of S sides plus a modifier, as tabletop games write it
// ("3d6+2", "d20", "2d4-1"). N may be left out (one die); the modifier is optional. Parsing is
// strict so that a typing mistake in a game's data is reported instead of rolled.
class Dice {
public:
    static constexpr int MAX_COUNT = 1000;
    static constexpr int MAX_SIDES = 1000000;
    static constexpr int MAX_MODIFIER = 1000000;

    // The dice `text` describes, or nothing with the reason in `error`: for example
    // "dice notation "3d": the number of sides is missing".
    static std::optional<Dice> parse(std::string_view text, std::string& error);

    int getCount() const { return count_; }
    int getSides() const { return sides_; }
    int getModifier() const { return modifier_; }
    int minimum() const { return count_ + modifier_; }
    int maximum() const { return count_ * sides_ + modifier_; }

private:
    Dice(int count, int sides, int modifier) : count_(count), sides_(sides), modifier_(modifier) {}

    int count_;
    int sides_;
    int modifier_;
};

} // namespace gv
