#include "launch/run_dlg.h"

#include "dialogs/dialog_conventions.h"
#include "launch/start_program.h"
#include "platform/shell/command_line.h"
#include "res/help_book.h"

namespace {

using Map = ui::DialogMapOf<CRunDlg>;
constexpr Map::Row kRows[] = {
    Map::Change(res::kRunCommandLine, &CRunDlg::OnCommandLineChange),
    Map::Command(res::kRunHelp, &CRunDlg::OnHelp),
    Map::Command(res::kRunBrowse, &CRunDlg::OnBrowse),
};
const Map kMap{kRows};

} // namespace

CRunDlg::CRunDlg(platform::HWND owner, platform::Shell& shell, platform::MessageBoxes& boxes,
                 platform::FileChooser& chooser, platform::Help& help,
                 const platform::Screen& screen)
    : CModalDialog(res::DialogId::kRun, owner), m_shell(shell), m_boxes(boxes), m_chooser(chooser),
      m_help(help), m_screen(screen) {}

const ui::DialogMap& CRunDlg::GetDialogMap() const {
    return kMap;
}

bool CRunDlg::OnInitDialog() {
    GetDlgItem(res::kIdOk)->EnableWindow(false);
    GetDlgItem(res::kRunCommandLine)->LimitText(platform::kMaxCommandLine);
    if (!m_strCommandLine.empty())
        SetDlgItemText(res::kRunCommandLine, m_strCommandLine);
    dialogs::CenterDialog(*this, m_screen);
    return true;
}

void CRunDlg::OnCommandLineChange() {
    // Only emptiness counts: a line of blanks can be run.
    GetDlgItem(res::kIdOk)->EnableWindow(!GetDlgItemText(res::kRunCommandLine).empty());
}

void CRunDlg::OnBrowse() {
    std::optional<std::string> chosen = dialogs::ChooseFile(m_chooser, *this, res::kRunCommandLine,
                                                            dialogs::kProgramFilters, "EXE");
    if (!chosen)
        return;
    // The line is split into words when it runs, so a path with a blank,
    // tab or quote goes in quotes to stay one word; others stand as chosen.
    SetDlgItemText(res::kRunCommandLine, platform::QuoteCommandLineWord(*chosen));
}

void CRunDlg::OnHelp() {
    m_help.WinHelp(GetSafeHwnd(), res::kHelpFile, platform::HELP_KEY, "Run");
}

void CRunDlg::OnOK() {
    // The whole line runs: a cut one would name something else.
    const std::string commandLine = GetDlgItemText(res::kRunCommandLine);
    const int showCmd = IsDlgButtonChecked(res::kRunMinimized) == BST_CHECKED
                            ? platform::SW_SHOWMINIMIZED
                            : platform::SW_SHOWNORMAL;
    const unsigned result = m_shell.WinExec(commandLine, showCmd);
    if (static_cast<std::uint16_t>(result) >= 32) {
        EndDialog(res::kIdOk);
        return;
    }
    launch::ReportStartError(m_boxes, GetSafeHwnd(), static_cast<std::uint16_t>(result));
}
