// Writes the icon test fixtures into a folder: .ico files with 1-, 4-, 8-,
// 24- and 32-bit DIB images and PNG images, plain image files, and a 16-bit
// NE icon library laid out as the NE format documents it. The PE fixtures
// are built from these .ico files by windres and the mingw linker.
// Usage: generate_fixtures OUT_DIR

#include "fixture_colours.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using icon_fixtures::ColourFor;
using icon_fixtures::kTransparentCorner;
using Bytes = std::vector<std::uint8_t>;

// Describes one square image. A PNG is drawn in 32-bit ARGB whatever bpp says, so for it bpp
// reaches the colour and the directory entry but not the encoding; zeroAlpha has an effect in
// 32-bit DIBs alone.
struct ImageShape {
    int side;
    int bpp;
    bool png = false;
    bool zeroAlpha = false; // a 32-bit image made before alpha channels
};

void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Overwrites two bytes already in the buffer, low byte first, where Put16 appends. Nothing checks
// the range: at + 1 must lie below out.size(), so headers are allocated at full size before their
// fields are set.
void Set16(Bytes& out, std::size_t at, unsigned v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

bool InCorner(int x, int y) {
    return x < kTransparentCorner && y < kTransparentCorner;
}

Bytes PngImage(const ImageShape& shape) {
    auto c = ColourFor(shape.side, shape.bpp, true);
    QImage image(shape.side, shape.side, QImage::Format_ARGB32);
    image.fill(QColor(c.r, c.g, c.b));
    for (int y = 0; y < kTransparentCorner; ++y)
        for (int x = 0; x < kTransparentCorner; ++x)
            image.setPixelColor(x, y, Qt::transparent);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

// A DIB as icons store it: BITMAPINFOHEADER of double height, palette,
// colour rows bottom-up, then the AND mask (1 = transparent).
Bytes DibImage(const ImageShape& shape) {
    auto c = ColourFor(shape.side, shape.bpp, false);
    int side = shape.side;
    Bytes out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(side));
    Put32(out, static_cast<std::uint32_t>(2 * side));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(shape.bpp));
    // Compression, image size, two resolutions and two colour counts. Zero compression means plain
    // rows, and zero colours used means a full palette, which is why the loop below writes 1 <<
    // bpp entries: 2, 16 or 256.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    if (shape.bpp <= 8) {
        for (int i = 0; i < (1 << shape.bpp); ++i) {
            // Entry 0 is the image's colour; the rest stay unused.
            out.push_back(i == 0 ? c.b : 0);
            out.push_back(i == 0 ? c.g : 0);
            out.push_back(i == 0 ? c.r : 0);
            out.push_back(0);
        }
    }
    // Rows are padded to whole 32-bit units. A 24-pixel row at 4 bits takes 96 bits, three units,
    // so 12 bytes; at 8 bits it takes 192 bits, so 24 bytes.
    std::size_t colourStride = ((static_cast<std::size_t>(side) * shape.bpp + 31) / 32) * 4;
    for (int row = side - 1; row >= 0; --row) {
        // For palette depths the zeroed row is already complete, since index 0 is the entry
        // holding the colour. Corner pixels get that colour too, and the AND mask alone makes them
        // transparent.
        Bytes line(colourStride, 0);
        for (int x = 0; x < side; ++x) {
            if (shape.bpp == 24 || shape.bpp == 32) {
                std::size_t at = static_cast<std::size_t>(x) * (shape.bpp / 8);
                line[at] = c.b;
                line[at + 1] = c.g;
                line[at + 2] = c.r;
                // The conditional covers the whole || expression: alpha is 0 in the corner or
                // throughout a zeroAlpha image, else 255. With zeroAlpha the AND mask is what
                // still tells the corner from the rest.
                if (shape.bpp == 32)
                    line[at + 3] = InCorner(x, row) || shape.zeroAlpha ? 0 : 255;
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    std::size_t maskStride = ((static_cast<std::size_t>(side) + 31) / 32) * 4;
    for (int row = side - 1; row >= 0; --row) {
        Bytes line(maskStride, 0);
        // The leftmost pixel is the highest bit, so x = 0 to 3 set 0x80, 0x40, 0x20 and 0x10, and
        // a corner row starts with 0xF0.
        for (int x = 0; x < side; ++x)
            if (InCorner(x, row))
                line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

Bytes ImageBytes(const ImageShape& shape) {
    return shape.png ? PngImage(shape) : DibImage(shape);
}

// The 16-byte ICONDIRENTRY fields shared with the 14-byte group entries.
void PutDirectoryFields(Bytes& out, const ImageShape& shape, std::size_t size) {
    // These twelve bytes end before the field that differs: IcoFile appends a 4-byte file offset,
    // NeFile a 2-byte icon id. A side has one byte, so 256 is stored as 0.
    out.push_back(static_cast<std::uint8_t>(shape.side >= 256 ? 0 : shape.side));
    out.push_back(static_cast<std::uint8_t>(shape.side >= 256 ? 0 : shape.side));
    out.push_back(static_cast<std::uint8_t>(shape.bpp < 8 ? 1 << shape.bpp : 0));
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(shape.bpp));
    Put32(out, static_cast<std::uint32_t>(size));
}

Bytes IcoFile(const std::vector<ImageShape>& shapes) {
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(shapes.size()));
    std::vector<Bytes> images;
    for (const ImageShape& shape : shapes)
        images.push_back(ImageBytes(shape));
    // The first image starts after the 6-byte header and the 16-byte entries: six images give 6 +
    // 96 = 102. Later offsets add the sizes before them, so the images must be appended in
    // directory order with no gaps.
    std::size_t offset = 6 + 16 * shapes.size();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        PutDirectoryFields(out, shapes[i], images[i].size());
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += images[i].size();
    }
    for (const Bytes& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A Windows 3.x icon library: MZ header and stub, NE header, an empty
// segment table, the resource table (RT_GROUP_ICON then RT_ICON), resident
// and non-resident name tables, empty module, import and entry tables, then
// the resource data at 16-byte alignment.
Bytes NeFile(const std::vector<std::vector<ImageShape>>& groups) {
    constexpr unsigned kShift = 4;
    constexpr std::size_t kNeAt = 0x80;
    Bytes out(kNeAt, 0);
    out[0] = 'M';
    out[1] = 'Z';
    Set16(out, 0x02, kNeAt % 512);
    Set16(out, 0x04, 1);
    Set16(out, 0x08, 4);    // header paragraphs
    Set16(out, 0x18, 0x40); // relocation table offset: a new-format file
    out[0x3C] = kNeAt;      // e_lfanew
    const std::uint8_t stub[] = {0xB8, 0x01, 0x4C, 0xCD, 0x21}; // mov ax,4C01h; int 21h
    std::copy(std::begin(stub), std::end(stub), out.begin() + 0x40);

    std::vector<std::vector<Bytes>> images;
    std::size_t imageCount = 0;
    for (const auto& group : groups) {
        images.emplace_back();
        for (const ImageShape& shape : group) {
            images.back().push_back(ImageBytes(shape));
            ++imageCount;
        }
    }
    // Shift count, two 8-byte type blocks, 12 bytes per resource, the end-of-types word and the
    // empty name list. Three groups with ten images give 2 + 16 + 156 + 2 + 1 = 177. What is
    // appended to table below must add up to this, or the offsets after it point to the wrong
    // place.
    std::size_t resourceTableSize = 2 + 2 * 8 + (groups.size() + imageCount) * 12 + 2 + 1;
    Bytes residentNames = {5, 'I', 'C', 'O', 'N', 'S', 0, 0, 0};
    Bytes description = {5, 'i', 'c', 'o', 'n', 's', 0, 0, 0};
    std::size_t header = 0x40;
    // Offsets from here to entryAt count from the NE header, while nonResidentAt and dataAt count
    // from the start of the file and so include kNeAt. The empty module table takes no bytes and
    // shares its offset with the import table.
    std::size_t resourceAt = header;
    std::size_t residentAt = resourceAt + resourceTableSize;
    std::size_t moduleRefAt = residentAt + residentNames.size();
    std::size_t importAt = moduleRefAt;
    std::size_t entryAt = importAt + 1;
    std::size_t entrySize = 2;
    std::size_t nonResidentAt = kNeAt + entryAt + entrySize;
    std::size_t dataAt = nonResidentAt + description.size();

    Bytes ne(header, 0);
    ne[0] = 'N';
    ne[1] = 'E';
    ne[2] = 5;
    ne[3] = 10;
    Set16(ne, 0x04, static_cast<unsigned>(entryAt));
    Set16(ne, 0x06, static_cast<unsigned>(entrySize));
    Set16(ne, 0x0C, 0x8000); // a library
    Set16(ne, 0x20, static_cast<unsigned>(description.size()));
    Set16(ne, 0x22, static_cast<unsigned>(header)); // segment table (empty)
    Set16(ne, 0x24, static_cast<unsigned>(resourceAt));
    Set16(ne, 0x26, static_cast<unsigned>(residentAt));
    Set16(ne, 0x28, static_cast<unsigned>(moduleRefAt));
    Set16(ne, 0x2A, static_cast<unsigned>(importAt));
    ne[0x2C] = static_cast<std::uint8_t>(nonResidentAt);
    ne[0x2D] = static_cast<std::uint8_t>(nonResidentAt >> 8);
    Set16(ne, 0x32, kShift);
    ne[0x36] = 2;            // Windows
    Set16(ne, 0x3E, 0x030A); // Windows 3.10

    // Lay out the data: groups first, then every image, each aligned.
    std::size_t cursor = (dataAt + 15) & ~std::size_t{15};
    std::vector<std::pair<std::size_t, Bytes>> blobs;
    // Reserves the next aligned position for a blob and returns its file offset; the bytes are
    // written at the end. With the cursor at 400, a 20-byte group directory moves it to 432.
    auto place = [&](Bytes blob) {
        std::size_t at = cursor;
        cursor = (cursor + blob.size() + 15) & ~std::size_t{15};
        blobs.emplace_back(at, std::move(blob));
        return at;
    };
    Bytes table;
    Put16(table, kShift);
    // Adds one 12-byte resource entry. Position and length are in units of 1 << kShift bytes, so
    // offset 400 becomes 25 and 20 bytes round up to 2 units. The high bit marks the id as a
    // number rather than a name offset.
    auto nameInfo = [&](std::size_t at, std::size_t size, unsigned id) {
        Put16(table, static_cast<unsigned>(at >> kShift));
        Put16(table, static_cast<unsigned>((size + 15) >> kShift));
        Put16(table, 0x1C30); // moveable, pure, discardable
        Put16(table, 0x8000 | id);
        Put16(table, 0);
        Put16(table, 0);
    };
    Put16(table, 0x800E);
    Put16(table, static_cast<unsigned>(groups.size()));
    Put32(table, 0);
    // Icon ids run on across the groups. The second pass below numbers the images again in the
    // same order, and both must agree for a group to find its images.
    unsigned nextIcon = 1;
    std::vector<Bytes> groupData;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Bytes data;
        Put16(data, 0);
        Put16(data, 1);
        Put16(data, static_cast<unsigned>(groups[g].size()));
        for (std::size_t i = 0; i < groups[g].size(); ++i) {
            PutDirectoryFields(data, groups[g][i], images[g][i].size());
            Put16(data, nextIcon++);
        }
        std::size_t size = data.size();
        nameInfo(place(std::move(data)), size, static_cast<unsigned>(g + 1));
    }
    Put16(table, 0x8003);
    Put16(table, static_cast<unsigned>(imageCount));
    Put32(table, 0);
    unsigned id = 1;
    // Runs after the groups because it moves the image bytes away, and the group directories need
    // their sizes.
    for (auto& group : images)
        for (Bytes& image : group) {
            std::size_t size = image.size();
            nameInfo(place(std::move(image)), size, id++);
        }
    Put16(table, 0);    // end of types
    table.push_back(0); // no resource names
    ne.insert(ne.end(), table.begin(), table.end());
    ne.insert(ne.end(), residentNames.begin(), residentNames.end());
    ne.push_back(0); // no imported names
    Put16(ne, 0);    // an empty entry table
    out.insert(out.end(), ne.begin(), ne.end());
    out.insert(out.end(), description.begin(), description.end());
    for (auto& [at, blob] : blobs) {
        // Pads with zeros up to the blob's position. Since place hands out rising offsets, the
        // resize extends the file and cuts nothing off.
        out.resize(at, 0);
        out.insert(out.end(), blob.begin(), blob.end());
    }
    // The last blob is padded too, because its length in the table was rounded up to whole units.
    out.resize(cursor, 0);
    return out;
}

bool Write(const std::string& path, const Bytes& bytes) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool WriteImage(const std::string& path, int width, int height, const char* format) {
    auto c = ColourFor(width, 32, true);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(c.r, c.g, c.b));
    return image.save(QString::fromStdString(path), format);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_fixtures OUT_DIR\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    // The parser tests repeat these lists in the same order and refer to images by index, so
    // adding or moving an entry means changing kDepths and its neighbours in
    // icon_parsers_test.cpp.
    const std::vector<ImageShape> depths = {{16, 32}, {32, 1},  {32, 4},
                                            {32, 8},  {32, 24}, {48, 32}};
    const std::vector<ImageShape> larger = {{16, 8}, {48, 4}, {48, 8}, {64, 32}, {256, 32, true}};
    const std::vector<ImageShape> smaller = {{16, 4}, {24, 8}, {24, 4}};
    const std::vector<ImageShape> png = {{32, 8}, {32, 32, true}};
    const std::vector<ImageShape> mono = {{32, 1}};
    const std::vector<ImageShape> zeroAlpha = {{32, 32, false, true}};
    // The && chain stops at the first failure, so the files after it are not written.
    bool ok = Write(dir + "depths.ico", IcoFile(depths)) &&
              Write(dir + "larger.ico", IcoFile(larger)) &&
              Write(dir + "smaller.ico", IcoFile(smaller)) &&
              Write(dir + "png.ico", IcoFile(png)) && Write(dir + "mono.ico", IcoFile(mono)) &&
              Write(dir + "zero_alpha.ico", IcoFile(zeroAlpha)) &&
              Write(dir + "icons16.icl", NeFile({mono, depths, smaller})) &&
              WriteImage(dir + "wide.png", 64, 32, "PNG") &&
              WriteImage(dir + "image.xpm", 32, 32, "XPM") &&
              WriteImage(dir + "image.bmp", 16, 16, "BMP");
    QFile svg(QString::fromStdString(dir + "image.svg"));
    ok = ok && svg.open(QIODevice::WriteOnly) &&
         svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\">"
                   "<rect width=\"10\" height=\"20\" fill=\"#30d860\"/></svg>\n") > 0;
    if (!ok) {
        std::fprintf(stderr, "generate_fixtures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
