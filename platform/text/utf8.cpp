/*
 * Decodes one UTF-8 sequence at a time, and counts UTF-16 units by the same steps ToQString takes,
 * so a change to one loop must be made in the other.
 */
#include "platform/text/utf8.h"

namespace platform {

// A return of 0 may leave a partial value in codePoint, so it counts only with a nonzero length.
std::size_t Utf8SequenceLength(std::string_view s, char32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    // The smallest code point that needs this length: C0 AF decodes to 0x2F, below 0x80, and is
    // refused.
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid
    // UTF-8; they are kept as bytes like any other invalid input.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

std::size_t TextLength(std::string_view bytes) {
    std::size_t length = 0;
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const std::size_t sequence = Utf8SequenceLength(bytes, codePoint);
        if (sequence == 0) {
            ++length;
            bytes.remove_prefix(1);
            continue;
        }
        length += codePoint >= 0x10000 ? 2 : 1;
        bytes.remove_prefix(sequence);
    }
    return length;
}

} // namespace platform
