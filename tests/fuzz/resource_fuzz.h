#pragma once
// The shared body of the PE and NE fuzz targets: the input is a whole file
// whose e_lfanew (offset 0x3C) names the Windows header, given straight to
// the resource reader so the fuzzer need not find the signature first.

#include "icon_fuzz_checks.h"
#include "platform/icons/icon_group.h"

template <typename Reader>
int FuzzResources(const std::uint8_t* data, std::size_t size, Reader read) {
    platform::MemoryByteSource source({data, size});
    std::uint32_t header = size >= 0x40 ? platform::LoadU32(data + 0x3C) : 0;
    platform::IconResources resources = read(source, header);
    int count = static_cast<int>(resources.groups.size());
    for (int i = 0; i <= count; ++i)
        CheckIconImages(source, platform::ReadIconGroup(source, resources, i));
    return 0;
}
