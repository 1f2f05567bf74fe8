/*
 * Turns UTF-8 text into one code point per grid cell. textCells decodes with decodeUtf8At and puts
 * U+FFFD in place of each invalid sequence, recording only the first error. It passes every
 * decoded character to addCell, which keeps narrow characters, drops combining marks, and replaces
 * wide and control characters while listing them in refused.
 */
#include "engine/text/textCells.h"

#include "engine/text/cellWidth.h"
#include "engine/text/utf8.h"

namespace gv {

namespace {

constexpr char32_t FIRST_NON_ASCII = 0x80;
constexpr char32_t FIRST_SURROGATE = 0xD800;
constexpr char32_t LAST_SURROGATE = 0xDFFF;

bool isCharacter(char32_t codePoint) {
    // Rejects surrogates and values past the last code point, so cellKind is asked only about real
    // characters.
    return codePoint <= MAX_CODE_POINT && (codePoint < FIRST_SURROGATE || codePoint > LAST_SURROGATE);
}

// Adds the cell of the well-formed `character`.
void addCell(TextCells& text, char32_t character) {
    // ASCII is kept as it is, control characters included, without asking cellKind.
    if (character < FIRST_NON_ASCII) {
        text.cells += character;
        return;
    }
    switch (cellKind(character)) {
    case CellKind::NARROW:
        text.cells += character;
        break;
    // Combining marks add no cell, so cells can be shorter than the number of code points read.
    case CellKind::COMBINING:
        break;
    case CellKind::WIDE:
    case CellKind::CONTROL:
        text.cells += REPLACEMENT_CHARACTER;
        text.refused.push_back(character);
        break;
    }
}

} // namespace

char32_t cellCharacter(char32_t character) {
    if (character < FIRST_NON_ASCII) {
        return character;
    }
    return isCharacter(character) && cellKind(character) == CellKind::NARROW ? character
                                                                             : REPLACEMENT_CHARACTER;
}

TextCells textCells(const std::string& text) {
    TextCells result;
    result.cells.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Sequence sequence = decodeUtf8At(text, offset);
        if (sequence.error) {
            if (result.valid) {
                result.valid = false;
                result.firstError = Utf8Error{offset, sequence.error};
            }
            result.cells += REPLACEMENT_CHARACTER;
        } else {
            addCell(result, sequence.codePoint);
        }
        // length is at least 1 even for a fault, so the loop always advances and ends.
        offset += sequence.length;
    }
    return result;
}

} // namespace gv
