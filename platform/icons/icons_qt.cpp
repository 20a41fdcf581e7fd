/*
 * Answers icon requests by opening each file through the shared lookups, decoding the wanted
 * pictures on several threads and storing them in a slot table whose positions become handles. The
 * constructor settles the icon theme for both this lookup and Qt's own. Drawing goes from handle
 * to slot, then to the normal or large picture, and hands out either a view of the stored pixels
 * or a QImage. A released slot is reused, so an old handle may later stand for another icon.
 */
#include "platform/icons/icons_qt.h"

#include "platform/icons/icon_theme.h"
#include "platform/icons/parallel_for.h"
#include "platform/icons/xsettings.h"
#include "platform/screen/screen.h"
#include "platform/windows_dir/file_resolver.h"

#include <QIcon>
#include <QStringList>

namespace platform {

QString DesktopIconThemeName() {
    std::vector<std::string> candidates;
    if (auto published = PublishedXSetting("Net/IconThemeName"))
        candidates.push_back(*published);
    for (std::string& name : GtkIconThemeNames())
        candidates.push_back(std::move(name));
    // Without a desktop's platform theme Qt names only the fallback.
    if (std::string qtName = QIcon::themeName().toStdString(); qtName != "hicolor")
        candidates.push_back(qtName);
    return QString::fromStdString(ChooseIconTheme(candidates, IconThemeSearchPaths()));
}

namespace {

// Enough to decode a dock's icons in a fraction of the time one thread
// takes, few enough to leave the rest of the machine alone.
constexpr std::size_t kDecodeThreads = 4;

// Icons outside every theme.
std::vector<std::string> PixmapPaths() {
    std::vector<std::string> paths;
    for (const std::string& dir : XdgDataDirectories())
        paths.push_back(dir + "/pixmaps");
    return paths;
}

QStringList ToQStrings(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

QtIcons::QtIcons(const QString& theme)
    : m_lookups{{},
                IconThemeLookup((theme.isEmpty() ? DesktopIconThemeName() : theme).toStdString(),
                                IconThemeSearchPaths(), PixmapPaths())} {
    // Qt's own theme lookup, for what the toolkit shows, follows the same
    // theme in the same places.
    QIcon::setThemeSearchPaths(ToQStrings(IconThemeSearchPaths()));
    // The same unthemed folders that m_lookups searches, so that Qt finds icons outside a theme
    // there too.
    QIcon::setFallbackSearchPaths(ToQStrings(PixmapPaths()));
    QIcon::setFallbackThemeName("hicolor");
    QIcon::setThemeName(theme.isEmpty() ? DesktopIconThemeName() : theme);
}

// One request takes the batch path, so single and batch calls answer alike; with a count of one,
// ParallelFor starts no thread.
HICON QtIcons::ExtractIcon(std::string_view file, int index) {
    const IconRequest request{file, index};
    return ExtractIcons(std::span(&request, 1)).front();
}

std::vector<HICON> QtIcons::ExtractIcons(std::span<const IconRequest> requests) {
    // The lookups and the handle table are this thread's; a source decodes
    // from its own bytes, so only the decoding is shared out.
    std::vector<IconSource> sources;
    sources.reserve(requests.size());
    for (const IconRequest& request : requests)
        sources.push_back(OpenSource(request.file));
    // Sized before the threads start: each piece of work writes only its own element, so no lock
    // is needed and the vector never moves.
    std::vector<std::optional<IconPictures>> pictures(requests.size());
    ParallelFor(requests.size(), kDecodeThreads, [&](std::size_t i) {
        if (requests[i].index >= 0 && sources[i].IsIconSource())
            pictures[i] = sources[i].Load(requests[i].index);
    });
    std::vector<HICON> icons;
    icons.reserve(requests.size());
    // Handles are made in request order, whichever decoding ended first. With an empty table and a
    // file of three icons, indexes -1 and 0 give the count 3 and then handle 2, if that icon
    // decodes.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].index < 0)
            icons.push_back(static_cast<HICON>(sources[i].Count()));
        else if (!sources[i].IsIconSource())
            icons.push_back(kNotAnIconFile);
        else if (!pictures[i])
            icons.push_back(kNoIcon);
        else
            icons.push_back(AddHandle(std::move(*pictures[i])));
    }
    return icons;
}

HICON QtIcons::AddHandle(IconPictures pictures) {
    // Picture lends the pixels in the one layout it promises.
    for (QImage* image : {&pictures.normal, &pictures.large})
        if (!image->isNull() && image->format() != QImage::Format_ARGB32_Premultiplied)
            *image = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::size_t slot;
    // The slot released last is taken first, so the table grows only when no slot is free.
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slots[slot] = std::move(pictures);
    } else {
        slot = m_slots.size();
        m_slots.push_back(std::move(pictures));
    }
    ++m_live;
    // Slot 0 becomes handle 2, which keeps 0 and 1 for the answers kNoIcon and kNotAnIconFile.
    return static_cast<HICON>(slot) + kFirstHandle;
}

// Releasing an unknown or already released handle does nothing. Otherwise its slot could enter
// m_freeSlots twice and two icons would share one handle.
void QtIcons::DestroyIcon(HICON icon) {
    if (!Find(icon))
        return;
    std::size_t slot = icon - kFirstHandle;
    m_slots[slot].reset();
    m_freeSlots.push_back(slot);
    --m_live;
}

// The lower bound is tested before the subtraction, since 1 - 2 would wrap to a huge unsigned
// number. The pointer goes into m_slots, so do not keep it across AddHandle or DestroyIcon.
const IconPictures* QtIcons::Find(HICON icon) const {
    if (icon < kFirstHandle || icon - kFirstHandle >= m_slots.size())
        return nullptr;
    const auto& slot = m_slots[icon - kFirstHandle];
    return slot ? &*slot : nullptr;
}

const QImage* QtIcons::Chosen(HICON icon, qreal devicePixelRatio) const {
    const IconPictures* pictures = Find(icon);
    if (!pictures)
        return nullptr;
    return devicePixelRatio > 1.0 && !pictures->large.isNull() ? &pictures->large
                                                               : &pictures->normal;
}

IconPicture QtIcons::Picture(HICON icon, double devicePixelRatio) const {
    const QImage* image = Chosen(icon, devicePixelRatio);
    if (!image || image->isNull())
        return {};
    // constBits does not detach, so the address is that of the stored pixels; they stay in place
    // when m_slots grows, because a moved or copied QImage keeps the same data.
    return {image->constBits(), image->width(), image->height(),
            static_cast<int>(image->bytesPerLine())};
}

QImage QtIcons::Image(HICON icon, qreal devicePixelRatio) const {
    const QImage* chosen = Chosen(icon, devicePixelRatio);
    if (!chosen)
        return {};
    QImage image = *chosen;
    // The ratio comes from the picture's real width, not from the one asked for: a picture twice
    // kIconSide wide gets 2 and still covers kIconSide logical pixels. Only the copy is changed.
    image.setDevicePixelRatio(image.width() / qreal(kIconSide));
    return image;
}

} // namespace platform
