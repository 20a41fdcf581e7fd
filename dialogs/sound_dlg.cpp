/*
 * Lets the user type, browse for and try a wave file name, and hands it back at OK. The edit box
 * holds the working name: Browse writes it, Play and OK read it, and a change of it runs
 * OnFileNameChange, which sets the state of Play.
 */
#include "dialogs/sound_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "res/help_book.h"

namespace {

constexpr dialogs::FilterPair kWaveFilters[] = {
    {"Waveform Audio (*.wav)", "*.wav"},
    {"All Files (*.*)", "*.*"},
};

} // namespace

const CSoundDlg::Map::Row CSoundDlg::kRows[] = {
    Map::Change(res::kSoundFile, &CSoundDlg::OnFileNameChange),
    Map::Command(res::kSoundHelp, &CSoundDlg::OnHelp),
    Map::Command(res::kSoundPlay, &CSoundDlg::OnPlay),
    Map::Command(res::kSoundBrowse, &CSoundDlg::OnBrowse),
};
const CSoundDlg::Map CSoundDlg::kMap{kRows};

CSoundDlg::CSoundDlg(platform::HWND owner, const dialogs::ItemDialogServices& services,
                     std::string* pstrSound)
    : CModalDialog(res::DialogId::kSound, owner), m_pstrSound(pstrSound), m_services(services) {}

const ui::DialogMap& CSoundDlg::GetDialogMap() const {
    return kMap;
}

bool CSoundDlg::OnInitDialog() {
    // Comes before the text is set; in the other order it would undo what OnFileNameChange had
    // just enabled.
    GetDlgItem(res::kSoundPlay)->EnableWindow(false);
    // A change of the box: Play follows the name from here on.
    SetDlgItemText(res::kSoundFile, *m_pstrSound);
    dialogs::CenterDialog(*this, m_services.screen);
    return true;
}

void CSoundDlg::OnFileNameChange() {
    // Blanks count: only an empty box has nothing to play.
    GetDlgItem(res::kSoundPlay)->EnableWindow(!GetDlgItemText(res::kSoundFile).empty());
}

// SND_ASYNC returns while the sound still plays, and SND_NODEFAULT keeps a missing file silent.
void CSoundDlg::OnPlay() {
    // Trying a sound here does not depend on the sound preference.
    m_services.sound.sndPlaySound(GetDlgItemText(res::kSoundFile),
                                  platform::SND_ASYNC | platform::SND_NODEFAULT);
}

void CSoundDlg::OnBrowse() {
    // The result needs no check: a chosen path changes the box, which updates Play, and a cancel
    // leaves both alone.
    dialogs::BrowseForFile(m_services.fileChooser, *this, res::kSoundFile, kWaveFilters, "wav");
}

void CSoundDlg::OnOK() {
    *m_pstrSound = GetDlgItemText(res::kSoundFile);
    EndDialog(res::kIdOk);
}

void CSoundDlg::OnHelp() {
    m_services.help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_KEY, "Sound");
}
