/*
 * Converts between byte strings and QString so that bytes which are not valid UTF-8 survive the
 * trip there and back. ToQString decodes one sequence at a time with Utf8SequenceLength and turns
 * a byte it rejects into a single low surrogate, 0xDC00 plus the byte. FromQString encodes to
 * UTF-8 and turns such units back into bytes. Both sides must agree on this mapping, so change
 * them together.
 */
#include "platform/text/text.h"

namespace platform {

namespace {

// Length of the valid UTF-8 sequence at the start of S, 0 when none.
std::size_t Utf8SequenceLength(std::string_view s, char32_t& codePoint) {
    // Where char is signed, 0xE2 would be negative without the cast and pass for ASCII below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // S must not be empty: its first byte is read before its size is looked at.
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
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
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    // When 0 is returned, codePoint may hold a partial value that the caller must ignore.
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid
    // UTF-8; they are kept as bytes like any other invalid input.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString ToQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        std::size_t length = Utf8SequenceLength(bytes, codePoint);
        if (length == 0) {
            // One byte is consumed, so decoding resumes right after it: E2 82 41 becomes DCE2,
            // DC82 and "A".
            text.append(
                QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0]))));
            length = 1;
        } else if (codePoint >= 0x10000) {
            text.append(QChar(QChar::highSurrogate(codePoint)));
            text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            text.append(QChar(static_cast<char16_t>(codePoint)));
        }
        bytes.remove_prefix(length);
    }
    return text;
}

std::string FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    auto put = [&](char32_t c) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t unit = text[i].unicode();
        // Pairs are matched first and consumed whole: U+1F4A9 is D83D DCA9, and its second half
        // alone would be taken for a kept byte A9.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            put(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes += static_cast<char>(unit - 0xDC00); // a byte kept from the original
        } else if (QChar::isSurrogate(unit)) {
            put(0xFFFD); // a lone surrogate typed in cannot be stored as UTF-8
        } else {
            put(unit);
        }
    }
    return bytes;
}

} // namespace platform
