#pragma once
// CIconDlg: the Icon chooser. It picks a file holding icons and one icon in
// it by number, and writes the caller's icon file, index and handle only at
// OK. Its own state is the pair shown/count; the file name lives in its
// edit box. It owns the preview it shows and releases it when replaced.

#include "dialogs/item_dialog_services.h"
#include "ui/dialog_map.h"
#include "ui/modal_dialog.h"

#include <cstdint>
#include <string>

class CIconDlg final : public CModalDialog {
public:
    // OWNER is the dock window. The three values are borrowed from the
    // caller, which outlives the chooser; at OK *PH_ICON receives a handle
    // of its own, and the handle it held before is released.
    CIconDlg(platform::HWND owner, const dialogs::ItemDialogServices& services,
             std::string* pstrIconFile, std::int16_t* pnIconIndex, platform::IconHandle* phIcon);

    std::string* m_pstrIconFile;
    std::int16_t* m_pnIconIndex;
    platform::IconHandle* m_phIcon;
    // The icon shown, counted from 1 (0: none), and the file's icon count
    // as last counted.
    std::int16_t m_nCurrent = 0;
    std::int16_t m_nCount = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    const ui::DialogMap& GetDialogMap() const override;

private:
    using Map = ui::DialogMapOf<CIconDlg>;
    static const Map::Row kRows[];
    static const Map kMap;

    void OnFileNameChange();
    void ReloadIcon();
    void OnNext();
    void OnPrevious();
    void OnBrowse();
    void OnHelp();

    // Shows ICON in the preview; the preview shown before is released.
    void ShowPreview(platform::IconHandle icon);
    void SetCaption(const std::string& caption);

    dialogs::ItemDialogServices m_services;
    platform::IconHandle m_preview;
};
