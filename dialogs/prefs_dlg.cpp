#include "dialogs/prefs_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "res/help_book.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The rows of the size list, top to bottom, and the size each stands for.
struct SizeRow {
    std::string_view text;
    std::int16_t size;
};
constexpr std::array<SizeRow, 3> kSizeRows = {{
    {"40x40 pixel Buttons", 40},
    {"50x50 pixel Buttons", 50},
    {"80x80 pixel Buttons", 80},
}};

// The box is read with room for 19 characters.
constexpr std::size_t kOffsetChars = 19;
constexpr long kLargestOffset = 32767;

// FIELD takes VALUES[i] for the first checked of the buttons FIRST + i;
// with none of them checked it keeps its value.
template <std::size_t N>
void TakeRadio(const CModalDialog& dialog, int first, const std::array<std::int16_t, N>& values,
               std::int16_t& field) {
    for (std::size_t i = 0; i < N; ++i) {
        if (dialog.IsDlgButtonChecked(first + static_cast<int>(i)) == BST_CHECKED) {
            field = values[i];
            return;
        }
    }
}

std::int16_t Checked(const CModalDialog& dialog, int id) {
    return dialog.IsDlgButtonChecked(id) != BST_UNCHECKED ? 1 : 0;
}

// The absolute value of the decimal number at the start of the box's
// first 19 characters: blanks and tabs skipped, an optional sign, 0 without
// digits. A number that does not fit 16 bits gives 32767, and so does
// -32768, whose absolute value does not fit either.
std::int16_t OffsetFromText(std::string_view text) {
    text = text.substr(0, kOffsetChars);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLargestOffset)
            return kLargestOffset;
    }
    return static_cast<std::int16_t>(magnitude);
}

} // namespace

const CPrefsDlg::Map::Row CPrefsDlg::kRows[] = {
    Map::Command(res::kPrefsHelp, &CPrefsDlg::OnHelp),
};
const CPrefsDlg::Map CPrefsDlg::kMap{kRows};

CPrefsDlg::CPrefsDlg(platform::HWND owner, platform::Help& help, const platform::Screen& screen,
                     CDockPrefs& prefs)
    : CModalDialog(res::DialogId::kPrefs, owner), m_pPrefs(&prefs), m_help(help), m_screen(screen) {
}

const ui::DialogMap& CPrefsDlg::GetDialogMap() const {
    return kMap;
}

bool CPrefsDlg::OnInitDialog() {
    const CDockPrefs& prefs = *m_pPrefs;
    CheckRadioButton(res::kPrefsSingleClick, res::kPrefsDoubleClick,
                     prefs.m_bDoubleClick == 1 ? res::kPrefsDoubleClick : res::kPrefsSingleClick);
    SetDlgItemText(res::kPrefsOffset, std::to_string(prefs.m_nDockOffset));
    // The mode the dock works in, so that OK keeps it.
    CheckRadioButton(res::kPrefsDropReplaces, res::kPrefsDropParams,
                     prefs.DropsAsParameters() ? res::kPrefsDropParams : res::kPrefsDropReplaces);
    // Any other position checks neither edge, and OK then keeps it.
    if (prefs.m_nDockPosition == 0)
        CheckRadioButton(res::kPrefsLeft, res::kPrefsRight, res::kPrefsRight);
    else if (prefs.m_nDockPosition == 1)
        CheckRadioButton(res::kPrefsLeft, res::kPrefsRight, res::kPrefsLeft);
    CheckDlgButton(res::kPrefsKeepInFront, prefs.m_bKeepInFront == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(res::kPrefsConfirmExit,
                   prefs.m_bPromptOnExit == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(res::kPrefsSound, prefs.m_bSoundEnabled == 1 ? BST_CHECKED : BST_UNCHECKED);

    CDialogItem* sizes = GetDlgItem(res::kPrefsSizeList);
    int selected = -1;
    for (std::size_t row = 0; row < kSizeRows.size(); ++row) {
        sizes->AddString(kSizeRows[row].text);
        if (kSizeRows[row].size == prefs.m_nButtonSize)
            selected = static_cast<int>(row);
    }
    sizes->SetCurSel(selected);
    dialogs::CenterDialog(*this, m_screen);
    return true;
}

void CPrefsDlg::OnOK() {
    CDockPrefs& prefs = *m_pPrefs;
    TakeRadio<2>(*this, res::kPrefsSingleClick, {0, 1}, prefs.m_bDoubleClick);
    prefs.m_nDockOffset = OffsetFromText(GetDlgItemText(res::kPrefsOffset));
    TakeRadio<2>(*this, res::kPrefsDropReplaces, {0, 1}, prefs.m_nDropMode);
    // Left (351) is 1 and Right (352) is 0.
    TakeRadio<2>(*this, res::kPrefsLeft, {1, 0}, prefs.m_nDockPosition);
    prefs.m_bKeepInFront = Checked(*this, res::kPrefsKeepInFront);
    prefs.m_bPromptOnExit = Checked(*this, res::kPrefsConfirmExit);
    prefs.m_bSoundEnabled = Checked(*this, res::kPrefsSound);
    const int row = GetDlgItem(res::kPrefsSizeList)->GetCurSel();
    if (row >= 0 && row < static_cast<int>(kSizeRows.size()))
        prefs.m_nButtonSize = kSizeRows[static_cast<std::size_t>(row)].size;
    prefs.WritePrefs();
    EndDialog(res::kIdOk);
}

void CPrefsDlg::OnHelp() {
    m_help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_KEY, "Preferences");
}
