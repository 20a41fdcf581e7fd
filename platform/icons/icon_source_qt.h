#pragma once
// What one file offers as icons, recognised by its contents: a Windows
// icon container, an image, a desktop entry or a Linux program (through
// the icon theme), or the running program's own icon. Decodes the chosen
// image with Qt; the handle table is QtIcons' business.

#include "platform/icons/icon_bytes.h"
#include "platform/icons/icon_container.h"
#include "platform/icons/icon_desktop_entry.h"
#include "platform/icons/icon_image.h"
#include "platform/icons/icon_theme_lookup.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One icon ready to draw: 32 x 32, and 64 x 64 where the source holds more
// detail than 32 pixels, for screens of device pixel ratio 2.
struct IconPictures {
    QImage normal;
    QImage large;
};

// What finding a Linux program's or a named icon takes: the installed
// applications' entries and the user's icon theme, each read once.
struct IconLookups {
    DesktopEntries entries;
    IconThemeLookup theme;
};

// One opened icon source: it owns the open file (or the image's bytes, or
// the theme icon) and answers counts and pictures from it; the caller owns
// what Load returns.
class IconSource final {
public:
    // FILE as ExtractIcon takes it: a path, a bare name for ResolveFile, or
    // "quaylet.exe" for the running program. Linux programs and named icons
    // are looked up in LOOKUPS.
    static IconSource Open(std::string_view file, IconLookups& lookups);

    // False for a missing file and anything that is no icon source.
    bool IsIconSource() const { return m_kind != Kind::kNone; }
    int Count() const;
    // Nothing when there is no such icon or none of its images decodes.
    std::optional<IconPictures> Load(int index) const;
    // The images of icon INDEX of a Windows container; nothing for images
    // and theme icons, which have no such list.
    std::optional<std::vector<IconImageInfo>> Images(int index) const;

private:
    enum class Kind { kNone, kEmpty, kContainer, kImage, kTheme, kProgram };

    // Without LOOKUPS only Windows icon files and images are taken.
    static IconSource FromPath(const std::string& path, IconLookups* lookups);
    static IconSource FromIconValue(const std::string& value, IconLookups& lookups);
    static IconSource FromThemeName(std::string_view name, IconLookups& lookups);

    // The open file and the cache the container reads it through; on the
    // heap, so that the container's reference survives moves.
    struct CachedFile {
        explicit CachedFile(FileByteSource opened) : file(std::move(opened)) {}
        FileByteSource file;
        CachedByteSource cached{file};
    };

    Kind m_kind = Kind::kNone;
    std::unique_ptr<CachedFile> m_file;
    std::optional<IconContainer> m_container;
    QByteArray m_imageBytes;
    QByteArray m_imageFormat;
    std::string m_themeNormal; // the theme's files for the two sizes
    std::string m_themeLarge;
};

} // namespace platform
