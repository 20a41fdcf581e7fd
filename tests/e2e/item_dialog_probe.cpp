// Opens one of the item and preference dialogs over the real services on
// the real X11 platform, on a sample item, and prints "result N" when it
// is closed, then the item's line, whether it holds an icon ("icon 1") and
// the preferences record. The help book's pictures are taken from it.
//   item_dialog_probe edit | icon | sound | prefs
#include "config/dock_item.h"
#include "config/dock_prefs.h"
#include "config/item_line.h"
#include "dialogs/edit_item_dlg.h"
#include "dialogs/icon_dlg.h"
#include "dialogs/prefs_dlg.h"
#include "dialogs/sound_dlg.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/help/help_process.h"
#include "platform/icons/icons_qt.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"
#include "platform/sound/sound_sdl.h"
#include "platform/windows_dir/windows_dir.h"
#include "res/help_book.h"
#include "ui/toolkit.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    ui::Toolkit toolkit(argv);
    const std::string_view which = argc > 1 ? argv[1] : "";
    platform::IniProfile profile(platform::WindowsDirectory().value());
    platform::QtIcons icons;
    platform::SdlSound sound;
    platform::QtFileChooser chooser;
    platform::QtScreen screen;
    platform::HelpProcess help(res::kHelpFile, QUAYLET_HELP_VIEWER);
    const dialogs::ItemDialogServices services{icons, sound, chooser, help, screen};

    // The dock's own icon on an item that starts a text editor.
    CDockItem item;
    item.m_strIconFile = "quaylet.exe";
    item.m_nIconIndex = 0;
    item.m_hIcon = platform::IconHandle(icons, icons.ExtractIcon(item.m_strIconFile, 0));
    item.m_strProgram = "/usr/bin/gedit";
    item.m_strWorkDir = "/home/ann";
    item.m_strParams = "notes.txt";
    item.m_nShowCmd = 1;
    item.m_strSound = "chimes.wav";

    CDockPrefs prefs(profile);
    int result = -1;
    if (which == "edit") {
        CEditItemDlg dialog(nullptr, services, item);
        result = dialog.DoModal();
    } else if (which == "icon") {
        CIconDlg dialog(nullptr, services, &item.m_strIconFile, &item.m_nIconIndex, &item.m_hIcon);
        result = dialog.DoModal();
    } else if (which == "sound") {
        CSoundDlg dialog(nullptr, services, &item.m_strSound);
        result = dialog.DoModal();
    } else if (which == "prefs") {
        CPrefsDlg dialog(nullptr, help, screen, prefs);
        result = dialog.DoModal();
    } else {
        std::fprintf(stderr, "usage: item_dialog_probe edit | icon | sound | prefs\n");
        return 2;
    }
    std::printf("result %d\n", result);
    std::printf("item %s\nicon %d\n", config::FormatItemLine(item).c_str(), item.m_hIcon ? 1 : 0);
    std::printf("prefs %d,%d,%d,%d,%d,%d,%d,%d\n", prefs.m_bDoubleClick, prefs.m_bKeepInFront,
                prefs.m_nDropMode, prefs.m_bPromptOnExit, prefs.m_bSoundEnabled,
                prefs.m_nDockPosition, prefs.m_nDockOffset, prefs.m_nButtonSize);
    return 0;
}
