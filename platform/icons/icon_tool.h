#pragma once
// The icon service as the quaylet-icon command uses it, together with the
// GUI application that theme lookups need, so the command itself stays
// free of Qt. Without a display it runs on the offscreen platform; nothing
// is ever shown.

#include "platform/icons/icon_image.h"
#include "platform/icons/icons.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IconTool final {
public:
    explicit IconTool(char* programName);
    ~IconTool();

    Icons& Service();
    // One element per icon of FILE: its images, or nothing for an image or
    // a theme icon, which has no list of images.
    std::vector<std::optional<std::vector<IconImageInfo>>> List(std::string_view file) const;
    // Writes ICON's 32 x 32 picture as a PNG file; false when that fails.
    bool SavePng(HICON icon, const std::string& path) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace platform
