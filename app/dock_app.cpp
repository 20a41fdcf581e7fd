#include "app/dock_app.h"

#include "dock/dock_wnd.h"

bool CDockApp::InitInstance(platform::Services& services) {
    // A second dock would write the first one's sections back from memory.
    if (m_bPrevInstance)
        return false;
    m_pMainWnd = new CDockWnd(services);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return true;
}
