#include "engine/text/textCells.h"

#include "engine/text/cellWidth.h"
#include "engine/text/utf8.h"

namespace gv {

namespace {

constexpr char32_t FIRST_NON_ASCII = 0x80;
constexpr char32_t FIRST_SURROGATE = 0xD800;
constexpr char32_t LAST_SURROGATE = 0xDFFF;

bool isCharacter(char32_t codePoint) {
    return codePoint <= MAX_CODE_POINT && (codePoint < FIRST_SURROGATE || codePoint > LAST_SURROGATE);
}

} // namespace

char32_t cellCharacter(char32_t character) {
    if (character < FIRST_NON_ASCII) {
        return character;
    }
    return isCharacter(character) && cellKind(character) == CellKind::NARROW ? character
                                                                             : REPLACEMENT_CHARACTER;
}

std::u32string textCells(const std::string& text) {
    std::u32string cells;
    cells.reserve(text.size());
    for (char32_t character : decodeUtf8Lenient(text)) {
        if (character >= FIRST_NON_ASCII && cellKind(character) == CellKind::COMBINING) {
            continue;
        }
        cells += cellCharacter(character);
    }
    return cells;
}

} // namespace gv
