#include "launch/params_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "launch/start_program.h"

CParamsDlg::CParamsDlg(platform::HWND owner, platform::Shell& shell, platform::Sound& sound,
                       platform::MessageBoxes& boxes, const platform::Screen& screen)
    : CModalDialog(res::DialogId::kParams, owner), m_shell(shell), m_sound(sound), m_boxes(boxes),
      m_screen(screen) {}

bool CParamsDlg::OnInitDialog() {
    SetWindowText(m_pItem->m_strProgram);
    SetDlgItemText(res::kParamsEdit, m_pItem->m_strParams);
    dialogs::CenterDialog(*this, m_screen);
    return true;
}

void CParamsDlg::OnOK() {
    // The whole text: cut parameters would name another file.
    const std::string params = GetDlgItemText(res::kParamsEdit);
    if (m_bPlaySound == 1 && !m_pItem->m_strSound.empty())
        m_sound.sndPlaySound(m_pItem->m_strSound, platform::SND_ASYNC | platform::SND_NODEFAULT);
    // The prompt owns the error message, so it shows over the prompt.
    launch::StartProgram(m_shell, m_boxes, GetSafeHwnd(), m_pItem->m_strProgram, params,
                         m_pItem->m_strWorkDir, m_pItem->m_nShowCmd);
    EndDialog(res::kIdOk);
}
