#include "platform/icons/gzip_stream.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace platform {

namespace {

// The first piece of output; it grows by doubling, so a small icon needs
// one or two allocations and a large one a handful.
constexpr std::size_t kFirstOutputSize = 64 * 1024;

class Inflater final {
public:
    Inflater() { m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK; } // gzip only
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    bool Ready() const { return m_ready; }
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

} // namespace

bool IsGzipStream(std::string_view bytes) {
    return bytes.starts_with("\x1f\x8b\x08");
}

std::optional<std::string> InflateGzipStream(std::string_view bytes, std::size_t maxSize) {
    Inflater inflater;
    // zlib counts its input in 32 bits; no image file comes near that.
    if (!inflater.Ready() || bytes.size() > std::numeric_limits<uInt>::max())
        return std::nullopt;
    z_stream& stream = inflater.Stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    // Room for one byte past the bound, so that passing it shows.
    const std::size_t limit = maxSize + 1;
    std::string data;
    std::size_t written = 0;
    for (;;) {
        if (written == data.size()) {
            if (written == limit)
                return std::nullopt;
            data.resize(std::min(limit, std::max(kFirstOutputSize, 2 * data.size())));
        }
        const std::size_t room =
            std::min<std::size_t>(data.size() - written, std::numeric_limits<uInt>::max());
        stream.next_out = reinterpret_cast<Bytef*>(data.data() + written);
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        written += room - stream.avail_out;
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0)
                break;
            // gzip allows members one after another, and Qt's reader took them.
            if (inflateReset(&stream) != Z_OK)
                return std::nullopt;
        } else if (status != Z_OK) {
            // Damaged, or out of input before the end: Z_BUF_ERROR, since
            // there is always room for output here.
            return std::nullopt;
        }
    }
    if (written > maxSize)
        return std::nullopt;
    data.resize(written);
    return data;
}

} // namespace platform
