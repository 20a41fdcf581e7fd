#pragma once
// The program's help book as data: the help file name callers use, where
// the pages lie once compiled in, and the keyword index. The pages
// themselves are the HTML files of res/help/.

#include "platform/help/help.h"

namespace res {

// The name the dock and its dialogs pass to WinHelp.
inline constexpr std::string_view kHelpFile = "quaylet.hlp";

// The book for the help service: pages under qrc:/help/.
const platform::HelpBook& QuayletHelpBook();

} // namespace res
