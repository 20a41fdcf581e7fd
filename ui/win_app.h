#pragma once
// CWinApp: the application object. It is trivial to construct (no Qt
// object, nothing loaded), so it can be a static; the toolkit comes first
// (ui::Toolkit in main), then Run calls InitInstance and the message loop.

#include "platform/services.h"
#include "ui/frame_wnd.h"

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Makes the main window; false ends the program at once.
    virtual bool InitInstance(platform::Services& services) = 0;

    // Runs after the message loop, while the toolkit still stands: frees
    // what InitInstance made beside the main window.
    virtual void ExitInstance() {}

    // InitInstance, then the message loop until the main window is
    // destroyed, ExitInstance, then HELP_QUIT to the help service; the
    // program's exit code.
    int Run(platform::Services& services);

    // Set before Run: another copy of the program is already running.
    bool m_bPrevInstance = false;
    // The show command the program was started with.
    int m_nCmdShow = SW_SHOWNORMAL;
    // Destroying it ends the message loop.
    CFrameWnd* m_pMainWnd = nullptr;
};

// The one application object; null when the program made none (tests).
CWinApp* AfxGetApp();
