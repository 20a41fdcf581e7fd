#include "dialogs/icon_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "res/help_book.h"

#include <utility>

namespace {

constexpr dialogs::FilterPair kIconFilters[] = {
    {"Icon Files", "*.ico;*.exe;*.dll"},
    {"Icons", "*.ico"},
    {"Programs", "*.exe"},
    {"Libraries", "*.dll"},
    {"All Files (*.*)", "*.*"},
};

} // namespace

const CIconDlg::Map::Row CIconDlg::kRows[] = {
    Map::Change(res::kIconFile, &CIconDlg::OnFileNameChange),
    Map::KillFocus(res::kIconFile, &CIconDlg::ReloadIcon),
    Map::Command(res::kIconNext, &CIconDlg::OnNext),
    Map::Command(res::kIconPrevious, &CIconDlg::OnPrevious),
    Map::Command(res::kIconBrowse, &CIconDlg::OnBrowse),
    Map::Command(res::kIconHelp, &CIconDlg::OnHelp),
};
const CIconDlg::Map CIconDlg::kMap{kRows};

CIconDlg::CIconDlg(platform::HWND owner, const dialogs::ItemDialogServices& services,
                   std::string* pstrIconFile, std::int16_t* pnIconIndex,
                   platform::IconHandle* phIcon)
    : CModalDialog(res::DialogId::kIcon, owner), m_pstrIconFile(pstrIconFile),
      m_pnIconIndex(pnIconIndex), m_phIcon(phIcon), m_services(services) {}

const ui::DialogMap& CIconDlg::GetDialogMap() const {
    return kMap;
}

bool CIconDlg::OnInitDialog() {
    // Setting the box is a change of it: the empty state comes first.
    SetDlgItemText(res::kIconFile, *m_pstrIconFile);
    m_nCurrent = static_cast<std::int16_t>(*m_pnIconIndex + 1);
    ReloadIcon();
    dialogs::CenterDialog(*this, m_services.screen);
    return true;
}

void CIconDlg::OnFileNameChange() {
    m_nCurrent = 0;
    m_nCount = 0;
    GetDlgItem(res::kIconNext)->EnableWindow(false);
    GetDlgItem(res::kIconPrevious)->EnableWindow(false);
    ShowPreview({});
    SetCaption("Icon 0/0");
}

void CIconDlg::ReloadIcon() {
    const std::string file = GetDlgItemText(res::kIconFile);
    const platform::HICON count = m_services.icons.ExtractIcon(file, -1);
    if (count == 0) {
        m_nCurrent = 0;
        m_nCount = 0;
        GetDlgItem(res::kIconNext)->EnableWindow(false);
        GetDlgItem(res::kIconPrevious)->EnableWindow(false);
        ShowPreview({});
    } else {
        if (m_nCurrent == 0)
            m_nCurrent = 1;
        m_nCount = static_cast<std::int16_t>(count);
        // A number beyond the file's icons shows no preview.
        ShowPreview(dialogs::ExtractRealIcon(m_services.icons, file, m_nCurrent - 1));
        GetDlgItem(res::kIconNext)->EnableWindow(m_nCurrent != m_nCount);
        GetDlgItem(res::kIconPrevious)->EnableWindow(m_nCurrent != 1);
    }
    SetCaption("Icon " + std::to_string(m_nCurrent) + " / " + std::to_string(m_nCount));
}

// Neither step is clamped: the enabling of the two buttons is the bound.
void CIconDlg::OnNext() {
    m_nCurrent = static_cast<std::int16_t>(m_nCurrent + 1);
    ReloadIcon();
}

void CIconDlg::OnPrevious() {
    m_nCurrent = static_cast<std::int16_t>(m_nCurrent - 1);
    ReloadIcon();
}

void CIconDlg::OnBrowse() {
    dialogs::BrowseForFile(m_services.fileChooser, *this, res::kIconFile, kIconFilters, {});
    // Chosen or not, the chooser starts again from the first icon.
    m_nCurrent = 1;
    ReloadIcon();
}

void CIconDlg::OnOK() {
    // Enter in the file-name box first does what leaving the box does, so
    // that OK takes the icon of the name just typed.
    if (GetFocus() == GetDlgItem(res::kIconFile))
        ReloadIcon();
    *m_pnIconIndex = static_cast<std::int16_t>(m_nCurrent - 1);
    *m_pstrIconFile = GetDlgItemText(res::kIconFile);
    // The caller gets a handle of its own, not the preview.
    *m_phIcon = dialogs::ExtractRealIcon(m_services.icons, *m_pstrIconFile, m_nCurrent - 1);
    EndDialog(res::kIdOk);
}

void CIconDlg::OnHelp() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_KEY, "Icon");
}

void CIconDlg::ShowPreview(platform::IconHandle icon) {
    GetDlgItem(res::kIconView)->SetIcon(m_services.icons, icon.Get());
    m_preview = std::move(icon);
}

void CIconDlg::SetCaption(const std::string& caption) {
    SetDlgItemText(res::kIconGroup, caption);
}
