#pragma once
// The icon resources of a PE32 or PE32+ file (Windows programs, libraries,
// icon libraries). Only the headers, the section table and the resource
// directory are read, so the size of the file does not matter.

#include "platform/icons/icon_group.h"

namespace platform {

// PE_OFFSET is where the "PE\0\0" signature lies (the MZ header's e_lfanew).
// A file whose headers or resource directory do not fit gives no groups.
IconResources ReadPeIconResources(const ByteSource& source, std::uint32_t peOffset);

} // namespace platform
