// A drop's text/uri-list comes from whatever program started the drag: any
// bytes must give a list of absolute local paths without NUL bytes, and a
// path written back as a file URL with every byte escaped must read back
// as itself.

#include "platform/drop/drop.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string AsFileUrl(const std::string& path) {
    std::string url = "file://";
    char escaped[4];
    for (unsigned char c : path) {
        if (c == '/') {
            url += '/';
            continue;
        }
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        url += escaped;
    }
    return url;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    for (const std::string& path : platform::LocalFilesOfUriList(list)) {
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
            std::abort();
        const auto again = platform::LocalFilesOfUriList(AsFileUrl(path) + "\r\n");
        if (again.size() != 1 || again.front() != path)
            std::abort();
    }
    return 0;
}
