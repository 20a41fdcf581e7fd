#pragma once
// The image formats an icon can come from besides the Windows icon
// containers: one table that the icon reader recognises files by and that
// the chooser's icon filters show, so the two always agree. Qt-free.

#include <array>
#include <string_view>

namespace platform {

struct IconImageFileFormat {
    std::string_view name; // the image reader's format name
    std::array<std::string_view, 2> extensions; // lower case, unused ones empty
};

// PNG, BMP, XPM and SVG, the last also gzip-compressed as .svgz.
inline constexpr std::array<IconImageFileFormat, 4> kIconImageFileFormats{{
    {"png", {".png", ""}},
    {"bmp", {".bmp", ""}},
    {"xpm", {".xpm", ""}},
    {"svg", {".svg", ".svgz"}},
}};

// The format of the image whose first bytes are HEAD, in the file called
// FILE_NAME; empty when it is none of the table's. A compressed SVG is known
// by its gzip header and its .svgz name, since the header alone says
// nothing about what is compressed.
std::string_view SniffIconImageFormat(std::string_view head, std::string_view fileName);

// NAME without the extension of one of the table's formats, compared
// without regard to case; NAME itself when it has none.
std::string_view WithoutImageExtension(std::string_view name);

} // namespace platform
