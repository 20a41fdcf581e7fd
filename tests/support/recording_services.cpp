#include "recording_services.h"

#include "platform/window/window_qt.h"

#include <QWidget>

namespace test_support {

bool IsShown(platform::HWND window) {
    const QWidget* widget = platform::ToWidget(window);
    return widget && widget->isVisible();
}

unsigned Recorder::ShellExecute(platform::HWND owner, std::string_view file,
                                std::string_view params, std::string_view dir, int showCmd) {
    calls.push_back({"start", std::string(file), std::string(params), std::string(dir), showCmd,
                     owner, IsShown(owner)});
    return result;
}

unsigned Recorder::WinExec(std::string_view commandLine, int showCmd) {
    calls.push_back({"winexec", std::string(commandLine), {}, {}, showCmd, nullptr, false});
    return result;
}

void Recorder::sndPlaySound(std::string_view file, unsigned flags) {
    calls.push_back({"sound", std::string(file), {}, {}, static_cast<int>(flags)});
}

int Recorder::MessageBox(platform::HWND owner, std::string_view text, std::string_view caption,
                         unsigned type) {
    calls.push_back({"box", std::string(text), std::string(caption), {}, static_cast<int>(type),
                     owner, IsShown(owner)});
    return platform::IDOK;
}

bool Recorder::WinHelp(platform::HWND window, std::string_view file, unsigned command,
                       std::string_view keyword) {
    calls.push_back({"help", std::string(keyword), std::string(file), {},
                     static_cast<int>(command), window, IsShown(window)});
    return true;
}

int RecordingMessageBoxes::MessageBox(platform::HWND owner, std::string_view text,
                                      std::string_view caption, unsigned type) {
    calls.push_back({std::string(text), std::string(caption), type, IsShown(owner)});
    return answer;
}

unsigned RecordingShell::ShellExecute(platform::HWND, std::string_view file, std::string_view,
                                      std::string_view, int showCmd) {
    starts.push_back({std::string(file), showCmd});
    return platform::kStarted;
}

unsigned RecordingShell::WinExec(std::string_view commandLine, int showCmd) {
    starts.push_back({std::string(commandLine), showCmd});
    return platform::kStarted;
}

bool RecordingHelp::WinHelp(platform::HWND window, std::string_view helpFile, unsigned command,
                            std::string_view keyword) {
    calls.push_back({std::string(helpFile), command, std::string(keyword), IsShown(window)});
    return true;
}

} // namespace test_support
