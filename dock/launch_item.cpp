// Starting a dock item: the pressed look around the start, the parameter
// prompt or the sound and the program's start, and the release.

#include "dock/dock_wnd.h"
#include "dock/geometry.h"
#include "launch/params_dlg.h"
#include "launch/start_program.h"

#include <string>
#include <utility>

void CDockWnd::LaunchItem() {
    // The logo button starts nothing, and a stale index names no item.
    if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) != dock::ButtonTarget::kItem)
        return;
    const int button = m_nCurItem;
    DrawPressedButton();
    CDockItem& item = *m_itemList.m_items[m_nCurItem];
    StartItem(item, item.m_strParams, m_prefs.m_bSoundEnabled);
    // Only now: the button stays pressed through the prompt and any error.
    const CRect square = ButtonRect(button);
    InvalidateRect(&square, true);
}

void CDockWnd::StartItem(CDockItem& item, std::string_view params, std::int16_t playSound) {
    if (item.m_bPromptParams == 0) {
        if (playSound == 1 && !item.m_strSound.empty())
            m_services.sound.sndPlaySound(item.m_strSound,
                                          platform::SND_ASYNC | platform::SND_NODEFAULT);
        launch::StartProgram(m_services.shell, m_services.messageBoxes, GetSafeHwnd(),
                             item.m_strProgram, params, item.m_strWorkDir, item.m_nShowCmd);
        return;
    }
    // The prompt proposes the item's parameters, so PARAMS stand in for
    // them while it is open.
    std::string stored(params);
    std::swap(item.m_strParams, stored);
    CParamsDlg prompt(GetSafeHwnd(), m_services.shell, m_services.sound, m_services.messageBoxes,
                      m_services.screen);
    prompt.m_pItem = &item;
    prompt.m_bPlaySound = playSound;
    prompt.DoModal();
    std::swap(item.m_strParams, stored);
}
