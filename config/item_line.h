#pragma once
// The item line of [Main Dock]: eight fields, seven commas, a closing "~".
//   icon file, icon index, program, params, work dir, sound, prompt, show~
// A pure formatter and parser; reading and writing the profile belongs to
// CDockItem.
//
// A text holding "," is written in double quotes with inner double quotes
// doubled, so the line reads back unshifted. So is a text that opens a
// double quote it never closes (the reader would close it in a later
// field), or such a text already in quotes. Every other text is written as
// it stands ("my file" -x stays byte for byte), and a line of such texts
// reads as it always did. The show command runs from the seventh separator
// to the first "~" after it, so a "~" inside a text (C:\PROGRA~1\) is
// harmless. A line with missing fields reads the fields it has and the
// empty item's values for the rest.

#include "config/dock_item.h"

#include <string>
#include <string_view>

namespace config {

// The line of the empty item, and what a missing key reads as.
inline constexpr std::string_view kEmptyItemLine = ",-1,,,,,0,1~";

// "Item #" followed by N + 1: the key of the item at position N.
std::string ItemKey(int n);

// The line of ITEM's eight stored fields.
std::string FormatItemLine(const CDockItem& item);

// Sets ITEM's eight stored fields from LINE; m_hIcon is left alone. Total:
// any bytes give a usable item.
void ParseItemLine(std::string_view line, CDockItem& item);

} // namespace config
