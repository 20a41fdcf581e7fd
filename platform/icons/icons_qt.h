#pragma once
// The icon service over Qt: ExtractIcon reads every icon source the dock
// knows (icon_source_qt.h) and keeps the pictures in a table of small
// handles, 0 and 1 being the answers "no such icon" and "no icon file".
// It lends a handle's picture for drawing at the system icon size; the
// caller owns each handle until DestroyIcon (IconHandle does that).

#include "platform/icons/icon_source_qt.h"
#include "platform/icons/icons.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <vector>

namespace platform {

class QtIcons final : public Icons {
public:
    // Points Qt's icon theme lookup at the XDG data directories of the
    // environment, with THEME (default: DesktopIconThemeName) first and
    // hicolor as fallback. Make it after the QGuiApplication, which knows
    // the desktop's theme.
    explicit QtIcons(const QString& theme = {});

    HICON ExtractIcon(std::string_view file, int index) override;
    // Opens the sources in turn, decodes their pictures on a few threads
    // and makes the handles in the requests' order.
    std::vector<HICON> ExtractIcons(std::span<const IconRequest> requests) override;
    void DestroyIcon(HICON icon) override;
    // On a high-density device the larger picture, which keeps it sharp.
    IconPicture Picture(HICON icon, double devicePixelRatio) const override;

    // The picture of ICON for a device of DEVICE_PIXEL_RATIO (32 x 32
    // logical pixels); a null image for 0, 1 and released handles.
    QImage Image(HICON icon, qreal devicePixelRatio = 1.0) const;

    // FILE opened as ExtractIcon opens it.
    IconSource OpenSource(std::string_view file) { return IconSource::Open(file, m_lookups); }

    // Handles made and not yet released.
    std::size_t LiveHandles() const { return m_live; }

private:
    static constexpr HICON kFirstHandle = 2;

    const IconPictures* Find(HICON icon) const;
    const QImage* Chosen(HICON icon, qreal devicePixelRatio) const;
    HICON AddHandle(IconPictures pictures);

    IconLookups m_lookups;
    std::vector<std::optional<IconPictures>> m_slots;
    std::vector<std::size_t> m_freeSlots;
    std::size_t m_live = 0;
};

// The icon theme the user has chosen, as the desktop publishes it: its
// XSETTINGS, else the GTK settings files, else Qt's own platform theme; the
// first of them installed, else Adwaita, else hicolor.
QString DesktopIconThemeName();

} // namespace platform
