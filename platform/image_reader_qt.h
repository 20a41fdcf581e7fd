#pragma once
// Decoding an image whose format the caller knows, by that format's reader
// alone. Left to detect the format, Qt loads and asks every image plugin
// installed (WebP, TIFF, MNG and their libraries) at the first image the
// program reads, which would cost the dock's start-up several milliseconds.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The image in BYTES or in the file FILE_NAME, read as FORMAT ("png",
// "bmp", "ico", "xpm", "svg"); null when it is not such an image. With
// FIT_SIDE the image is rendered, not scaled afterwards, to fit a square of
// that side keeping its aspect: for vector images.
QImage ReadImageAs(const QByteArray& bytes, const char* format, int fitSide = 0);
QImage ReadImageAs(const QString& fileName, const char* format, int fitSide = 0);

} // namespace platform
