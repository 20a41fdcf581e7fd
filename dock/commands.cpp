// The dock's menu commands: its dialogs and help, the drop mode, and the
// item commands, which write what they change to quaylet.ini at once.

#include "config/ini_names.h"
#include "dialogs/about_dlg.h"
#include "dialogs/edit_item_dlg.h"
#include "dialogs/prefs_dlg.h"
#include "dock/activation.h"
#include "dock/dock_wnd.h"
#include "dock/geometry.h"
#include "launch/run_dlg.h"
#include "res/help_book.h"
#include "res/strings.h"

namespace {

constexpr std::string_view kNoRoom = "No room on screen for more buttons.";
// Looked up with HELP_KEY, so it has to agree with a keyword of the help file.
constexpr std::string_view kItemMenuKeyword = "Item Menu";

} // namespace

void CDockWnd::OnPreferences() {
    CPrefsDlg dialog(GetSafeHwnd(), m_services.help, m_services.screen, m_prefs);
    dialog.DoModal();
    // Also after Cancel: edge, offset, size and keep-in-front apply at once.
    PositionDock();
    UpdateDropModeChecks();
    ReportFailedWrites();
}

void CDockWnd::OnRun() {
    OpenRunDialog({});
}

void CDockWnd::OpenRunDialog(const std::string& commandLine) {
    CRunDlg dialog(GetSafeHwnd(), m_services.shell, m_services.messageBoxes, m_services.fileChooser,
                   m_services.help, m_services.screen);
    // Set before DoModal, which returns only when the dialog has closed.
    dialog.m_strCommandLine = commandLine;
    dialog.DoModal();
}

void CDockWnd::SetDropMode(std::int16_t mode) {
    CatchUpWithIniFile();
    m_prefs.m_nDropMode = mode;
    UpdateDropModeChecks();
    m_prefs.WritePrefs();
    ReportFailedWrites();
}

void CDockWnd::OnDropModeReplace() {
    SetDropMode(0);
}

void CDockWnd::OnDropModeParams() {
    SetDropMode(1);
}

void CDockWnd::OnHelpContents() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_CONTENTS, {});
}

void CDockWnd::OnHelpSearch() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_PARTIALKEY, {});
}

void CDockWnd::OnHelpHowTo() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_HELPONHELP, {});
}

void CDockWnd::OnItemHelp() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_KEY, kItemMenuKeyword);
}

void CDockWnd::OnAbout() {
    CAboutDlg dialog(GetSafeHwnd(), m_services.icons, m_services.screen, m_prefs);
    dialog.DoModal();
}

void CDockWnd::OnEditItem() {
    CatchUpWithIniFile();
    if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) != dock::ButtonTarget::kItem)
        return;
    CDockItem* item = m_itemList.m_items[m_nCurItem].get();
    EnableWindow(false);
    const dialogs::ItemDialogServices services{m_services.icons, m_services.sound,
                                               m_services.fileChooser, m_services.help,
                                               m_services.screen};
    CEditItemDlg dialog(GetSafeHwnd(), services, *item);
    dialog.DoModal();
    // Another program may have saved the file while the dialog was open: the
    // list is read again and the edited item put back in its place, so that
    // the count written below keeps that program's items.
    if (!m_profile.IsAsLastWritten(config::kIniFile)) {
        CDockItem edited = std::move(*item);
        ReloadNow();
        item = dock::TargetOf(m_nCurItem, m_itemList.m_nItems) == dock::ButtonTarget::kItem
                   ? m_itemList.m_items[m_nCurItem].get()
                   : nullptr;
        if (item)
            *item = std::move(edited);
    }
    // Also after Cancel: this is what first stores the empty item of a
    // fresh dock.
    if (item) {
        const platform::ProfileCommand command(m_profile);
        m_itemList.SaveItemCount();
        item->SaveItem(m_profile, m_nCurItem);
    }
    InvalidateRect(nullptr, true);
    EnableWindow(true);
    ReportFailedWrites();
}

void CDockWnd::AddItem(int index) {
    if (!dock::HasRoomForItem(m_itemList.m_nItems, CountFittingButtons(),
                              CDockItemList::kMaxItems)) {
        m_services.messageBoxes.MessageBox(GetSafeHwnd(), kNoRoom, res::kProgramCaption,
                                           platform::MB_OK);
        return;
    }
    {
        const platform::ProfileCommand command(m_profile);
        m_itemList.InsertItem(index);
        PositionDock();
        m_itemList.SaveItemCount();
        if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) == dock::ButtonTarget::kItem)
            m_itemList.m_items[m_nCurItem]->SaveItem(m_profile, m_nCurItem);
    }
    ReportFailedWrites();
}

void CDockWnd::OnAppendItem() {
    CatchUpWithIniFile();
    AddItem(-1);
}

void CDockWnd::OnInsertItem() {
    CatchUpWithIniFile();
    // Only on an item: the logo button's place is not the list's.
    if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) == dock::ButtonTarget::kItem)
        AddItem(m_nCurItem);
}

void CDockWnd::OnDeleteItem() {
    CatchUpWithIniFile();
    // The dock always keeps one item.
    if (m_itemList.m_nItems <= 1 ||
        dock::TargetOf(m_nCurItem, m_itemList.m_nItems) != dock::ButtonTarget::kItem)
        return;
    {
        const platform::ProfileCommand command(m_profile);
        m_itemList.DeleteItem(m_nCurItem);
        PositionDock();
        m_itemList.SaveItemCount();
        if (m_nCurItem < m_itemList.m_nItems)
            m_itemList.m_items[m_nCurItem]->SaveItem(m_profile, m_nCurItem);
    }
    ReportFailedWrites();
}
