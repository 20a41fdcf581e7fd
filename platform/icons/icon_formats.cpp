/*
 * Tells image formats apart by a file's first bytes or by its name's extension, both in terms of
 * kIconImageFileFormats. The sniffer's non-empty results are spelled as in that table, so
 * ImageFormatNamed can turn them back into entries.
 */
#include "platform/icons/icon_formats.h"

#include "platform/icons/gzip_stream.h"
#include "platform/icons/icon_bytes.h"
#include "platform/text/ascii_case.h"

namespace platform {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The strict comparison keeps the substr start from wrapping and rejects a name that is only
    // an extension, so WithoutImageExtension leaves ".png" whole.
    return !suffix.empty() && text.size() > suffix.size() &&
           EqualIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsBmp(std::string_view head) {
    // 18 bytes cover the 14-byte file header and the four-byte DIB header size loaded below.
    if (!head.starts_with("BM") || head.size() < 18)
        return false;
    // The header sizes of the DIB versions the reader knows.
    std::uint32_t headerSize = LoadU32(reinterpret_cast<const std::uint8_t*>(head.data()) + 14);
    return headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
           headerSize == 108 || headerSize == 124;
}

bool IsSvgText(std::string_view head) {
    std::size_t first = head.find_first_not_of(" \t\r\n");
    // An XML prolog or comment may come before the tag, but "<svg" must begin and end within HEAD.
    return first != std::string_view::npos && head[first] == '<' &&
           head.find("<svg") != std::string_view::npos;
}

} // namespace

std::string_view SniffIconImageFormat(std::string_view head, std::string_view fileName) {
    if (head.starts_with("\x89PNG\r\n\x1a\n"))
        return "png";
    if (IsBmp(head))
        return "bmp";
    if (head.starts_with("/* XPM */"))
        return "xpm";
    if (IsSvgText(head))
        return "svg";
    if (IsGzipStream(head) && EndsWithNoCase(fileName, ".svgz"))
        return "svgz";
    return {};
}

const IconImageFileFormat* ImageFormatByExtension(std::string_view name) {
    for (const IconImageFileFormat& format : kIconImageFileFormats)
        if (EndsWithNoCase(name, format.extension))
            return &format;
    return nullptr;
}

const IconImageFileFormat* ImageFormatNamed(std::string_view name) {
    for (const IconImageFileFormat& format : kIconImageFileFormats)
        if (format.name == name)
            return &format;
    return nullptr;
}

std::string_view WithoutImageExtension(std::string_view name) {
    const IconImageFileFormat* format = ImageFormatByExtension(name);
    // Only one extension goes: "a.png.SVG" gives "a.png", 9 - 4 = 5 characters, still a view into
    // NAME's storage.
    return format ? name.substr(0, name.size() - format->extension.size()) : name;
}

} // namespace platform
