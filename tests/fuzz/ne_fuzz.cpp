// 16-bit programs and icon libraries: the NE resource table reader must
// stay inside any input and report only images it can hand on.
#include "platform/icons/ne_resources.h"
#include "resource_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzResources(data, size, platform::ReadNeIconResources);
}
