#include "app/dock_app.h"

#include "dock/dock_wnd.h"
#include "platform/bus/dock_bus_qt.h"

#include <cstdio>

namespace {

// The dock window, or null once it is destroyed: a bus call may come in
// between its end and the end of the message loop.
CDockWnd* Dock(CWinApp& app) {
    return static_cast<CDockWnd*>(app.m_pMainWnd);
}

} // namespace

CDockApp::CDockApp() = default;

CDockApp::~CDockApp() = default;

bool CDockApp::InitInstance(platform::Services& services) {
    // A second dock would write the first one's sections back from memory.
    if (m_bPrevInstance)
        return false;
    CDockWnd* dock = new CDockWnd(services);
    m_pMainWnd = dock;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    platform::DockCommands& commands = *this;
    m_service = std::make_unique<platform::DockService>(m_strWindowsDir, commands);
    const std::optional<platform::ServiceFault>& fault = m_service->Fault();
    if (fault && fault->kind == platform::ServiceFault::Kind::kTaken)
        std::fprintf(stderr,
                     "quaylet: %s; the dock runs without it, so quaylet --run and the other "
                     "commands cannot reach it\n",
                     fault->reason.c_str());
    if (m_request) {
        // The commands a start does itself are those that need no item.
        if (m_request->method == platform::DockMethod::kOpenRun)
            dock->OpenRun(m_request->commandLine);
        else
            dock->PostCall([dock] { dock->Activate(); });
    }
    return true;
}

void CDockApp::ExitInstance() {
    m_service.reset();
}

void CDockApp::OpenRun(const std::string& commandLine) {
    if (CDockWnd* dock = Dock(*this))
        dock->OpenRun(commandLine);
}

void CDockApp::Activate() {
    if (CDockWnd* dock = Dock(*this))
        dock->Activate();
}

bool CDockApp::StartItem(int number) {
    CDockWnd* dock = Dock(*this);
    return dock && dock->StartItem(number);
}

void CDockApp::Quit() {
    if (CDockWnd* dock = Dock(*this))
        dock->Quit();
}

void CDockApp::Reload() {
    if (CDockWnd* dock = Dock(*this))
        dock->PostCall([dock] { dock->Reload(); });
}
