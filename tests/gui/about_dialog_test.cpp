// The About box on the offscreen platform: the version line from the
// string table, the program's own icon shown and released when the box
// closes, and a box without an icon when there is none.
#include "dialog_test_support.h"
#include "dialogs/about_dlg.h"
#include "platform/icons/icons_qt.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"
#include "recording_icons.h"
#include "temp_dir.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using dialogtest::Control;
using dialogtest::WhenModal;

// Run reads the preferences and the screen from the fixture, so a test differs only in the icon
// service it passes and in what it does to the open box.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        m_profile = std::make_unique<platform::IniProfile>(m_dir);
        m_prefs = std::make_unique<CDockPrefs>(*m_profile);
    }
    // The preferences were built on *m_profile, so they go while it still exists.
    void TearDown() override { m_prefs.reset(); }

    int Run(platform::Icons& icons, std::function<void(QDialog*)> drive) {
        // Set up before DoModal, which returns only once the box is closed: the timer fires inside
        // the box's own event loop and tries again every 10 ms until the box is the active modal
        // widget.
        WhenModal<QDialog>(std::move(drive));
        CAboutDlg dialog(nullptr, icons, m_screen, *m_prefs);
        return dialog.DoModal();
    }

    test_support::TempDir m_tmp;
    // Initialised from m_tmp, so it has to stay declared after it.
    const std::string m_dir = m_tmp.Path();
    std::unique_ptr<platform::IniProfile> m_profile;
    std::unique_ptr<CDockPrefs> m_prefs;
    platform::QtScreen m_screen;
};

// The share of pixels of IMAGE that are not the background at (0, 0).
double Drawn(const QImage& image) {
    // Each comparison adds 0 or 1. In a 32 x 32 image with 256 pixels unlike the corner this gives
    // 256 / 1024 = 0.25; a single-coloured image gives exactly 0. IMAGE must not be empty.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != image.pixel(0, 0);
    return double(drawn) / (image.width() * image.height());
}

TEST_F(AboutBox, ShowsTheVersionLineAndTheProgramIconReleasedOnClose) {
    platform::QtIcons icons;
    QString name, version;
    std::size_t liveWhileOpen = 0;
    double iconDrawn = 0;
    const int result = Run(icons, [&](QDialog* d) {
        name = Control<QLabel>(d, res::kAboutName)->text();
        version = Control<QLabel>(d, res::kAboutVersion)->text();
        liveWhileOpen = icons.LiveHandles();
        iconDrawn = Drawn(Control<QWidget>(d, res::kAboutIcon)->grab().toImage());
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(name, "Quaylet for Windows");
    EXPECT_EQ(version, "Version 4.00 - 7/15/92");
    EXPECT_EQ(liveWhileOpen, 1u);
    EXPECT_GT(iconDrawn, 0.2);
    // Run's dialog is a local, so it is destroyed by now and a release in its destructor counts
    // too.
    EXPECT_EQ(icons.LiveHandles(), 0u);
}

TEST_F(AboutBox, OpensWithoutAnIconWhenThereIsNone) {
    test_support::RecordingIcons icons;
    // Starts at 1 so that the check for 0 fails if the lambda never ran.
    double iconDrawn = 1;
    const int result = Run(icons, [&](QDialog* d) {
        iconDrawn = Drawn(Control<QWidget>(d, res::kAboutIcon)->grab().toImage());
        QTest::mouseClick(Control<QPushButton>(d, res::kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(iconDrawn, 0);
}

} // namespace
