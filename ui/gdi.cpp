/*
 * Loads named bitmaps and icons from Qt's resources into pictures that their objects own. A load
 * replaces the held picture only once the new image has been read.
 */
#include "ui/gdi.h"

#include "platform/icons/image_reader.h"
#include "ui/gdi_pictures.h"

namespace {

// The suffix names the format, so no image plugin is asked to guess it.
QImage LoadResource(const char* folder, std::string_view name, const char* suffix) {
    // All three parts are filled in at once: "bitmaps", "logo" and "bmp" give
    // ":/bitmaps/logo.bmp", and a percent sign in the name is not expanded.
    return platform::ReadImageAs(QStringLiteral(":/%1/%2.%3")
                                     .arg(QLatin1String(folder),
                                          QString::fromLatin1(name.data(), name.size()),
                                          QLatin1String(suffix)),
                                 suffix);
}

} // namespace

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

bool CBitmap::LoadBitmap(std::string_view name) {
    QImage image = LoadResource("bitmaps", name, "bmp");
    // On failure the earlier picture, if there is one, stays.
    if (image.isNull())
        return false;
    m_picture = std::make_unique<Picture>(Picture{std::move(image)});
    return true;
}

// True only if a picture was held, so a second call in a row returns false.
bool CBitmap::DeleteObject() {
    const bool had = m_picture != nullptr;
    m_picture.reset();
    return had;
}

CResourceIcon::CResourceIcon() = default;
CResourceIcon::~CResourceIcon() = default;

bool CResourceIcon::LoadIcon(std::string_view name) {
    QImage image = LoadResource("icons", name, "ico");
    if (image.isNull())
        return false;
    m_picture = std::make_unique<Picture>(Picture{std::move(image)});
    return true;
}
