#pragma once
// Compressed SVG made by the icon tests themselves: gzip members as gzip(1)
// writes them, and the hostile kind, a few kilobytes that inflate to a
// document of mostly blanks inside a comment.

#include <cstddef>
#include <string>
#include <string_view>
#include <zlib.h>

namespace icon_fixtures {

// DATA as one gzip member.
inline std::string Gzip(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A green square of an SVG whose comment holds BLANKS blanks.
inline std::string SvgWithBlanks(std::size_t blanks) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><!--" +
           std::string(blanks, ' ') +
           "--><rect width=\"10\" height=\"10\" fill=\"#30d860\"/></svg>";
}

} // namespace icon_fixtures
