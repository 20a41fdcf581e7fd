// The commands other programs give the running dock: each does what the
// mouse or the window manager would, posted so that the caller has its
// answer before a dialog the command opens returns.

#include "dock/dock_wnd.h"

void CDockWnd::OpenRun(const std::string& commandLine) {
    PostCall([this, commandLine] { OpenRunDialog(commandLine); });
}

void CDockWnd::Activate() {
    SetForegroundWindow();
}

bool CDockWnd::StartItem(int number) {
    if (number < 1 || number > m_itemList.m_nItems)
        return false;
    // The item as the click on its button would pick it, when the click
    // would come: a press of the mouse meanwhile picks its own.
    PostCall([this, number] {
        if (number > m_itemList.m_nItems)
            return;
        m_nCurItem = static_cast<std::int16_t>(number - 1);
        LaunchItem();
    });
    return true;
}

void CDockWnd::Quit() {
    PostCall([this] { SendMessage(ui::Message(WM_CLOSE)); });
}
