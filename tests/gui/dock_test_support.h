#pragma once
// What the dock window's GUI tests share: a Windows directory of their own,
// the real profile and icon services over it, and recording stand-ins for
// what a test cannot watch happen (message boxes, ending the session,
// starting programs, the help window).

#include "dock/dock_wnd.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/help/help.h"
#include "platform/icons/icons_qt.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"
#include "platform/message_box/message_box.h"
#include "platform/session/session.h"
#include "platform/shell/shell.h"
#include "platform/sound/sound.h"
#include "profile_support.h"

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

namespace docktest {

// A fresh directory, removed with everything in it at the end.
class TempDir final {
public:
    const std::string& Path() const { return m_dir.Path(); }
    std::string File(const std::string& name) const { return m_dir / name; }
    void Write(const std::string& name, const std::string& content) const {
        profile_test::WriteBytes(File(name), content);
    }
    // The file's bytes, empty when it does not exist.
    std::string Read(const std::string& name) const {
        return profile_test::ReadBytes(File(name)).value_or("");
    }

private:
    profile_test::TempDir m_dir;
};

class RecordingMessageBoxes final : public platform::MessageBoxes {
public:
    struct Call {
        std::string text;
        std::string caption;
        unsigned type;
        bool ownerVisible;
    };
    int MessageBox(platform::HWND owner, std::string_view text, std::string_view caption,
                   unsigned type) override;

    std::vector<Call> calls;
    int answer = platform::IDOK;
};

class RecordingSession final : public platform::Session {
public:
    bool IsSessionProgram() const override { return sessionProgram; }
    platform::ExitResult ExitWindows() override {
        ++exits;
        return result;
    }

    bool sessionProgram = false;
    int exits = 0;
    platform::ExitResult result = platform::ExitResult::kEnding;
};

class RecordingShell final : public platform::Shell {
public:
    struct Start {
        std::string file;
        int showCmd;
    };
    unsigned ShellExecute(platform::HWND owner, std::string_view file, std::string_view params,
                          std::string_view dir, int showCmd) override;
    unsigned WinExec(std::string_view commandLine, int showCmd) override;

    std::vector<Start> starts;
};

// Help calls, recorded: the help window itself is the help service's test.
class RecordingHelp final : public platform::Help {
public:
    struct Call {
        std::string file;
        unsigned command;
        std::string keyword;
        bool ownerVisible;
    };
    bool WinHelp(platform::HWND window, std::string_view helpFile, unsigned command,
                 std::string_view keyword) override;

    std::vector<Call> calls;
};

class SilentSound final : public platform::Sound {
public:
    void sndPlaySound(std::string_view, unsigned) override {}
};

// The services a test dock works through, over the directory DIR.
struct TestServices {
    explicit TestServices(const TempDir& dir) : profile(dir.Path()) {}

    platform::IniProfile profile;
    platform::QtIcons icons;
    RecordingShell shell;
    SilentSound sound;
    RecordingMessageBoxes boxes;
    RecordingSession session;
    RecordingHelp help;
    platform::QtFileChooser fileChooser;
    platform::QtScreen screen;
    platform::Services services{profile, icons, shell,       sound, boxes,
                                session, help,  fileChooser, screen};
};

// The dock's widget, for reading its geometry and pictures.
QWidget* WidgetOf(CDockWnd& dock);

// Destroys the dock as its close does, and lets Qt delete the widget.
void DestroyDock(CDockWnd* dock);

// A 32 x 32 PNG of one opaque colour inside a transparent border of
// BORDER pixels, written as NAME in DIR; its path.
std::string WriteIconFile(const TempDir& dir, const std::string& name, QRgb colour, int border);

// Everything the offscreen window system has shown of the dock: what
// paints and client-context drawing left in its backing store.
QImage ScreenImageOf(CDockWnd& dock);

} // namespace docktest
