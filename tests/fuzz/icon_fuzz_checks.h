#pragma once
// What every icon parser fuzz target checks after parsing: every image it
// reports lies inside the input, its bytes can be read, and its mask stays
// inside them; the pick order is a permutation of the images.

#include "platform/icons/icon_image.h"
#include "platform/icons/png_chunks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

inline void CheckIconImages(const platform::ByteSource& source,
                            const std::vector<platform::IconImageInfo>& images) {
    for (const platform::IconImageInfo& image : images) {
        if (!platform::FitsIn(image.offset, image.size, source.Size()) || image.width <= 0 ||
            image.height <= 0 || image.width > platform::kMaxIconImageSide)
            std::abort();
        auto bytes = platform::ReadIconImageBytes(source, image);
        if (!bytes)
            std::abort();
        std::span<std::uint8_t> dib(bytes->data() + (bytes->size() - image.size), image.size);
        platform::MakeZeroAlphaOpaque(dib, image);
        platform::DibTransparencyMask(dib, image);
        if (image.format == platform::IconImageFormat::kPng)
            platform::WalkPngChunks(*bytes);
    }
    for (int side : {32, 64}) {
        auto order = platform::IconPickOrder(images, side);
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] != i)
                std::abort();
    }
}
