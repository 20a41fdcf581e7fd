#include "dialogs/dialog_conventions.h"

#include "platform/screen.h"

namespace dialogs {

void CenterDialog(CModalDialog& dialog) {
    const CRect outer = dialog.GetWindowRect();
    const platform::ScreenPoint place =
        platform::CenteredOrigin(platform::PrimaryScreenArea(), outer.Width(), outer.Height());
    dialog.SetWindowPos(ZOrder::kTop, place.x, place.y, 0, 0, SWP_NOSIZE);
}

std::optional<std::string> ChooseFile(platform::FileChooser& chooser, CModalDialog& dialog,
                                      int editId, std::span<const FilterPair> filters,
                                      std::string_view defExt) {
    platform::OpenFileName record;
    record.owner = dialog.GetSafeHwnd();
    for (const FilterPair& pair : filters) {
        record.filter.append(pair.description).push_back('\0');
        record.filter.append(pair.patterns).push_back('\0');
    }
    record.filter.push_back('\0');
    record.filterIndex = 1;
    record.file = dialog.GetDlgItemText(editId);
    record.title = "Browse...";
    record.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    record.defExt = defExt;
    if (!chooser.GetOpenFileName(record))
        return std::nullopt;
    return record.file;
}

bool BrowseForFile(platform::FileChooser& chooser, CModalDialog& dialog, int editId,
                   std::span<const FilterPair> filters, std::string_view defExt) {
    std::optional<std::string> chosen = ChooseFile(chooser, dialog, editId, filters, defExt);
    if (!chosen)
        return false;
    dialog.SetDlgItemText(editId, *chosen);
    return true;
}

} // namespace dialogs
