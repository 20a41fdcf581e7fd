#pragma once
// Recognises the Windows files that hold icons by their contents (.ico,
// PE and NE programs and libraries, and plain DOS programs, which hold
// none) and answers how many icons they hold and of which images each is
// made. Qt-free; the pixels are decoded elsewhere.

#include "platform/icons/icon_bytes.h"
#include "platform/icons/icon_group.h"
#include "platform/icons/icon_image.h"

#include <optional>
#include <vector>

namespace platform {

enum class IconContainerKind { kIco, kPe, kNe, kDosProgram };

class IconContainer final {
public:
    // Nothing when SOURCE is none of these files. The container reads from
    // SOURCE later on, which must outlive it.
    static std::optional<IconContainer> Open(const ByteSource& source);

    IconContainerKind Kind() const { return m_kind; }
    int Count() const;
    // The readable images of icon INDEX, empty when there is no such icon.
    std::vector<IconImageInfo> Images(int index) const;

private:
    IconContainer(const ByteSource& source, IconContainerKind kind)
        : m_source(&source), m_kind(kind) {}

    const ByteSource* m_source;
    IconContainerKind m_kind;
    std::vector<IconImageInfo> m_icoImages;
    IconResources m_resources;
};

} // namespace platform
