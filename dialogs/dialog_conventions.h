#pragma once
// What every dialog does the same way: it centres itself on the screen as
// the last step of its initialisation, and its Browse button fills a
// file-name box from the file-open chooser.

#include "platform/file_chooser/file_chooser.h"
#include "platform/screen/screen.h"
#include "ui/modal_dialog.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dialogs {

// Moves DIALOG, caption and frame included, to the middle of SCREEN's
// primary screen without resizing it, and raises it.
void CenterDialog(CModalDialog& dialog, const platform::Screen& screen);

// One entry of a Browse button's type list.
struct FilterPair {
    std::string_view description;
    std::string_view patterns; // separated by ";"
};

inline constexpr FilterPair kProgramFilters[] = {
    {"Programs", "*.exe;*.pif;*.com;*.bat"},
    {"All Files (*.*)", "*.*"},
};

// Runs the file-open chooser over DIALOG, titled "Browse...", for an
// existing file, with FILTERS (the first selected) and DEF_EXT (empty:
// none), seeded with the whole text of edit box EDIT_ID; a text that
// starts with a name in double quotes, as Run's Browse leaves one, gives
// that name alone. A relative name lies in START_DIR (empty: the current
// directory), and the chooser opens there when the name shows no directory
// (empty: the home directory). The chosen full path, whole; nothing when
// the user cancelled.
std::optional<std::string> ChooseFile(platform::FileChooser& chooser, CModalDialog& dialog,
                                      int editId, std::span<const FilterPair> filters,
                                      std::string_view defExt, std::string_view startDir = {});

// ChooseFile, and the chosen path replaces the text of EDIT_ID (a change
// of the box). False, and the box keeps its text, on cancel.
bool BrowseForFile(platform::FileChooser& chooser, CModalDialog& dialog, int editId,
                   std::span<const FilterPair> filters, std::string_view defExt,
                   std::string_view startDir = {});

} // namespace dialogs
