/*
 * Decodes bytes or a file with the one Qt reader the caller names, checking the pixel count before
 * any decoding where the reader can tell the size. Both overloads end in Read; a PNG file is first
 * loaded into memory and passed to the bytes overload, which walks its chunks.
 */
#include "platform/icons/image_reader.h"
#include "platform/icons/png_chunks.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>
#include <span>

namespace platform {

namespace {

constexpr int kAllocationLimitMegabytes = 64;

bool IsPng(const char* format) {
    return std::strcmp(format, "png") == 0;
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

} // namespace

QImage ReadImageAs(const QByteArray& bytes, const char* format, int fitSide) {
    if (IsPng(format) &&
        !WalkPngChunks(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size()))))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return Read(reader, fitSide);
}

QImage ReadImageAs(const QString& fileName, const char* format, int fitSide) {
    if (IsPng(format)) {
        // Walked in memory, then decoded from there.
        QFile file(fileName);
        // The size is checked before readAll, so an oversized file is never loaded.
        if (!file.open(QIODevice::ReadOnly) ||
            static_cast<std::uint64_t>(file.size()) > kMaxImageFileSize)
            return {};
        return ReadImageAs(file.readAll(), format, fitSide);
    }
    QImageReader reader(fileName, format);
    return Read(reader, fitSide);
}

} // namespace platform
