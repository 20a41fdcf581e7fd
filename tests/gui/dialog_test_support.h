#pragma once
// What the dialog tests share: recording stand-ins for the services whose
// effect a test cannot watch (starts, sounds, message boxes, help), and a
// way to drive a modal dialog by its controls' ids once it is shown.

#include "platform/help/help.h"
#include "platform/message_box/message_box.h"
#include "platform/window/widget_handle.h"
#include "platform/shell/shell.h"
#include "platform/sound/sound.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

// Every call a dialog made of the shell, sound, message box and help
// services, in the order made.
struct Recorder : platform::Shell, platform::Sound, platform::MessageBoxes, platform::Help {
    struct Call {
        std::string what; // "start", "winexec", "sound", "box", "help"
        std::string text; // program, command line, sound file, message, keyword
        std::string params;
        std::string dir;
        int number = 0; // show command, box type, help command
        platform::HWND owner = nullptr;
        bool ownerVisible = false;
    };

    unsigned ShellExecute(platform::HWND owner, std::string_view file, std::string_view params,
                          std::string_view dir, int showCmd) override {
        calls.push_back({"start", std::string(file), std::string(params), std::string(dir), showCmd,
                         owner, Visible(owner)});
        return result;
    }
    unsigned WinExec(std::string_view commandLine, int showCmd) override {
        calls.push_back({"winexec", std::string(commandLine), {}, {}, showCmd, nullptr, false});
        return result;
    }
    void sndPlaySound(std::string_view file, unsigned flags) override {
        calls.push_back({"sound", std::string(file), {}, {}, static_cast<int>(flags)});
    }
    int MessageBox(platform::HWND owner, std::string_view text, std::string_view caption,
                   unsigned type) override {
        calls.push_back({"box",
                         std::string(text),
                         std::string(caption),
                         {},
                         static_cast<int>(type),
                         owner,
                         Visible(owner)});
        return platform::IDOK;
    }
    bool WinHelp(platform::HWND window, std::string_view file, unsigned command,
                 std::string_view keyword) override {
        calls.push_back({"help",
                         std::string(keyword),
                         std::string(file),
                         {},
                         static_cast<int>(command),
                         window,
                         Visible(window)});
        return true;
    }

    static bool Visible(platform::HWND window) {
        return window && platform::ToWidget(window)->isVisible();
    }

    std::vector<Call> calls;
    unsigned result = platform::kStarted; // what starts answer
};

// Calls DRIVE with the active modal widget as soon as it is a W.
template <class W> void WhenModal(std::function<void(W*)> drive) {
    QTimer::singleShot(10, [drive] {
        if (auto* widget = qobject_cast<W*>(QApplication::activeModalWidget()))
            drive(widget);
        else
            WhenModal<W>(drive);
    });
}

// Control ID of DIALOG as the widget it is made of.
template <class W> W* Control(QWidget* dialog, int id) {
    return dialog->findChild<W*>(QString::number(id));
}

} // namespace dialogtest
