#pragma once
// CDockApp: the program's application object. Its InitInstance makes the
// one dock window (which the frame deletes when it is destroyed) unless
// another dock runs on the same Windows directory, then puts the dock on
// the session bus, whose commands it hands on to the window while there
// is one, and does the command this start was given.

#include "platform/bus/dock_bus.h"
#include "ui/win_app.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class DockService;
}

class CDockApp final : public CWinApp, private platform::DockCommands {
public:
    CDockApp();
    ~CDockApp() override;

    bool InitInstance(platform::Services& services) override;
    void ExitInstance() override;

    // Set before Run: the Windows directory, which names the dock on the
    // bus, and the command to do once the dock runs.
    std::string m_strWindowsDir;
    std::optional<platform::DockRequest> m_request;

private:
    void OpenRun(const std::string& commandLine) override;
    void Activate() override;
    bool StartItem(int number) override;
    void Quit() override;
    void Reload() override;

    std::unique_ptr<platform::DockService> m_service;
};
