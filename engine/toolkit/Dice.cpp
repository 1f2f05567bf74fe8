/*
 * Parses strict dice notation into a Dice by reading left to right with one cursor, `at`, that
 * readNumber moves forward. It reads an optional count, a required 'd' or 'D', a side count and an
 * optional signed modifier. Any failure goes through refuse, which writes a reason naming the
 * whole text into `error` and returns nothing. The short overload passes a string it then
 * discards.
 */
#include "engine/toolkit/Dice.h"

#include <cctype>

namespace gv {

namespace {

// Reads the decimal number at `at`, moving past it; false when there is none or it exceeds
// `limit`.
bool readNumber(std::string_view text, std::size_t& at, int limit, int& value) {
    const std::size_t start = at;
    long long number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        number = number * 10 + (text[at] - '0');
        at++;
        // Checking after each digit stops the number before a long run of digits can overflow. For
        // example, with a limit of 1000, "1001" fails on its fourth digit.
        if (number > limit) {
            return false;
        }
    }
    value = static_cast<int>(number);
    // This is false when no digit was read, so "d" followed by nothing is refused.
    return at > start;
}

std::optional<Dice> refuse(std::string_view text, const std::string& reason, std::string& error) {
    error = "dice notation \"" + std::string(text) + "\": " + reason;
    return std::nullopt;
}

} // namespace

std::optional<Dice> Dice::parse(std::string_view text, std::string& error) {
    std::size_t at = 0;
    int count = 1;
    // A leading 'd' keeps the count at 1. Empty text skips this test and is refused at the 'd'
    // test below.
    if (at < text.size() && text[at] != 'd' && text[at] != 'D') {
        if (!readNumber(text, at, MAX_COUNT, count)) {
            return refuse(text, "expected a number of dice (1 to " + std::to_string(MAX_COUNT) + ") or 'd'",
                          error);
        }
    }
    if (at >= text.size() || (text[at] != 'd' && text[at] != 'D')) {
        return refuse(text, "expected 'd' after the number of dice", error);
    }
    at++;
    int sides = 0;
    if (!readNumber(text, at, MAX_SIDES, sides)) {
        return refuse(text, "expected a number of sides (1 to " + std::to_string(MAX_SIDES) + ") after 'd'",
                      error);
    }
    // readNumber accepts zero, so "0d6" and "2d0" are refused here.
    if (count < 1 || sides < 1) {
        return refuse(text, "dice need at least one die and one side", error);
    }
    int modifier = 0;
    if (at < text.size()) {
        // The sign is consumed before it is checked. "3d6+" fails because no digits follow the
        // sign.
        const char sign = text[at++];
        if ((sign != '+' && sign != '-') || !readNumber(text, at, MAX_MODIFIER, modifier)) {
            return refuse(text,
                          "expected '+' or '-' and a number (up to " + std::to_string(MAX_MODIFIER) +
                              ") after the sides",
                          error);
        }
        // For "2d4-1" the modifier is read as 1 and becomes -1.
        modifier = sign == '-' ? -modifier : modifier;
    }
    if (at != text.size()) {
        return refuse(text, "unexpected text after the modifier", error);
    }
    // Clearing the reason on success means a reused string carries no earlier failure.
    error.clear();
    return Dice(count, sides, modifier);
}

std::optional<Dice> Dice::parse(std::string_view text) {
    std::string error;
    return parse(text, error);
}

} // namespace gv
