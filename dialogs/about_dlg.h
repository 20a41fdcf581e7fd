#pragma once
// CAboutDlg: the About box. It shows the program's icon, its name and the
// version line made from the preferences record's version and date texts,
// which it only reads; the icon it extracts is released when it closes.

#include "config/dock_prefs.h"
#include "platform/icons/icons.h"
#include "platform/screen/screen.h"
#include "ui/modal_dialog.h"

class CAboutDlg final : public CModalDialog {
public:
    CAboutDlg(platform::HWND owner, platform::Icons& icons, const platform::Screen& screen,
              const CDockPrefs& prefs);

    const CDockPrefs* m_pPrefs;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    platform::Icons& m_icons;
    const platform::Screen& m_screen;
    platform::IconHandle m_icon;
};
