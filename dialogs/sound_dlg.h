#pragma once
// CSoundDlg: the Sound chooser. It edits the wave file of an item in one
// box, tries it with Play (whatever the sound preference says) and writes
// the caller's string only at OK. Its only state is whether Play is
// enabled, which follows the emptiness of the box.

#include "dialogs/item_dialog_services.h"
#include "ui/dialog_map.h"
#include "ui/modal_dialog.h"

#include <string>

class CSoundDlg final : public CModalDialog {
public:
    // OWNER is the dock window; the string is borrowed from the caller,
    // which outlives the chooser. An empty string is no sound.
    CSoundDlg(platform::HWND owner, const dialogs::ItemDialogServices& services,
              std::string* pstrSound);

    std::string* m_pstrSound;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    const ui::DialogMap& GetDialogMap() const override;

private:
    using Map = ui::DialogMapOf<CSoundDlg>;
    static const Map::Row kRows[];
    static const Map kMap;

    void OnFileNameChange();
    void OnHelp();
    void OnPlay();
    void OnBrowse();

    dialogs::ItemDialogServices m_services;
};
