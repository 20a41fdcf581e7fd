#pragma once
// The image formats an icon can come from besides the Windows icon
// containers: one table that the icon reader recognises files by and that
// the chooser's icon filters show, so the two always agree. Qt-free.

#include <array>
#include <string_view>

namespace platform {

struct IconImageFileFormat {
    std::string_view name;      // the image reader's format name
    std::string_view extension; // lower case
    bool vector;                // rendered at the size wanted, not scaled
};

inline constexpr std::array<IconImageFileFormat, 5> kIconImageFileFormats{{
    {"png", ".png", false},
    {"bmp", ".bmp", false},
    {"xpm", ".xpm", false},
    {"svg", ".svg", true},
    {"svgz", ".svgz", true}, // SVG compressed by gzip
}};

// The format of the image whose first bytes are HEAD, in the file called
// FILE_NAME; empty when it is none of the table's. A compressed SVG is known
// by its gzip header and its .svgz name, since the header alone says
// nothing about what is compressed.
std::string_view SniffIconImageFormat(std::string_view head, std::string_view fileName);

// NAME without the extension of one of the table's formats, compared
// without regard to case; NAME itself when it has none.
std::string_view WithoutImageExtension(std::string_view name);

// The table's format of the file NAME by its extension; nothing for others.
const IconImageFileFormat* ImageFormatByExtension(std::string_view name);

// The table's entry of the format called NAME; nothing for others.
const IconImageFileFormat* ImageFormatNamed(std::string_view name);

} // namespace platform
