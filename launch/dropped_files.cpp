#include "launch/dropped_files.h"

#include "launch/start_program.h"
#include "platform/shell/command_line.h"

namespace launch {

std::string DropParameters(std::string_view stored, std::span<const std::string> names) {
    std::string text(stored);
    for (const std::string& name : names) {
        // A quoted name splits back into one word; any other name is left as
        // it came, so a program sees exactly the path it was given.
        const std::string word = platform::QuoteCommandLineWord(name);
        if (text.size() + 1 + word.size() > kMaxDropParams)
            break;
        text += ' ';
        text += word;
    }
    return text;
}

bool ReplaceItemProgram(CDockItem& item, std::string_view name, platform::Icons& icons) {
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return false;
    item.m_strProgram = name;
    item.m_strParams.clear();
    item.m_strWorkDir.clear();
    item.m_bPromptParams = 0;
    item.m_nShowCmd = platform::SW_SHOWNORMAL;
    item.m_nIconIndex = 0;
    item.m_strIconFile = item.m_strProgram;
    platform::HICON icon = icons.ExtractIcon(item.m_strIconFile, 0);
    if (icon == platform::kNotAnIconFile)
        icon = platform::kNoIcon;
    // The old icon is released here: nothing shows it any more.
    item.m_hIcon = platform::IconHandle(icons, icon);
    return true;
}

void SaveReplacedItem(CDockItemList& list, int index, platform::Profile& profile) {
    list.m_items[index]->SaveItem(profile, index);
    // The line goes first: should the count not follow, the file still
    // reads as before.
    if (list.LoadItemCount() < index + 1)
        list.SaveItemCount();
}

void StartDroppedFile(platform::Shell& shell, platform::MessageBoxes& boxes, platform::HWND owner,
                      std::string_view name) {
    StartProgram(shell, boxes, owner, name, {}, {}, platform::SW_SHOWNORMAL);
}

} // namespace launch
