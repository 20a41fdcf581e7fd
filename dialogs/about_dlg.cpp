/*
 * Fills the About box when it opens and lets go of its icon when it closes. OnInitDialog puts the
 * extracted icon in m_icon, which has to own the handle for as long as the icon control shows it.
 */
#include "dialogs/about_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "platform/program_file.h"
#include "res/strings.h"

CAboutDlg::CAboutDlg(platform::HWND owner, platform::Icons& icons, const platform::Screen& screen,
                     const CDockPrefs& prefs)
    : CModalDialog(res::DialogId::kAbout, owner), m_pPrefs(&prefs), m_icons(icons),
      m_screen(screen) {}

bool CAboutDlg::OnInitDialog() {
    platform::HICON icon = m_icons.ExtractIcon(platform::kProgramFile, 0);
    // "No icon file" is no icon to show either.
    if (icon == platform::kNotAnIconFile)
        icon = platform::kNoIcon;
    m_icon = platform::IconHandle(m_icons, icon);
    GetDlgItem(res::kAboutIcon)->SetIcon(m_icons, m_icon.Get());
    SetDlgItemText(res::kAboutVersion,
                   "Version " + m_pPrefs->m_strVersion + " - " + m_pPrefs->m_strDate);
    dialogs::CenterDialog(*this, m_screen);
    return true;
}

void CAboutDlg::OnDestroy() {
    // The control drops the handle first, so it never shows an icon already released.
    GetDlgItem(res::kAboutIcon)->SetIcon(m_icons, platform::kNoIcon);
    m_icon.Reset();
}
