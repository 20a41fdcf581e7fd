// Writes the dock's button bitmaps and its logo icon into a directory:
// NORMAL_BUTTON_{40,50,80}.bmp and DEPRESSED_BUTTON_{40,50,80}.bmp as
// 16-colour bitmaps, and WINDOWS_LOGO.ico as a 32 x 32, 16-colour icon with
// a transparency mask. Run at build time; the output is compiled in.

#include "res/bitmaps.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The 16 colours of every picture, in the usual order of 16-colour bitmaps.
struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kPalette[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
enum Colour : std::uint8_t {
    kBlack = 0,
    kLightGrey = 7,
    kDarkGrey = 8,
    kRed = 9,
    kGreen = 10,
    kYellow = 11,
    kBlue = 12,
    kWhite = 15,
};

// A picture of palette indexes, rows from the top; TRANSPARENT marks the
// pixels an icon's mask lets the background through.
struct Picture {
    int size;
    std::vector<std::uint8_t> pixels;
    std::vector<bool> transparent;

    explicit Picture(int side, Colour fill, bool clear = false)
        : size(side), pixels(side * side, fill), transparent(side * side, clear) {}
    void Set(int x, int y, Colour c) {
        pixels[y * size + x] = c;
        transparent[y * size + x] = false;
    }
    std::uint8_t At(int x, int y) const { return pixels[y * size + x]; }
};

// A light grey square in a one-pixel black frame: what both looks of a
// button start from.
Picture FramedFace(int size) {
    Picture p(size, kLightGrey);
    for (int i = 0; i < size; ++i) {
        p.Set(i, 0, kBlack);
        p.Set(i, size - 1, kBlack);
        p.Set(0, i, kBlack);
        p.Set(size - 1, i, kBlack);
    }
    return p;
}

// The raised button: a black frame, a two-pixel white band along the top
// and left, a two-pixel dark grey band along the bottom and right, and a
// light grey face. Where the bands meet at the top-right and bottom-left
// corners the grey band steps in one pixel per row, so the seam runs
// diagonally and the pixels on it are grey.
Picture NormalButton(int size) {
    Picture p = FramedFace(size);
    const int last = size - 2; // last pixel inside the frame
    for (int y = 1; y <= last; ++y) {
        for (int x = 1; x <= last; ++x) {
            const int top = y - 1, left = x - 1, bottom = last - y, right = last - x;
            if ((right < 2 && right <= top) || (bottom < 2 && bottom <= left)) {
                p.Set(x, y, kDarkGrey);
            } else if (top < 2 || left < 2) {
                p.Set(x, y, kWhite);
            }
        }
    }
    return p;
}

// The pressed button: a black frame, a dark grey band of BAND pixels along
// the top and left only, and the light grey face.
Picture DepressedButton(int size, int band) {
    Picture p = FramedFace(size);
    for (int i = 1; i <= band; ++i) {
        for (int j = 1; j < size - 1; ++j) {
            p.Set(j, i, kDarkGrey);
            p.Set(i, j, kDarkGrey);
        }
    }
    return p;
}

// The logo: a four-coloured flag waving from a grey pole, outlined in
// black, on a transparent ground.
Picture Logo() {
    Picture p(32, kBlack, true);
    for (int x = 2; x <= 5; ++x) {
        p.Set(x, 1, kBlack);
        p.Set(x, 2, kBlack);
    }
    for (int y = 3; y <= 30; ++y) {
        p.Set(3, y, kDarkGrey);
        p.Set(4, y, kDarkGrey);
    }
    // How far each column of the cloth, from the pole outwards, is lifted
    // (negative) or dropped by the wave.
    constexpr int kWave[25] = {0, 0, -1, -1, -1, -2, -2, -2, -1, -1, 0,  0, 1,
                               1, 1, 2,  2,  2,  1,  1,  0,  0,  -1, -1, -1};
    for (int column = 0; column < 25; ++column) {
        const int x = 5 + column;
        const int top = 6 + kWave[column];
        for (int row = 0; row <= 18; ++row) {
            const bool edge = column == 0 || column == 24 || row == 0 || row == 18;
            const bool seam = column == 12 || row == 9;
            Colour c = kBlack;
            if (!edge && !seam) {
                const bool right = column > 12, lower = row > 9;
                c = lower ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
            }
            p.Set(x, top + row, c);
        }
    }
    return p;
}

class Writer {
public:
    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void U16(std::uint16_t v) {
        U8(v & 0xff);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

int RowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The header, palette and 4-bit rows (bottom row first) shared by bitmap
// files and icons; an icon's header counts its mask rows in the height.
void WriteDib(Writer& w, const Picture& p, int headerHeight, std::uint32_t maskBytes) {
    const std::uint32_t xorBytes = RowBytes(p.size, 4) * p.size;
    w.U32(40);
    w.U32(p.size);
    w.U32(headerHeight);
    w.U16(1);
    w.U16(4);
    w.U32(0); // no compression
    w.U32(xorBytes + maskBytes);
    w.U32(0);
    w.U32(0);
    w.U32(16);
    w.U32(0);
    for (const Rgb& c : kPalette) {
        w.U8(c.b);
        w.U8(c.g);
        w.U8(c.r);
        w.U8(0);
    }
    for (int y = p.size - 1; y >= 0; --y) {
        for (int x = 0; x < RowBytes(p.size, 4) * 2; x += 2) {
            const auto nibble = [&](int px) { return px < p.size ? p.At(px, y) : 0; };
            w.U8(std::uint8_t(nibble(x) << 4 | nibble(x + 1)));
        }
    }
}

std::vector<std::uint8_t> BitmapFile(const Picture& p) {
    constexpr std::uint32_t kPixelsAt = 14 + 40 + 16 * 4;
    Writer dib;
    WriteDib(dib, p, p.size, 0);
    Writer w;
    w.U8('B');
    w.U8('M');
    w.U32(14 + dib.Bytes().size());
    w.U32(0);
    w.U32(kPixelsAt);
    std::vector<std::uint8_t> bytes = w.Bytes();
    bytes.insert(bytes.end(), dib.Bytes().begin(), dib.Bytes().end());
    return bytes;
}

std::vector<std::uint8_t> IconFile(const Picture& p) {
    const std::uint32_t maskBytes = RowBytes(p.size, 1) * p.size;
    Writer dib;
    WriteDib(dib, p, p.size * 2, maskBytes);
    for (int y = p.size - 1; y >= 0; --y) {
        for (int x = 0; x < RowBytes(p.size, 1) * 8; x += 8) {
            std::uint8_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                const int px = x + b;
                if (px >= p.size || p.transparent[y * p.size + px]) {
                    bits |= 0x80 >> b;
                }
            }
            dib.U8(bits);
        }
    }
    Writer w;
    w.U16(0);
    w.U16(1); // an icon
    w.U16(1); // one image
    w.U8(p.size);
    w.U8(p.size);
    w.U8(16);
    w.U8(0);
    w.U16(1);
    w.U16(4);
    w.U32(dib.Bytes().size());
    w.U32(6 + 16);
    std::vector<std::uint8_t> bytes = w.Bytes();
    bytes.insert(bytes.end(), dib.Bytes().begin(), dib.Bytes().end());
    return bytes;
}

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_bitmaps: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    for (const res::ButtonBitmaps& b : res::kButtonBitmaps) {
        ok = Save(dir + std::string(b.raised) + ".bmp", BitmapFile(NormalButton(b.size))) && ok;
        ok = Save(dir + std::string(b.pressed) + ".bmp",
                  BitmapFile(DepressedButton(b.size, b.size == 80 ? 2 : 1))) &&
             ok;
    }
    ok = Save(dir + std::string(res::kLogoIcon) + ".ico", IconFile(Logo())) && ok;
    return ok ? 0 : 1;
}
