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

    // No dice at all: rolls 0. Lets a game keep a Dice member that its data fills in later.
    Dice() = default;

    // The dice `text` describes, or nothing with the reason in `error`: for example
    // "dice notation "3d": expected a number of sides (1 to 1000000) after 'd'".
    static std::optional<Dice> parse(std::string_view text, std::string& error);
    // The same, with the reason left out, for dice a game writes in its own code.
    static std::optional<Dice> parse(std::string_view text);

    int getCount() const { return count_; }
    int getSides() const { return sides_; }
    int getModifier() const { return modifier_; }
    int minimum() const { return count_ + modifier_; }
    int maximum() const { return count_ * sides_ + modifier_; }

private:
    Dice(int count, int sides, int modifier) : count_(count), sides_(sides), modifier_(modifier) {}

    int count_ = 0;
    int sides_ = 1;
    int modifier_ = 0;
};

} // namespace gv
