#pragma once
// CRunDlg: the Run dialog. It starts any command line, whole, through
// WinExec, normally or minimized; its box holds up to kMaxCommandLine
// characters. A failed start is reported over it and leaves it open with
// its text. It remembers nothing between openings.

#include "platform/file_chooser/file_chooser.h"
#include "platform/help/help.h"
#include "platform/message_box/message_box.h"
#include "platform/screen/screen.h"
#include "platform/shell/shell.h"
#include "ui/modal_dialog.h"

#include <string>

class CRunDlg final : public CModalDialog {
public:
    CRunDlg(platform::HWND owner, platform::Shell& shell, platform::MessageBoxes& boxes,
            platform::FileChooser& chooser, platform::Help& help, const platform::Screen& screen);

    // The command line the box holds when the dialog opens.
    std::string m_strCommandLine;

    void OnCommandLineChange();
    void OnBrowse();
    void OnHelp();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    const ui::DialogMap& GetDialogMap() const override;

private:
    platform::Shell& m_shell;
    platform::MessageBoxes& m_boxes;
    platform::FileChooser& m_chooser;
    platform::Help& m_help;
    const platform::Screen& m_screen;
};
