/*
 * Looks up one string setting in a block of XSETTINGS bytes. XSettingsString has Reader take the
 * fields in order, moving one shared position, so an entry's fields must all be consumed even when
 * its value is not wanted. A read that does not fit in the remaining bytes ends the search with
 * nothing.
 */
#include "platform/icons/xsettings.h"

#include <cstdint>

namespace platform {

namespace {

enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

// Reads the property's fields in its own byte order, bounds-checked.
class Reader {
public:
    Reader(std::string_view data, bool bigEndian) : m_data(data), m_bigEndian(bigEndian) {}

    bool Skip(std::size_t count) {
        // m_at never exceeds the size, so this subtraction cannot wrap, whereas adding a large
        // count to m_at could.
        if (count > m_data.size() - m_at)
            return false;
        m_at += count;
        return true;
    }
    std::optional<std::uint32_t> Number(std::size_t width) {
        if (width > m_data.size() - m_at)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // Bytes 01 02 give 0x0102 when big-endian; otherwise index 1 is read first and the
            // result is 0x0201.
            auto byte = static_cast<std::uint8_t>(m_data[m_at + (m_bigEndian ? i : width - 1 - i)]);
            value = value << 8 | byte;
        }
        m_at += width;
        return value;
    }
    // LENGTH bytes, then the padding to a multiple of 4.
    std::optional<std::string_view> Text(std::uint32_t length) {
        if (length > m_data.size() - m_at)
            return std::nullopt;
        std::string_view text = m_data.substr(m_at, length);
        m_at += length;
        // Length 17 is followed by 3 bytes of padding, length 8 by none; the outer % 4 keeps a
        // multiple of 4 from skipping 4 more.
        if (!Skip((4 - length % 4) % 4))
            return std::nullopt;
        return text;
    }

private:
    std::string_view m_data;
    bool m_bigEndian;
    std::size_t m_at = 0;
};

} // namespace

std::optional<std::string> XSettingsString(std::string_view data, std::string_view name) {
    if (data.empty())
        return std::nullopt;
    Reader reader(data, data[0] != 0);
    auto order = reader.Number(1);
    // The result of Skip can be ignored here: when 3 bytes are not left, the 4 after them are not
    // either, and Number gives nothing.
    auto serial = (reader.Skip(3), reader.Number(4));
    auto count = reader.Number(4);
    if (!order || !serial || !count)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto type = reader.Number(1);
        auto nameLength = (reader.Skip(1), reader.Number(2));
        if (!type || !nameLength)
            return std::nullopt;
        auto settingName = reader.Text(*nameLength);
        if (!settingName || !reader.Skip(4)) // the serial of its last change
            return std::nullopt;
        switch (*type) {
        case kInteger:
            if (!reader.Skip(4))
                return std::nullopt;
            break;
        case kString: {
            auto length = reader.Number(4);
            auto value = length ? reader.Text(*length) : std::nullopt;
            if (!value)
                return std::nullopt;
            if (*settingName == name)
                return std::string(*value);
            break;
        }
        case kColour:
            if (!reader.Skip(8))
                return std::nullopt;
            break;
        // The size of an unknown type's value is not known, so the next entry could not be found.
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace platform
