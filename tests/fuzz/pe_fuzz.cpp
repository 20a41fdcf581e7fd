// Programs and libraries come from anywhere: the PE resource reader must
// stay inside any input, end on looping directories and report only
// images it can hand on.
#include "platform/icons/pe_resources.h"
#include "resource_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzResources(data, size, platform::ReadPeIconResources);
}
