#pragma once
// What the item and preference dialog tests share: the real icon fixtures,
// a temporary directory, driving a dialog of a given template once it is
// the active modal window, and reading what an icon control shows.

#include "dialog_test_support.h"
#include "platform/icons/icons_qt.h"
#include "platform/text/text.h"
#include "res/dialogs.h"
#include "temp_dir.h"
#include "ui/dialog_controls.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace itemtest {

using dialogtest::Control;

inline std::string Fixture(const std::string& name) {
    return std::string(ICON_FIXTURES) + "/" + name;
}

using test_support::TempDir;

// Calls DRIVE with the dialog of template ID as soon as it is the active
// modal window (a nested chooser is driven the same way).
inline void WhenDialog(res::DialogId id, std::function<void(QDialog*)> drive) {
    QTimer::singleShot(0, [id, drive] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() &&
            dialog->objectName() == QString::number(static_cast<int>(id)))
            drive(dialog);
        else
            WhenDialog(id, drive);
    });
}

inline void Click(QDialog* dialog, int id) {
    QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
}

inline std::string Text(QDialog* dialog, int id) {
    if (auto* edit = Control<QLineEdit>(dialog, id))
        return platform::FromQString(edit->text());
    return platform::FromQString(Control<QGroupBox>(dialog, id)->title());
}

inline bool Enabled(QDialog* dialog, int id) {
    return Control<QWidget>(dialog, id)->isEnabled();
}

// Real key presses through the window system, to the focused control.
inline void Press(QDialog* dialog, Qt::Key key) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle()));
    QTest::keyClick(dialog->windowHandle(), key);
}

// The handle icon control ID of DIALOG shows.
inline platform::HICON Shown(QDialog* dialog, int id) {
    return dialog->findChild<ui::IconView*>(QString::number(id))->Icon();
}

// True when HANDLE draws exactly as icon INDEX of FILE.
inline bool IsIcon(platform::QtIcons& icons, platform::HICON handle, const std::string& file,
                   int index) {
    const platform::IconHandle expected(icons, icons.ExtractIcon(file, index));
    return handle > platform::kNotAnIconFile && expected.Get() > platform::kNotAnIconFile &&
           icons.Image(handle) == icons.Image(expected.Get());
}

// Answers the next file chooser: PATH typed into its name box and Enter,
// or with an empty PATH Cancel. The focus is in the name box first, as a
// user's is, so the file the chooser was seeded with is no longer
// selected. FILTERS, when given, receives the chooser's type list.
inline void AnswerFileChooser(const std::string& path, QStringList* filters = nullptr) {
    dialogtest::WhenModal<QFileDialog>([path, filters](QFileDialog* files) {
        if (filters)
            *filters = files->nameFilters();
        if (path.empty()) {
            files->reject();
            return;
        }
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(QTest::qWaitForWindowActive(files->windowHandle()));
        name->setFocus();
        name->setText(platform::ToQString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// The one call a dialog's Help button made: KEYWORD of quaylet.hlp, over
// the open dialog.
inline void ExpectHelpCall(const test_support::Recorder& calls, const std::string& keyword) {
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].what, "help");
    EXPECT_EQ(calls.calls[0].text, keyword);
    EXPECT_EQ(calls.calls[0].params, "quaylet.hlp");
    EXPECT_EQ(calls.calls[0].number, static_cast<int>(platform::HELP_KEY));
    EXPECT_TRUE(calls.calls[0].ownerVisible);
}

} // namespace itemtest
