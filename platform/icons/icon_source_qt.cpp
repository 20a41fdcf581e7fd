#include "platform/icons/icon_source_qt.h"

#include "platform/icons/icon_formats.h"
#include "platform/icons/image_reader.h"
#include "platform/icons/program_icon.h"
#include "platform/program_file.h"
#include "platform/screen/screen.h"
#include "platform/text/ascii_case.h"
#include "platform/windows_dir/file_resolver.h"

#include <QPainter>
#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kSniffSize = 1024;
constexpr int kLargeSide = 2 * kIconSide;
constexpr char kProgramIconSvg[] = ":/quaylet/icons/quaylet.svg";

QString ProgramIconPng(int side) {
    return QString(":/quaylet/icons/quaylet-%1.png").arg(side);
}

QImage RenderProgramSvg(int side) {
    return ReadImageAs(QString(kProgramIconSvg), "svg", side);
}

// IMAGE scaled to fit SIDE x SIDE pixels keeping its aspect, centred on a
// transparent square. The image's own device pixel ratio plays no part: it
// is drawn into a rectangle of pixels, not at its logical size.
QImage FitToSquare(const QImage& image, int side) {
    if (image.isNull())
        return {};
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QImage scaled = image.size() == QSize(side, side)
                        ? image
                        : image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage(
        QRect(QPoint((side - scaled.width()) / 2, (side - scaled.height()) / 2), scaled.size()),
        scaled);
    return square;
}

QImage DecodeContainerImage(const ByteSource& source, const IconImageInfo& info) {
    auto bytes = ReadIconImageBytes(source, info);
    if (!bytes)
        return {};
    std::span<std::uint8_t> dib(bytes->data() + (bytes->size() - info.size), info.size);
    // Qt's reader drops the AND mask of 16- and 24-bit images, which would
    // show their transparent parts opaque, and takes a 32-bit image without
    // alpha as wholly transparent. Both are drawn through the mask here.
    bool throughMask = info.format == IconImageFormat::kDib &&
                       (info.bpp == 16 || info.bpp == 24 || MakeZeroAlphaOpaque(dib, info));
    QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                    static_cast<qsizetype>(bytes->size()));
    QImage image = ReadImageAs(data, info.format == IconImageFormat::kPng ? "png" : "ico");
    if (image.isNull() || !throughMask || image.size() != QSize(info.width, info.height))
        return image;
    if (auto mask = DibTransparencyMask(dib, info)) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < info.height; ++y)
            for (int x = 0; x < info.width; ++x)
                if ((*mask)[static_cast<std::size_t>(y * info.width + x)])
                    image.setPixel(x, y, 0);
    }
    return image;
}

// The image of IMAGES that suits SIDE best; with LARGER_ONLY only images
// bigger than the normal icon size qualify.
std::optional<std::size_t> PickImage(const std::vector<IconImageInfo>& images, int side,
                                     bool largerOnly) {
    for (std::size_t i : IconPickOrder(images, side))
        if (!largerOnly || std::max(images[i].width, images[i].height) > kIconSide)
            return i;
    return std::nullopt;
}

bool IsVector(const QByteArray& format) {
    const IconImageFileFormat* known = ImageFormatNamed(format.toStdString());
    return known && known->vector;
}

QImage ReadImage(const QByteArray& bytes, const QByteArray& format, int side) {
    // Vector images are rendered at the size wanted rather than scaled.
    return ReadImageAs(bytes, format.constData(), IsVector(format) ? side : 0);
}

bool IsVectorFile(const std::string& path) {
    const IconImageFileFormat* format = ImageFormatByExtension(path);
    return format && format->vector;
}

// A theme's icon file as it is, a vector image rendered to fit SIDE pixels.
// A theme folder may hold anything under an icon's name: a FIFO would block
// a plain open, and a device never end, so the file is read as the files
// ExtractIcon is given are.
QImage ReadThemeFile(const std::string& path, int side) {
    const IconImageFileFormat* format = ImageFormatByExtension(path);
    auto file = format ? FileByteSource::Open(path) : std::nullopt;
    auto bytes = file ? ReadImageFile(*file) : std::nullopt;
    if (!bytes)
        return {};
    return ReadImageAs(*bytes, std::string(format->name).c_str(), format->vector ? side : 0);
}

} // namespace

IconSource IconSource::Open(std::string_view file, IconLookups& lookups) {
    if (EqualIgnoringCase(file, kProgramFile)) {
        IconSource source;
        source.m_kind = Kind::kProgram;
        return source;
    }
    auto path = ResolveFile(file, "");
    if (!path)
        return {};
    return FromPath(*path, &lookups);
}

IconSource IconSource::FromPath(const std::string& path, IconLookups* lookups) {
    IconSource source;
    auto file = FileByteSource::Open(path);
    if (!file)
        return source;
    source.m_file = std::make_unique<CachedFile>(std::move(*file));
    const CachedByteSource& bytes = source.m_file->cached;
    if ((source.m_container = IconContainer::Open(bytes))) {
        source.m_kind = Kind::kContainer;
        return source;
    }
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.Size(), kSniffSize)),
                     '\0');
    if (!bytes.Read(0, head.data(), head.size()))
        return {};
    if (std::string_view format = SniffIconImageFormat(head, path); !format.empty()) {
        auto image = ReadImageFile(bytes);
        if (!image)
            return {};
        source.m_imageBytes = std::move(*image);
        source.m_imageFormat = QByteArray(format.data(), static_cast<qsizetype>(format.size()));
        source.m_kind = Kind::kImage;
        source.m_file.reset();
        return source;
    }
    if (!lookups)
        return {};
    if (auto keys = ReadDesktopEntryKeys(bytes))
        return FromIconValue(keys->icon, *lookups);
    bool elf = head.starts_with("\x7f"
                                "ELF");
    bool script = head.starts_with("#!") && source.m_file->file.IsExecutable();
    if (!elf && !script)
        return {};
    // A Linux program shows the icon of the desktop entry that starts it,
    // else the theme icon of its own name.
    if (auto entryIcon = lookups->entries.ProgramEntryIcon(path)) {
        IconSource fromEntry = FromIconValue(*entryIcon, *lookups);
        if (fromEntry.Count() > 0)
            return fromEntry;
    }
    return FromThemeName(std::string_view(path).substr(path.rfind('/') + 1), *lookups);
}

IconSource IconSource::FromIconValue(const std::string& value, IconLookups& lookups) {
    if (value.starts_with('/')) {
        IconSource source = FromPath(value, nullptr);
        if (source.IsIconSource())
            return source;
    } else if (!value.empty() && value.find('/') == std::string::npos) {
        // Icon should name a theme icon without extension; many entries add one.
        return FromThemeName(WithoutImageExtension(value), lookups);
    }
    IconSource empty;
    empty.m_kind = Kind::kEmpty;
    return empty;
}

IconSource IconSource::FromThemeName(std::string_view name, IconLookups& lookups) {
    IconSource source;
    source.m_kind = Kind::kEmpty;
    if (auto normal = lookups.theme.Find(name, kIconSide)) {
        source.m_kind = Kind::kTheme;
        source.m_themeNormal = *normal;
        source.m_themeLarge = lookups.theme.Find(name, kLargeSide).value_or(*normal);
    }
    return source;
}

int IconSource::Count() const {
    switch (m_kind) {
    case Kind::kNone:
    case Kind::kEmpty:
        return 0;
    case Kind::kContainer:
        return m_container->Count();
    case Kind::kImage:
    case Kind::kTheme:
    case Kind::kProgram:
        return 1;
    }
    return 0;
}

std::optional<IconPictures> IconSource::Load(int index) const {
    if (index < 0 || index >= Count())
        return std::nullopt;
    IconPictures pictures;
    switch (m_kind) {
    case Kind::kNone:
    case Kind::kEmpty:
        return std::nullopt;
    case Kind::kContainer: {
        // Only the picked images are decoded, each once: one that fails
        // leaves its size without a picture rather than trying the others.
        auto images = m_container->Images(index);
        auto normal = PickImage(images, kIconSide, false);
        auto large = PickImage(images, kLargeSide, true);
        QImage normalImage =
            normal ? DecodeContainerImage(m_file->cached, images[*normal]) : QImage();
        QImage largeImage = large == normal ? normalImage
                            : large         ? DecodeContainerImage(m_file->cached, images[*large])
                                            : QImage();
        pictures.normal = FitToSquare(normalImage, kIconSide);
        pictures.large = FitToSquare(largeImage, kLargeSide);
        break;
    }
    case Kind::kImage: {
        QImage normal = ReadImage(m_imageBytes, m_imageFormat, kIconSide);
        // Without the normal picture there is no icon: an image that fails is
        // not decoded again at the large size.
        if (normal.isNull())
            return std::nullopt;
        pictures.normal = FitToSquare(normal, kIconSide);
        if (IsVector(m_imageFormat))
            pictures.large =
                FitToSquare(ReadImage(m_imageBytes, m_imageFormat, kLargeSide), kLargeSide);
        else if (std::max(normal.width(), normal.height()) > kIconSide)
            pictures.large = FitToSquare(normal, kLargeSide);
        break;
    }
    case Kind::kTheme: {
        QImage normal = ReadThemeFile(m_themeNormal, kIconSide);
        if (normal.isNull()) // as for an image file
            return std::nullopt;
        pictures.normal = FitToSquare(normal, kIconSide);
        // One bitmap serving both sizes is decoded once; only a picture with
        // more detail than the normal one is kept.
        QImage large = m_themeLarge == m_themeNormal && !IsVectorFile(m_themeNormal)
                           ? normal
                           : ReadThemeFile(m_themeLarge, kLargeSide);
        if (std::max(large.width(), large.height()) > kIconSide)
            pictures.large = FitToSquare(large, kLargeSide);
        break;
    }
    case Kind::kProgram:
        pictures.normal = ReadImageAs(ProgramIconPng(kIconSide), "png");
        pictures.large = RenderProgramSvg(kLargeSide);
        break;
    }
    if (pictures.normal.isNull())
        return std::nullopt;
    return pictures;
}

std::optional<std::vector<IconImageInfo>> IconSource::Images(int index) const {
    if (m_kind != Kind::kContainer)
        return std::nullopt;
    return m_container->Images(index);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 48})
        icon.addFile(ProgramIconPng(side), QSize(side, side));
    return icon;
}

} // namespace platform
