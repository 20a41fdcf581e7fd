/*
 * Turns each service call into one Call on a shared list, so a test can check the order across
 * services as well as the arguments. Nothing is carried out; the answer is a field the test may
 * set beforehand, or plain true for help.
 */
#include "recording_services.h"

#include "platform/window/widget_handle.h"

#include <QWidget>

namespace test_support {

bool IsShown(platform::HWND window) {
    const QWidget* widget = platform::ToWidget(window);
    // A null widget counts as not shown.
    return widget && widget->isVisible();
}

unsigned Recorder::ShellExecute(platform::HWND owner, std::string_view file,
                                std::string_view params, std::string_view dir, int showCmd) {
    // Visibility is noted during the call, since the owner may be hidden or gone when the test
    // reads the list.
    calls.push_back({"start", std::string(file), std::string(params), std::string(dir), showCmd,
                     owner, IsShown(owner)});
    return result;
}

unsigned Recorder::WinExec(std::string_view commandLine, int showCmd) {
    calls.push_back({"winexec", std::string(commandLine), {}, {}, showCmd, nullptr, false});
    return result;
}

void Recorder::sndPlaySound(std::string_view file, unsigned flags) {
    // The owner fields keep their defaults, null and false.
    calls.push_back({"sound", std::string(file), {}, {}, static_cast<int>(flags)});
}

int Recorder::MessageBox(platform::HWND owner, std::string_view text, std::string_view caption,
                         unsigned type) {
    calls.push_back({"box",
                     std::string(text),
                     std::string(caption),
                     {},
                     static_cast<int>(type),
                     owner,
                     IsShown(owner)});
    return boxAnswer;
}

bool Recorder::WinHelp(platform::HWND window, std::string_view file, unsigned command,
                       std::string_view keyword) {
    // The keyword goes in text and the help file in params, the reverse of the argument order.
    calls.push_back({"help",
                     std::string(keyword),
                     std::string(file),
                     {},
                     static_cast<int>(command),
                     window,
                     IsShown(window)});
    return true;
}

std::vector<Recorder::Call> Recorder::Calls(std::string_view what) const {
    // Copies, so later calls that grow the list leave them valid.
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.what == what)
            found.push_back(call);
    return found;
}

} // namespace test_support
