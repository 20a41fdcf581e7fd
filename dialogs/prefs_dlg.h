#pragma once
// CPrefsDlg: the Preferences dialog. It shows every setting of the dock
// window's preferences record, which it borrows, and changes the record
// only at OK, writing the whole [Preferences] section at once. Between
// opening and OK the settings live only in the controls.

#include "config/dock_prefs.h"
#include "platform/help/help.h"
#include "platform/screen/screen.h"
#include "ui/dialog_map.h"
#include "ui/modal_dialog.h"

class CPrefsDlg final : public CModalDialog {
public:
    // OWNER is the dock window.
    CPrefsDlg(platform::HWND owner, platform::Help& help, const platform::Screen& screen,
              CDockPrefs& prefs);

    CDockPrefs* m_pPrefs;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    const ui::DialogMap& GetDialogMap() const override;

private:
    using Map = ui::DialogMapOf<CPrefsDlg>;
    static const Map::Row kRows[];
    static const Map kMap;

    void OnHelp();

    platform::Help& m_help;
    const platform::Screen& m_screen;
};
