#pragma once
// Icons: extraction from icon, program, library and image files, desktop
// entries and the icon theme, as small integer handles into the service's
// table. This is the part of the service that the Qt-free code sees; the
// windowing side draws a handle from the pixels Picture lends it
// (platform/icons/icon_painting.h).

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using HICON = std::uint32_t;
inline constexpr HICON kNoIcon = 0;        // the file has no such icon
inline constexpr HICON kNotAnIconFile = 1; // the file is no icon source at all

// The pixels of one icon picture, lent by the service: rows of 32-bit
// premultiplied ARGB, valid until the handle is released or replaced.
struct IconPicture {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
};

// One ExtractIcon call's arguments.
struct IconRequest {
    std::string_view file;
    int index = 0;
};

class Icons {
public:
    virtual ~Icons() = default;

    // INDEX -1: the number of icons in FILE. INDEX from 0: a new handle of
    // that icon, kNoIcon when the file has no such icon, kNotAnIconFile when
    // the file is no icon, program or library file. A bare name or a DOS
    // path is found by ResolveFile; "quaylet.exe" is the running program.
    virtual HICON ExtractIcon(std::string_view file, int index) = 0;

    // What ExtractIcon answers for each of REQUESTS made in turn, in their
    // order; a service may decode them side by side.
    virtual std::vector<HICON> ExtractIcons(std::span<const IconRequest> requests) {
        std::vector<HICON> icons;
        icons.reserve(requests.size());
        for (const IconRequest& request : requests)
            icons.push_back(ExtractIcon(request.file, request.index));
        return icons;
    }

    // Releases a handle made by ExtractIcon; 0 and 1 are ignored.
    virtual void DestroyIcon(HICON icon) = 0;

    // The picture of ICON that suits a device of DEVICE_PIXEL_RATIO, to be
    // drawn as 32 x 32 logical pixels; no bits for 0, 1, released handles
    // and a service that holds no pictures.
    virtual IconPicture Picture(HICON /*icon*/, double /*devicePixelRatio*/) const { return {}; }
};

// Owns one icon handle: releases it when it is replaced or destroyed, so an
// item or dialog never leaks icons. A default IconHandle holds no icon.
class IconHandle final {
public:
    IconHandle() = default;
    IconHandle(Icons& service, HICON icon) : m_service(&service), m_icon(icon) {}
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;
    IconHandle(IconHandle&& other) noexcept
        : m_service(other.m_service), m_icon(std::exchange(other.m_icon, kNoIcon)) {}
    IconHandle& operator=(IconHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            m_service = other.m_service;
            m_icon = std::exchange(other.m_icon, kNoIcon);
        }
        return *this;
    }
    ~IconHandle() { Reset(); }

    HICON Get() const { return m_icon; }
    explicit operator bool() const { return m_icon != kNoIcon; }

    void Reset() {
        if (m_service && m_icon != kNoIcon)
            m_service->DestroyIcon(std::exchange(m_icon, kNoIcon));
    }

private:
    Icons* m_service = nullptr;
    HICON m_icon = kNoIcon;
};

} // namespace platform
