/*
 * Both directions walk their input once from the front and keep no state between calls. ToQString
 * lets Utf8SequenceLength judge what stands at the front of the bytes, and FromQString encodes the
 * units back. The round trip is exact because the decoder refuses encoded surrogates, so a lone
 * U+DC80..U+DCFF in a string made here can only be a kept byte.
 */
#include "platform/text/text.h"
#include "platform/text/utf8.h"

namespace platform {

QString ToQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        std::size_t length = Utf8SequenceLength(bytes, codePoint);
        // ASCII always decodes, so a refused byte is 0x80 or more and the sum stays within
        // U+DC80..U+DCFF: 0xE9 becomes U+DCE9.
        if (length == 0) {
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
        // Pairs must be tested before kept bytes, because the low half of a real pair may lie in
        // U+DC80..U+DCFF too: U+1F480 is D83D DC80.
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
