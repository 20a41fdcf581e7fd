// .ico files come from anywhere: the directory reader must stay inside any
// input and report only images it can hand on.
#include "icon_fuzz_checks.h"
#include "platform/icons/ico_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemoryByteSource source({data, size});
    if (auto images = platform::ReadIcoDirectory(source))
        CheckIconImages(source, *images);
    return 0;
}
