#pragma once
// The icon resources of a 16-bit NE file (Windows 3.x programs, libraries
// and icon libraries), read from the resource table of its NE header.

#include "platform/icons/icon_group.h"

namespace platform {

// NE_OFFSET is where the "NE" signature lies (the MZ header's e_lfanew).
// A table that does not fit the file gives no groups.
IconResources ReadNeIconResources(const ByteSource& source, std::uint32_t neOffset);

} // namespace platform
