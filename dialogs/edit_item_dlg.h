#pragma once
// CEditItemDlg: the Edit Item dialog. It edits one item of the dock
// window's list, which it borrows, and changes it only at OK. The icon
// file, index and handle and the sound are working copies that the Icon
// and Sound choosers change; handles it makes and then replaces are
// released, and only the one finally stored passes to the item.

#include "config/dock_item.h"
#include "dialogs/item_dialog_services.h"
#include "ui/dialog_map.h"
#include "ui/modal_dialog.h"

#include <cstdint>
#include <string>

class CEditItemDlg final : public CModalDialog {
public:
    // OWNER is the dock window, which also owns the two choosers.
    CEditItemDlg(platform::HWND owner, const dialogs::ItemDialogServices& services,
                 CDockItem& item);

    CDockItem* m_pItem;
    std::string m_strIconFile;
    std::string m_strSound;
    std::int16_t m_nIconIndex;
    // The working icon: the item's own handle until a chooser replaces it,
    // then one of m_ownIcon.
    platform::HICON m_hIcon;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    const ui::DialogMap& GetDialogMap() const override;

private:
    using Map = ui::DialogMapOf<CEditItemDlg>;
    static const Map::Row kRows[];
    static const Map kMap;

    void OnBrowse();
    void OnIcon();
    void OnSound();
    void OnHelp();

    // Makes ICON the working icon; the handle it replaces is handed back so
    // that it outlives its showing in the icon control.
    platform::IconHandle ReplaceWorkingIcon(platform::IconHandle icon);

    platform::HWND m_owner;
    dialogs::ItemDialogServices m_services;
    // Holds m_hIcon when this dialog made it, nothing otherwise.
    platform::IconHandle m_ownIcon;
};
