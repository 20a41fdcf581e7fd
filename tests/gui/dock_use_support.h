#pragma once
// What the tests of the dock in use share: a shown dock over a quaylet.ini
// of the test's own, real mouse input through the window system (press,
// release, double click as the platform sends them), and the popup menu or
// modal dialog the dock opens, driven once it is up. Starts, sounds and
// help are recorded; message boxes are Qt's own, answered from a timer.

#include "dialog_test_support.h"
#include "dock_test_support.h"
#include "platform/message_box/message_box_qt.h"
#include "platform/profile/forwarding_profile.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace docktest {

inline constexpr int kSize = 50;

// A button's centre, in client coordinates: 0 the logo button.
inline QPoint ButtonCentre(int button) {
    return {kSize / 2, button * kSize + kSize / 2};
}

// The real profile, where another program can change the file between two
// of the dock's writes: after the dock's next write of one key, a change
// the test names runs once.
class ProfileChangedBetweenWrites final : public platform::ForwardingProfile {
public:
    using ForwardingProfile::ForwardingProfile;

    void AfterWriteOf(std::string key, std::function<void()> change) {
        m_key = std::move(key);
        m_change = std::move(change);
    }

    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override {
        const bool written =
            ForwardingProfile::WritePrivateProfileString(section, key, value, file);
        if (m_change && key == m_key)
            std::exchange(m_change, {})();
        return written;
    }

private:
    std::string m_key;
    std::function<void()> m_change;
};

class DockUse : public ::testing::Test {
protected:
    ~DockUse() override { CloseDock(); }

    // A shown dock over [Preferences] PREFS and the item lines LINES (none:
    // a file without items).
    CDockWnd& MakeDock(const std::string& prefs, const std::vector<std::string>& lines) {
        // The old dock writes its preferences as it goes.
        CloseDock();
        std::string ini = "[Preferences]\n" + prefs;
        if (!lines.empty())
            ini += "[Main Dock]\nNumber Of Items=" + std::to_string(lines.size()) + "\n";
        for (std::size_t i = 0; i < lines.size(); ++i)
            ini += "Item #" + std::to_string(i + 1) + "=" + lines[i] + "\n";
        dir.Write("quaylet.ini", ini);
        m_dock = new CDockWnd(services);
        m_dock->ShowWindow(SW_SHOWNORMAL);
        m_dock->UpdateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
        recorder.calls.clear();
        return *m_dock;
    }

    void CloseDock() {
        if (m_dock)
            DestroyDock(std::exchange(m_dock, nullptr));
    }

    QWindow* Window() { return WidgetOf(*m_dock)->windowHandle(); }

    // From now on every write to quaylet.ini fails: a directory takes the
    // place of its lock file, and the file itself, unchanged, gives the
    // dock nothing to read again. The reason the engine gives.
    std::string FailWrites() {
        const std::string lock = dir / ".quaylet.ini.lock";
        std::remove(lock.c_str());
        EXPECT_EQ(::mkdir(lock.c_str(), 0700), 0);
        EXPECT_FALSE(parts.profile.WritePrivateProfileString("Probe", "Key", "1", "quaylet.ini"));
        return parts.profile.LastError();
    }

    void Press(Qt::MouseButton button, QPoint at) {
        QTest::mousePress(Window(), button, Qt::NoModifier, at);
    }
    void Release(Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(Window(), button, Qt::NoModifier, at);
    }
    void Click(Qt::MouseButton button, QPoint at) {
        QTest::mouseClick(Window(), button, Qt::NoModifier, at);
    }
    // Press, release, double click, release, as the window system sends a
    // double click.
    void DoubleClick(QPoint at) {
        QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, at);
    }

    TempDir dir;
    TestServices parts{dir};
    ProfileChangedBetweenWrites profile{parts.profile};
    test_support::Recorder recorder;
    platform::QtMessageBoxes boxes{parts.screen};
    platform::Services services{profile,      parts.icons,      recorder, recorder,
                                boxes,        parts.session,    recorder, parts.fileChooser,
                                parts.screen, parts.fileWatcher};

private:
    CDockWnd* m_dock = nullptr;
};

// Calls CHOOSE with the popup menu once it is up (a popup other than
// AFTER).
inline void WhenPopup(std::function<void(QMenu*)> choose, const QMenu* after = nullptr) {
    QTimer::singleShot(10, [choose, after] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == after || !menu->isVisible()) {
            WhenPopup(choose, after);
            return;
        }
        choose(menu);
    });
}

// The entries of MENU as they read, separators left out.
inline QStringList EntryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Clicks the entry of MENU that reads PATH's first text, as choosing it
// does; when PATH goes on, that entry's popup is opened and PATH followed
// there.
inline void Choose(QMenu* menu, QStringList path) {
    const QString text = path.takeFirst();
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            if (!path.isEmpty())
                WhenPopup([path](QMenu* popup) { Choose(popup, path); }, menu);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

// Answers the next message box with OK; its text goes to TEXT.
inline void AnswerMessageBox(std::string* text) {
    dialogtest::WhenModal<QMessageBox>([text](QMessageBox* box) {
        *text = box->text().toStdString();
        box->buttons().front()->click();
    });
}

// Answers every message box with OK while it lives; the boxes seen.
class EveryMessageBox final {
public:
    struct Box {
        std::string caption, text;
        bool ownerVisible;
    };
    EveryMessageBox() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            const QWidget* owner = box->parentWidget();
            boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                             owner && owner->isVisible()});
            box->buttons().front()->click();
        });
        m_timer.start(10);
    }

    std::vector<Box> boxes;

private:
    QTimer m_timer;
};

// Closes the next modal dialog of template ID with Cancel, after calling
// SEEN with it.
inline void CancelDialog(int id, std::function<void(QDialog*)> seen = {}) {
    dialogtest::WhenModal<QDialog>([id, seen](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(id));
        if (seen)
            seen(dialog);
        dialog->reject();
    });
}

} // namespace docktest
