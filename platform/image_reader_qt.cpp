/*
 * Decodes an image from memory or from a file with a QImageReader given the caller's format; both
 * overloads end in Read.
 */
#include "platform/image_reader_qt.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

namespace {

QImage Read(QImageReader& reader, int fitSide) {
    reader.setAutoDetectImageFormat(false);
    if (fitSide > 0) {
        const QSize size = reader.size();
        // A 200 x 100 image with a fitSide of 64 is read at 64 x 32; without a usable size it is
        // read unscaled.
        if (size.isValid() && !size.isEmpty())
            reader.setScaledSize(size.scaled(fitSide, fitSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

} // namespace

QImage ReadImageAs(const QByteArray& bytes, const char* format, int fitSide) {
    // Declared before the reader, so that it outlives it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return Read(reader, fitSide);
}

QImage ReadImageAs(const QString& fileName, const char* format, int fitSide) {
    QImageReader reader(fileName, format);
    return Read(reader, fitSide);
}

} // namespace platform
