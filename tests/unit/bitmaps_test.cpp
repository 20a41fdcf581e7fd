// The compiled-in button bitmaps and logo icon, decoded as the dock decodes
// them, against the look they are meant to have.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// One letter per colour: Black, White, Light grey, Dark grey.
char Letter(QRgb c) {
    switch (c & 0xffffff) {
    case 0x000000:
        return 'B';
    case 0xffffff:
        return 'W';
    case 0xc0c0c0:
        return 'L';
    case 0x808080:
        return 'D';
    default:
        return '?';
    }
}

QImage LoadBitmap(const std::string& name) {
    QImage image(QString::fromStdString(":/bitmaps/" + name + ".bmp"));
    EXPECT_FALSE(image.isNull()) << name;
    return image;
}

std::string Row(const QImage& image, int y, int x0, int width) {
    std::string s;
    for (int x = x0; x < x0 + width; ++x) {
        s += Letter(image.pixel(x, y));
    }
    return s;
}

std::string Column(const QImage& image, int x, int y0, int height) {
    std::string s;
    for (int y = y0; y < y0 + height; ++y) {
        s += Letter(image.pixel(x, y));
    }
    return s;
}

// The 5 x 5 corner of IMAGE at (x0, y0), one string per row.
std::vector<std::string> Corner(const QImage& image, int x0, int y0) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + 5; ++y) {
        rows.push_back(Row(image, y, x0, 5));
    }
    return rows;
}

std::string Repeat(char c, int n) {
    return std::string(n, c);
}

class Buttons : public ::testing::TestWithParam<int> {};

TEST_P(Buttons, RaisedButton) {
    const int n = GetParam();
    const QImage image = LoadBitmap("NORMAL_BUTTON_" + std::to_string(n));
    ASSERT_EQ(image.size(), QSize(n, n));
    EXPECT_LE(image.colorCount(), 16);
    EXPECT_GT(image.colorCount(), 0) << "a 16-colour palette image";

    // Black frame, white top and left, grey bottom and right, each band two
    // pixels; the bands meet diagonally at the top-right and bottom-left.
    using Rows = std::vector<std::string>;
    EXPECT_EQ(Corner(image, 0, 0), (Rows{"BBBBB", "BWWWW", "BWWWW", "BWWLL", "BWWLL"}));
    EXPECT_EQ(Corner(image, n - 5, 0), (Rows{"BBBBB", "WWWDB", "WWDDB", "LLDDB", "LLDDB"}));
    EXPECT_EQ(Corner(image, 0, n - 5), (Rows{"BWWLL", "BWWLL", "BWDDD", "BDDDD", "BBBBB"}));
    EXPECT_EQ(Corner(image, n - 5, n - 5), (Rows{"LLDDB", "LLDDB", "DDDDB", "DDDDB", "BBBBB"}));

    const std::string across = "BWW" + Repeat('L', n - 6) + "DDB";
    for (int i = 5; i < n - 5; ++i) {
        EXPECT_EQ(Row(image, i, 0, n), across) << "row " << i;
        EXPECT_EQ(Column(image, i, 0, n), across) << "column " << i;
    }
}

TEST_P(Buttons, PressedButton) {
    const int n = GetParam();
    const QImage image = LoadBitmap("DEPRESSED_BUTTON_" + std::to_string(n));
    ASSERT_EQ(image.size(), QSize(n, n));
    EXPECT_LE(image.colorCount(), 16);

    // Black frame, a grey band along the top and left only (two pixels at
    // size 80, one otherwise), the rest light grey: no white anywhere.
    const int band = n == 80 ? 2 : 1;
    const std::string frame = Repeat('B', n);
    const std::string bandRow = "B" + Repeat('D', n - 2) + "B";
    const std::string faceRow = "B" + Repeat('D', band) + Repeat('L', n - 2 - band) + "B";
    for (int i = 0; i < n; ++i) {
        const std::string& expected = i == 0 || i == n - 1 ? frame : i <= band ? bandRow : faceRow;
        EXPECT_EQ(Row(image, i, 0, n), expected) << "row " << i;
        EXPECT_EQ(Column(image, i, 0, n), expected) << "column " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Buttons, ::testing::Values(40, 50, 80));

TEST(Logo, IsA32By32SixteenColourIconWithMask) {
    QFile file(":/icons/WINDOWS_LOGO.ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 22 + 40);
    const auto u8 = [&](int at) { return quint8(bytes[at]); };
    const auto u16 = [&](int at) { return u8(at) | u8(at + 1) << 8; };
    EXPECT_EQ(u16(2), 1) << "an icon";
    EXPECT_EQ(u16(4), 1) << "one image";
    EXPECT_EQ(u8(6), 32);
    EXPECT_EQ(u8(7), 32);
    EXPECT_EQ(u8(8), 16) << "16 colours";
    EXPECT_EQ(u16(12), 4) << "4 bits per pixel";
    // The image's own header counts the colour rows and the mask rows.
    EXPECT_EQ(u16(22 + 8), 64);
    EXPECT_EQ(u16(22 + 14), 4);
    // Header, 16 palette entries, 32 rows of 16 bytes, 32 mask rows of 4.
    EXPECT_EQ(bytes.size(), 22 + 40 + 64 + 32 * 16 + 32 * 4);
}

TEST(Logo, FourColouredFlagOnTransparentGround) {
    QImageReader reader(":/icons/WINDOWS_LOGO.ico");
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(image.size(), QSize(32, 32));

    std::set<QRgb> colours;
    int clear = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255) << x << "," << y;
            if (qAlpha(c) == 0) {
                ++clear;
            } else {
                colours.insert(c & 0xffffff);
            }
        }
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "transparent corners";
    }
    EXPECT_GT(clear, 32 * 32 / 4) << "the ground shows through around the flag";
    EXPECT_LE(colours.size(), 16u);

    // The four panes: red and green above, blue and yellow below.
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(23, 11), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(11, 21), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(23, 21), qRgb(255, 255, 0));
}

} // namespace
