#pragma once
// Recording stand-ins for the platform services whose effect a test cannot
// watch happen: starts, sounds, message boxes, help and ending the session.
// They note the calls made of them and answer as the test sets; what the
// real services do is their own tests' business.

#include "platform/help/help.h"
#include "platform/message_box/message_box.h"
#include "platform/session/session.h"
#include "platform/shell/shell.h"
#include "platform/sound/sound.h"

#include <string>
#include <vector>

namespace test_support {

// Whether WINDOW is there and shown, as the owner of a box or help call.
bool IsShown(platform::HWND window);

// Every call made of the shell, sound, message box and help services, in
// the order made; starts answer RESULT and message boxes BOXANSWER.
struct Recorder : platform::Shell, platform::Sound, platform::MessageBoxes, platform::Help {
    struct Call {
        std::string what;   // "start", "winexec", "sound", "box", "help"
        std::string text;   // program, command line, sound file, message, keyword
        std::string params; // parameters, a box's caption, the help file
        std::string dir;
        int number = 0; // show command, box type, help command
        platform::HWND owner = nullptr;
        bool ownerVisible = false;
    };

    unsigned ShellExecute(platform::HWND owner, std::string_view file, std::string_view params,
                          std::string_view dir, int showCmd) override;
    unsigned WinExec(std::string_view commandLine, int showCmd) override;
    void sndPlaySound(std::string_view file, unsigned flags) override;
    int MessageBox(platform::HWND owner, std::string_view text, std::string_view caption,
                   unsigned type) override;
    bool WinHelp(platform::HWND window, std::string_view file, unsigned command,
                 std::string_view keyword) override;

    // The calls of one kind, in the order made.
    std::vector<Call> Calls(std::string_view what) const;

    std::vector<Call> calls;
    unsigned result = platform::kStarted;
    int boxAnswer = platform::IDOK;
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

} // namespace test_support
