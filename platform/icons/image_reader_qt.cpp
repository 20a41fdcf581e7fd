#include "platform/icons/gzip_stream.h"
#include "platform/icons/image_reader.h"
#include "platform/icons/png_chunks.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

namespace {

constexpr int kAllocationLimitMegabytes = 64;

bool IsPng(const char* format) {
    return std::strcmp(format, "png") == 0;
}

bool IsSvg(const char* format) {
    return std::strcmp(format, "svg") == 0 || std::strcmp(format, "svgz") == 0;
}

// SVG text as Qt's reader is to see it. The reader inflates compressed
// bytes itself, to their end however far that is, so they are inflated
// here within the bound of an image file; text compressed twice would be
// inflated by the reader again and is refused.
std::optional<QByteArray> SvgText(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!IsGzipStream(view))
        return bytes;
    auto text = InflateGzipStream(view, kMaxImageFileSize);
    if (!text || IsGzipStream(*text))
        return std::nullopt;
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}

QImage Read(QImageReader& reader, int fitSide) {
    // Qt refuses to allocate an image beyond the limit, whatever its reader.
    // Set once: icons are decoded on several threads at a time.
    [[maybe_unused]] static const bool limited = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMegabytes);
        return true;
    }();
    reader.setAutoDetectImageFormat(false);
    // Not every format can tell its size beforehand; an invalid size skips the scaling and the
    // pixel check, leaving the allocation limit.
    QSize size = reader.size();
    if (fitSide > 0 && size.isValid() && !size.isEmpty()) {
        // A 200 x 100 image with fitSide 32 becomes 32 x 16, and the pixel check below then judges
        // this scaled size.
        size = size.scaled(fitSide, fitSide, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    if (size.isValid() &&
        static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) >
            kMaxImagePixels)
        return {};
    return reader.read();
}

QImage Decode(const QByteArray& bytes, const char* format, int fitSide) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return Read(reader, fitSide);
}

} // namespace

std::optional<QByteArray> ReadImageFile(const ByteSource& source) {
    if (source.Size() > kMaxImageFileSize)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(source.Size()), Qt::Uninitialized);
    if (!source.Read(0, bytes.data(), static_cast<std::size_t>(bytes.size())))
        return std::nullopt;
    return bytes;
}

QImage ReadImageAs(const QByteArray& bytes, const char* format, int fitSide) {
    if (IsSvg(format)) {
        auto text = SvgText(bytes);
        return text ? Decode(*text, "svg", fitSide) : QImage();
    }
    if (IsPng(format) &&
        !WalkPngChunks(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size()))))
        return {};
    return Decode(bytes, format, fitSide);
}

QImage ReadImageAs(const QString& fileName, const char* format, int fitSide) {
    // Read whole within the bound, then decoded from memory as any image.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) ||
        static_cast<std::uint64_t>(file.size()) > kMaxImageFileSize)
        return {};
    return ReadImageAs(file.readAll(), format, fitSide);
}

} // namespace platform
