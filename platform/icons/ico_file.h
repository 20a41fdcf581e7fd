#pragma once
// The directory of a Windows icon file (.ico): one icon made of several
// images of different sizes and depths, DIBs or PNG streams.

#include "platform/icons/icon_bytes.h"
#include "platform/icons/icon_image.h"

#include <optional>
#include <vector>

namespace platform {

// Nothing when SOURCE is no icon file (wrong signature, no images, a
// directory longer than the file). Otherwise its readable images, which may
// be none when every entry points outside the file.
std::optional<std::vector<IconImageInfo>> ReadIcoDirectory(const ByteSource& source);

} // namespace platform
