#pragma once
// Decoding an image whose format the caller knows, by that format's reader
// alone. Left to detect the format, Qt loads and asks every image plugin
// installed (WebP, TIFF, MNG and their libraries) at the first image the
// program reads, which would cost the dock's start-up several milliseconds.
// What one image may cost is bounded: files up to kMaxImageFileSize, and
// compressed SVG text no more once inflated (platform/icons/gzip_stream.h),
// at most kMaxImagePixels (platform/icons/png_chunks.h) and 64 MB of
// pixels, and a PNG only once its chunks have been walked.

#include "platform/icons/icon_bytes.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

// Image files are decoded whole; a bigger one is not read.
inline constexpr std::uint64_t kMaxImageFileSize = 32u << 20;

// All of SOURCE, an image file; nothing when it is bigger than
// kMaxImageFileSize or cannot be read.
std::optional<QByteArray> ReadImageFile(const ByteSource& source);

// The image in BYTES or in the program's resource FILE_NAME, read as
// FORMAT ("png", "bmp", "ico", "xpm", "svg", "svgz"); null when it is not
// such an image or is beyond the bounds. SVG text may come compressed by
// gzip under either name. With FIT_SIDE the image is rendered, not scaled
// afterwards, to fit a square of that side keeping its aspect: for vector
// images.
QImage ReadImageAs(const QByteArray& bytes, const char* format, int fitSide = 0);
QImage ReadImageAs(const QString& fileName, const char* format, int fitSide = 0);

} // namespace platform
