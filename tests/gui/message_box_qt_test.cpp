// The Qt message boxes as a user meets them: title, text, icon, buttons,
// which answer each button gives, and system-modal boxes above everything.

#include "platform/message_box/message_box_qt.h"
#include "platform/screen/screen_qt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs CHECK on the box once it is open, then presses BUTTON.
int Answer(unsigned type, QMessageBox::StandardButton button,
           const std::function<void(QMessageBox&)>& check) {
    bool seen = false;
    // Queued first, because MessageBox blocks until the box is answered; the timer then fires
    // inside the box's own event loop. Capturing by reference works for the same reason: the
    // locals of Answer are still alive at that point.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, not Answer, and seen stays false.
        ASSERT_NE(box, nullptr);
        seen = true;
        // The check comes before the click, since the click closes the box.
        check(*box);
        box->button(button)->click();
    });
    const platform::QtScreen screen;
    platform::QtMessageBoxes boxes(screen);
    const int result = boxes.MessageBox(nullptr, "File was not found.", "Quaylet", type);
    EXPECT_TRUE(seen);
    return result;
}

TEST(QtMessageBoxes, StartErrorIsAnExclamationWithOkAboveEverything) {
    const int result = Answer(0x1030, QMessageBox::Ok, [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Quaylet");
        EXPECT_EQ(box.text(), "File was not found.");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    });
    EXPECT_EQ(result, platform::IDOK);
}

TEST(QtMessageBoxes, ConfirmationIsInformationWithOkAndCancel) {
    // One check serves both runs, as each answer needs a box of its own. The button pressed must
    // decide the result, not the type.
    const auto check = [](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Information);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    };
    EXPECT_EQ(Answer(0x1041, QMessageBox::Ok, check), platform::IDOK);
    EXPECT_EQ(Answer(0x1041, QMessageBox::Cancel, check), platform::IDCANCEL);
}

// The counterpart of the start error: with type 0 the box must not stay on top, so that flag has
// to follow from the type and not be set on every box.
TEST(QtMessageBoxes, PlainBoxHasNoIconAndIsNotKeptAbove) {
    Answer(0x0000, QMessageBox::Ok, [](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_FALSE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    });
}

} // namespace
