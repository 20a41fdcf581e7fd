/*
 * Tells what kind of file a source is and lists the icons in it. Open tries the icon file first
 * and then the program formats, and keeps the directory it read. Images later goes back to the
 * source for a program's groups, so the source must outlive the container.
 */
#include "platform/icons/icon_container.h"

#include "platform/icons/ico_file.h"
#include "platform/icons/ne_resources.h"
#include "platform/icons/pe_resources.h"

#include <cstring>

namespace platform {

namespace {
constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kNewHeaderOffsetAt = 0x3C;
} // namespace

std::optional<IconContainer> IconContainer::Open(const ByteSource& source) {
    if (auto images = ReadIcoDirectory(source)) {
        IconContainer container(source, IconContainerKind::kIco);
        container.m_icoImages = std::move(*images);
        return container;
    }
    std::uint8_t dos[kDosHeaderSize];
    if (!source.Read(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
        return std::nullopt;
    // A DOS program; its e_lfanew may lead to a Windows header.
    std::uint32_t newHeader = LoadU32(dos + kNewHeaderOffsetAt);
    std::uint8_t signature[4] = {};
    // An offset inside the DOS header or past the end of the file leads nowhere, and the file then
    // counts as a plain DOS program.
    if (newHeader >= kDosHeaderSize && source.Read(newHeader, signature, sizeof signature)) {
        if (std::memcmp(signature, "PE\0\0", 4) == 0) {
            IconContainer container(source, IconContainerKind::kPe);
            container.m_resources = ReadPeIconResources(source, newHeader);
            return container;
        }
        if (signature[0] == 'N' && signature[1] == 'E') {
            IconContainer container(source, IconContainerKind::kNe);
            container.m_resources = ReadNeIconResources(source, newHeader);
            return container;
        }
    }
    return IconContainer(source, IconContainerKind::kDosProgram);
}

int IconContainer::Count() const {
    // An icon file is a single icon whatever its images, even when none of them is readable.
    if (m_kind == IconContainerKind::kIco)
        return 1;
    return static_cast<int>(m_resources.groups.size());
}

std::vector<IconImageInfo> IconContainer::Images(int index) const {
    if (m_kind == IconContainerKind::kIco)
        return index == 0 ? m_icoImages : std::vector<IconImageInfo>{};
    return ReadIconGroup(*m_source, m_resources, index);
}

} // namespace platform
