#pragma once
// CParamsDlg: the parameter prompt of an item that asks for its parameters
// at every start. It borrows the item, shows its program as the caption and
// its proposed parameters in the one edit box, and on OK plays the item's
// sound when asked and starts it with the text as it stands; Cancel starts
// nothing. The text is never stored in the item.

#include "config/dock_item.h"
#include "platform/message_box/message_box.h"
#include "platform/screen/screen.h"
#include "platform/shell/shell.h"
#include "platform/sound/sound.h"
#include "ui/modal_dialog.h"

#include <cstdint>

class CParamsDlg final : public CModalDialog {
public:
    CParamsDlg(platform::HWND owner, platform::Shell& shell, platform::Sound& sound,
               platform::MessageBoxes& boxes, const platform::Screen& screen);

    const CDockItem* m_pItem = nullptr;
    std::int16_t m_bPlaySound = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    platform::Shell& m_shell;
    platform::Sound& m_sound;
    platform::MessageBoxes& m_boxes;
    const platform::Screen& m_screen;
};
