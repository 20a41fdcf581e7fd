// A small program for the dialogs' end-to-end test: it opens one dialog
// over the real services on the real X11 platform and prints "result N"
// when the dialog is closed.
//   dialog_probe run
//   dialog_probe params PROGRAM PARAMS
//   dialog_probe about
#include "config/dock_item.h"
#include "config/dock_prefs.h"
#include "dialogs/about_dlg.h"
#include "launch/params_dlg.h"
#include "launch/run_dlg.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/help/help_process.h"
#include "platform/icons/icons_qt.h"
#include "platform/message_box/message_box_qt.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"
#include "platform/shell/shell_linux.h"
#include "platform/sound/sound_sdl.h"
#include "platform/windows_dir/windows_dir.h"
#include "res/help_book.h"
#include "ui/toolkit.h"

#include <cstdio>
#include <string_view>

// Builds the services the dialogs share, picks one dialog by the first argument and runs it
// modally; services that a single dialog needs are made in its branch. The toolkit is declared
// first, so it is destroyed after the services and the dialog. The exit code is 0 whatever the
// dialog returned, so a test has to read the printed result.
int main(int argc, char** argv) {
    ui::Toolkit toolkit(argv);
    const std::string_view which = argc > 1 ? argv[1] : "";
    platform::LinuxShell shell;
    platform::QtScreen screen;
    platform::QtMessageBoxes boxes(screen);
    platform::SdlSound sound;
    int result = -1;
    if (which == "run") {
        platform::QtFileChooser chooser;
        platform::HelpProcess help(res::kHelpFile, QUAYLET_HELP_VIEWER);
        CRunDlg dialog(nullptr, shell, boxes, chooser, help, screen);
        result = dialog.DoModal();
    } else if (which == "params" && argc > 3) {
        // Both values are required: "params xterm" alone gives argc 3, fails argc > 3 and ends in
        // the usage message.
        CDockItem item;
        item.m_strProgram = argv[2];
        item.m_strParams = argv[3];
        CParamsDlg dialog(nullptr, shell, sound, boxes, screen);
        // The dialog holds a plain pointer, so the item is declared before it and outlives it.
        dialog.m_pItem = &item;
        dialog.m_bPlaySound = 0;
        result = dialog.DoModal();
    } else if (which == "about") {
        platform::IniProfile profile(platform::WindowsDirectory().value());
        CDockPrefs prefs(profile);
        platform::QtIcons icons;
        CAboutDlg dialog(nullptr, icons, screen, prefs);
        result = dialog.DoModal();
    } else {
        // No argument also ends here, as the empty word matches no branch.
        std::fprintf(stderr, "usage: dialog_probe run | params PROGRAM PARAMS | about\n");
        return 2;
    }
    std::printf("result %d\n", result);
    return 0;
}
