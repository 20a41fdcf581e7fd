/*
 * Centres a dialog and runs the file-open chooser for its Browse button. ChooseFile reads the edit
 * box, fills the chooser's record and returns the chosen name; BrowseForFile builds on it and
 * alone writes the name back to the box.
 */
#include "dialogs/dialog_conventions.h"

#include "platform/screen/screen.h"
#include "platform/shell/command_line.h"

#include <vector>

namespace dialogs {

void CenterDialog(CModalDialog& dialog, const platform::Screen& screen) {
    const CRect outer = dialog.GetWindowRect();
    const platform::ScreenPoint place =
        platform::CenteredOrigin(screen.PrimaryScreenArea(), outer.Width(), outer.Height());
    // SWP_NOSIZE makes the two zeros for width and height ignored.
    dialog.SetWindowPos(ZOrder::kTop, place.x, place.y, 0, 0, SWP_NOSIZE);
}

namespace {

// The name a box's text gives the chooser: a quoted name without its
// quotes and without the parameters after it; any other text whole, since
// a file name may hold blanks.
std::string NameInBox(const std::string& text) {
    if (text.empty() || text.front() != '"')
        return text;
    // For example, "C:\My App\a.exe" -x gives C:\My App\a.exe, while an unquoted my file.exe has
    // already been returned whole.
    const std::vector<std::string> words = platform::SplitCommandLine(text);
    return words.empty() ? std::string() : words.front();
}

} // namespace

std::optional<std::string> ChooseFile(platform::FileChooser& chooser, CModalDialog& dialog,
                                      int editId, std::span<const FilterPair> filters,
                                      std::string_view defExt, std::string_view startDir) {
    platform::OpenFileName record;
    record.owner = dialog.GetSafeHwnd();
    // Each text ends in a NUL and one more NUL closes the list: the pair Icons and *.ico becomes
    // Icons\0*.ico\0\0.
    for (const FilterPair& pair : filters) {
        record.filter.append(pair.description).push_back('\0');
        record.filter.append(pair.patterns).push_back('\0');
    }
    record.filter.push_back('\0');
    // Filters count from 1, so this selects the first pair.
    record.filterIndex = 1;
    record.file = NameInBox(dialog.GetDlgItemText(editId));
    record.initialDir = startDir;
    record.title = "Browse...";
    record.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    record.defExt = defExt;
    // The chooser replaces the seed name in record.file with the chosen one.
    if (!chooser.GetOpenFileName(record))
        return std::nullopt;
    return record.file;
}

bool BrowseForFile(platform::FileChooser& chooser, CModalDialog& dialog, int editId,
                   std::span<const FilterPair> filters, std::string_view defExt,
                   std::string_view startDir) {
    std::optional<std::string> chosen =
        ChooseFile(chooser, dialog, editId, filters, defExt, startDir);
    if (!chosen)
        return false;
    dialog.SetDlgItemText(editId, *chosen);
    return true;
}

} // namespace dialogs
