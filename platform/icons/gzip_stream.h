#pragma once
// Inflating gzip data within a bound. A compressed SVG may inflate a
// thousandfold: 1 MB of blanks becomes 1 GB. Qt's SVG reader inflates
// whatever it is given to the end, so compressed images are inflated here,
// as far as the bound and no further, and the reader gets the text. Qt-free.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when BYTES begin as a gzip stream of deflated data does.
bool IsGzipStream(std::string_view bytes);

// The data of the gzip stream BYTES, of its members one after another;
// nothing when it is damaged, ends early, is followed by anything but
// another member, or inflates to more than MAX_SIZE bytes. No more than
// MAX_SIZE + 1 bytes are ever inflated.
std::optional<std::string> InflateGzipStream(std::string_view bytes, std::size_t maxSize);

} // namespace platform
