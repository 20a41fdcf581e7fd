// The dock's paint and its pressed button, compared pixel by pixel with the
// picture the button bitmaps, the logo and the item icons make. The same
// program runs at device pixel ratio 1 and, with QT_SCALE_FACTOR=2, at 2.
// One item names its icon by a DOS path in a Wine prefix of the test.

#include "dock_test_support.h"
#include "platform/icons/icon_painting.h"
#include "res/bitmaps.h"
#include "wine_prefix.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace docktest {
namespace {

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kFace = 0xffc0c0c0;

QImage Bitmap(const char* look, int size) {
    return QImage(QString(":/bitmaps/%1_BUTTON_%2.bmp").arg(look).arg(size));
}

// The dock as it should look: BUTTONS raised (or item PRESSED pressed),
// built from the resources and the icon service's pictures.
QImage Expected(CDockWnd& dock, qreal ratio, int pressed = -1) {
    const int size = dock.m_prefs.m_nButtonSize;
    const int items = dock.m_itemList.m_nItems;
    QImage image(QSize(size, (items + 1) * size) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    const int offset = (size - 32) / 2;
    for (int button = 0; button <= items; ++button) {
        const bool down = pressed >= 0 && button == pressed + 1;
        painter.drawImage(QRect(0, button * size, size, size),
                          Bitmap(down ? "DEPRESSED" : "NORMAL", size));
        const int shift = down ? 1 : 0;
        if (button == 0) {
            painter.drawImage(QRect(offset, offset, 32, 32), QImage(":/icons/WINDOWS_LOGO.ico"));
        } else if (const auto& icon = dock.m_itemList.m_items[button - 1]->m_hIcon) {
            auto& icons = static_cast<platform::QtIcons&>(dock.m_services.icons);
            platform::DrawIcon(painter, offset + shift, button * size + offset + shift, icons,
                               icon.Get());
        }
    }
    return image;
}

// The first pixel where the two pictures differ, or "" when none does.
std::string Difference(const QImage& actual, const QImage& expected) {
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != e.size())
        return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       QString::number(a.pixel(x, y), 16).toStdString() + " instead of " +
                       QString::number(e.pixel(x, y), 16).toStdString();
    return "";
}

struct Case {
    int size;
    int position;
};

class DockPaint : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const std::string red = WriteIconFile(dir, "red.png", kRed, 0);
        // Item 3 names its icon as a configuration from Windows does.
        std::filesystem::create_directories(wine.DriveC("Icons"));
        WriteIconFile(dir, "wine/drive_c/Icons/Blue.png", kBlue, 4);
        const std::string blue = "C:\\ICONS\\BLUE.PNG";
        dir.Write("quaylet.ini", "[Preferences]\nButton Size=" + std::to_string(GetParam().size) +
                                     "\nDock Position=" + std::to_string(GetParam().position) +
                                     "\n[Main Dock]\nNumber Of Items=3\n"
                                     "Item #1=" +
                                     red +
                                     ",0,/bin/true,,,,0,1~\n"
                                     "Item #2=,-1,/bin/true,,,,0,1~\n"
                                     "Item #3=" +
                                     blue + ",0,/bin/true,,,,0,1~\n");
        dock = new CDockWnd(services.services);
        dock->ShowWindow(SW_SHOWNORMAL);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*dock)));
        // The offscreen platform activates each window it shows; on an X
        // server the dock starts inactive, without the focus frame.
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        dock->UpdateWindow();
        ratio = WidgetOf(*dock)->devicePixelRatioF();
        if (const char* scale = std::getenv("QT_SCALE_FACTOR")) {
            ASSERT_EQ(ratio, std::atof(scale));
        }
    }
    void TearDown() override { DestroyDock(dock); }

    // The colour of logical pixel (X, Y) of IMAGE, at its top-left device pixel.
    QRgb At(const QImage& image, int x, int y) const {
        return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    }

    TempDir dir;
    test_support::WinePrefix wine{dir / "wine"};
    TestServices services{dir};
    CDockWnd* dock = nullptr;
    QWidget elsewhere;
    qreal ratio = 1;
};

TEST_P(DockPaint, DrawsEveryButtonRaisedWithItsIconCentred) {
    const int size = GetParam().size;
    const QImage painted = WidgetOf(*dock)->grab().toImage();
    EXPECT_EQ(Difference(painted, Expected(*dock, ratio)), "");
    // The red icon fills 32 x 32 pixels from the centring offset of item 1.
    const int offset = (size - 32) / 2;
    EXPECT_EQ(At(painted, offset, size + offset), kRed);
    EXPECT_EQ(At(painted, offset + 31, size + offset + 31), kRed);
    EXPECT_EQ(At(painted, offset - 1, size + offset), kFace);
    EXPECT_EQ(At(painted, offset + 32, size + offset + 31), kFace);
    // Item 2 has no icon: a bare face where an icon would be.
    EXPECT_EQ(At(painted, size / 2, 2 * size + size / 2), kFace);
    // Item 3's icon, inside its transparent border.
    EXPECT_EQ(At(painted, offset + 16, 3 * size + offset + 16), kBlue);
    EXPECT_EQ(At(painted, offset + 1, 3 * size + offset + 16), kFace);
}

TEST_P(DockPaint, PressedButtonShowsAtOnceUntilItsNextPaint) {
    const int size = GetParam().size;
    const int offset = (size - 32) / 2;
    dock->m_nCurItem = 0;
    dock->DrawPressedButton();
    const QImage pressed = ScreenImageOf(*dock);
    EXPECT_EQ(Difference(pressed, Expected(*dock, ratio, 0)), "");
    // The icon moved one pixel right and down.
    EXPECT_EQ(At(pressed, offset, size + offset), kFace);
    EXPECT_EQ(At(pressed, offset + 1, size + offset + 1), kRed);
    EXPECT_EQ(At(pressed, offset + 32, size + offset + 32), kRed);

    // Stale indexes and the logo button draw nothing.
    for (std::int16_t index : {-1, 3, 40}) {
        dock->m_nCurItem = index;
        dock->DrawPressedButton();
        EXPECT_EQ(Difference(ScreenImageOf(*dock), pressed), "") << index;
    }

    const CRect button{0, size, size, 2 * size};
    dock->InvalidateRect(&button, true);
    dock->UpdateWindow();
    EXPECT_EQ(Difference(ScreenImageOf(*dock), Expected(*dock, ratio)), "");
}

TEST_P(DockPaint, ANewButtonSizeRepaintsWithItsOwnBitmaps) {
    const int other = GetParam().size == 80 ? 40 : 80;
    dock->m_prefs.m_nButtonSize = static_cast<std::int16_t>(other);
    dock->PositionDock();
    dock->UpdateWindow();
    EXPECT_EQ(WidgetOf(*dock)->width(), other);
    EXPECT_EQ(Difference(WidgetOf(*dock)->grab().toImage(), Expected(*dock, ratio)), "");
}

INSTANTIATE_TEST_SUITE_P(SizesAndEdges, DockPaint,
                         ::testing::Values(Case{40, 0}, Case{50, 0}, Case{80, 0}, Case{40, 1},
                                           Case{50, 1}, Case{80, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.size) +
                                    (info.param.position ? "Left" : "Right");
                         });

} // namespace
} // namespace docktest
