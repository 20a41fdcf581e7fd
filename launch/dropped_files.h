#pragma once
// What files dropped on the dock do, apart from the window: the parameter
// text of an item's start, the change a replacing drop makes to an item and
// how it is written, and the start of a file dropped on the logo button.
// The dock window reads the drop and picks the path by the drop point and
// the drop mode.

#include "config/dock_item.h"
#include "config/dock_item_list.h"
#include "platform/icons/icons.h"
#include "platform/message_box/message_box.h"
#include "platform/profile/profile.h"
#include "platform/shell/shell.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace launch {

// The longest parameter text a drop makes.
inline constexpr std::size_t kMaxDropParams = 2047;

// STORED whole, then a blank and each of NAMES in order, as long as the text
// stays within kMaxDropParams characters: the first name that does not fit
// ends the list, and no name is ever cut. A name holding a blank, tab or
// double quote goes in double quotes (inner quotes doubled), so that the
// started program gets it as one argument; other names go as they are.
std::string DropParameters(std::string_view stored, std::span<const std::string> names);

// Makes NAME the program of ITEM: no parameters, directory or prompt, shown
// normally, its first icon (none when NAME is no icon source); the sound
// stays. A name holding CR or LF cannot be written to quaylet.ini, so the
// item is left as it is and false returned.
bool ReplaceItemProgram(CDockItem& item, std::string_view name, platform::Icons& icons);

// Writes item INDEX of LIST after a replacing drop. When the file holds
// fewer items than that (the one unsaved item of a fresh dock), the count is
// written as well, or the item would be lost at the next start.
void SaveReplacedItem(CDockItemList& list, int index, platform::Profile& profile);

// Starts NAME by itself (no parameters, no directory, shown normally),
// reporting a failure over OWNER.
void StartDroppedFile(platform::Shell& shell, platform::MessageBoxes& boxes, platform::HWND owner,
                      std::string_view name);

} // namespace launch
