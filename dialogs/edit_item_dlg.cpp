#include "dialogs/edit_item_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/icon_dlg.h"
#include "dialogs/sound_dlg.h"
#include "res/help_book.h"

#include <utility>

namespace {

// The show commands the dialog stores: a normal window, or minimized
// without taking the focus.
constexpr std::int16_t kShowNormal = 1;
constexpr std::int16_t kShowMinNoActive = 7;

} // namespace

const CEditItemDlg::Map::Row CEditItemDlg::kRows[] = {
    Map::Command(res::kEditItemBrowse, &CEditItemDlg::OnBrowse),
    Map::Command(res::kEditItemIcon, &CEditItemDlg::OnIcon),
    Map::Command(res::kEditItemSound, &CEditItemDlg::OnSound),
    Map::Command(res::kEditItemHelp, &CEditItemDlg::OnHelp),
};
const CEditItemDlg::Map CEditItemDlg::kMap{kRows};

CEditItemDlg::CEditItemDlg(platform::HWND owner, const dialogs::ItemDialogServices& services,
                           CDockItem& item)
    : CModalDialog(res::DialogId::kEditItem, owner), m_pItem(&item),
      m_strIconFile(item.m_strIconFile), m_strSound(item.m_strSound),
      m_nIconIndex(item.m_nIconIndex), m_hIcon(item.m_hIcon.Get()), m_owner(owner),
      m_services(services) {}

const ui::DialogMap& CEditItemDlg::GetDialogMap() const {
    return kMap;
}

bool CEditItemDlg::OnInitDialog() {
    GetDlgItem(res::kEditItemIconView)->SetIcon(m_services.icons, m_hIcon);
    SetDlgItemText(res::kEditItemProgram, m_pItem->m_strProgram);
    SetDlgItemText(res::kEditItemWorkDir, m_pItem->m_strWorkDir);
    SetDlgItemText(res::kEditItemParams, m_pItem->m_strParams);
    // Only exactly 1 and exactly 7 show as checked.
    if (m_pItem->m_bPromptParams == 1)
        CheckDlgButton(res::kEditItemPrompt, BST_CHECKED);
    if (m_pItem->m_nShowCmd == kShowMinNoActive)
        CheckDlgButton(res::kEditItemMinimized, BST_CHECKED);
    dialogs::CenterDialog(*this, m_services.screen);
    return true;
}

void CEditItemDlg::OnOK() {
    CDockItem& item = *m_pItem;
    item.m_strProgram = GetDlgItemText(res::kEditItemProgram);
    item.m_strWorkDir = GetDlgItemText(res::kEditItemWorkDir);
    item.m_strParams = GetDlgItemText(res::kEditItemParams);
    item.m_bPromptParams = IsDlgButtonChecked(res::kEditItemPrompt) == BST_CHECKED ? 1 : 0;
    item.m_nShowCmd =
        IsDlgButtonChecked(res::kEditItemMinimized) == BST_CHECKED ? kShowMinNoActive : kShowNormal;
    item.m_strIconFile = m_strIconFile;
    item.m_strSound = m_strSound;
    item.m_nIconIndex = m_nIconIndex;
    // The item releases its old handle as it takes the working one, unless
    // the working one is still its own.
    if (m_hIcon != item.m_hIcon.Get())
        item.m_hIcon = std::move(m_ownIcon);
    EndDialog(res::kIdOk);
}

void CEditItemDlg::OnBrowse() {
    // The icon stays as it is: only the program name changes. The chooser
    // looks for the program where its start would: in the working
    // directory typed in the dialog.
    dialogs::BrowseForFile(m_services.fileChooser, *this, res::kEditItemProgram,
                           dialogs::kProgramFilters, "EXE", GetDlgItemText(res::kEditItemWorkDir));
}

void CEditItemDlg::OnIcon() {
    EnableWindow(false);
    const std::string program = GetDlgItemText(res::kEditItemProgram);
    // Released at the end, once the icon control shows the working icon.
    platform::IconHandle replacedFirst;
    platform::IconHandle replacedByChoice;
    // An item stored without an icon file starts from icon 0 of the program
    // as typed now, at every press, even after an earlier choice.
    if (m_pItem->m_strIconFile.empty()) {
        platform::IconHandle icon = dialogs::ExtractRealIcon(m_services.icons, program, 0);
        if (icon) {
            m_strIconFile = program;
            m_nIconIndex = 0;
        } else {
            m_strIconFile.clear();
            m_nIconIndex = -1;
        }
        replacedFirst = ReplaceWorkingIcon(std::move(icon));
    }
    platform::IconHandle chosen;
    CIconDlg chooser(m_owner, m_services, &m_strIconFile, &m_nIconIndex, &chosen);
    if (chooser.DoModal() == res::kIdOk)
        replacedByChoice = ReplaceWorkingIcon(std::move(chosen));
    GetDlgItem(res::kEditItemIconView)->SetIcon(m_services.icons, m_hIcon);
    EnableWindow(true);
    SetActiveWindow();
}

void CEditItemDlg::OnSound() {
    EnableWindow(false);
    CSoundDlg chooser(m_owner, m_services, &m_strSound);
    chooser.DoModal();
    EnableWindow(true);
    SetActiveWindow();
}

void CEditItemDlg::OnHelp() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_KEY, "Edit Item");
}

platform::IconHandle CEditItemDlg::ReplaceWorkingIcon(platform::IconHandle icon) {
    platform::IconHandle replaced = std::exchange(m_ownIcon, std::move(icon));
    m_hIcon = m_ownIcon.Get();
    return replaced;
}
