#pragma once
// The help service: WinHelp on the program's help book opens its pages in
// one help window. The book (file name, pages, keyword index) is data the
// program hands to the service; the service knows nothing else about it.
// The window runs beside the program, as a help viewer does: it takes
// input while the program's modal dialogs are open and stays when they
// close, until the program says it needs help no more.

#include "platform/window_handle.h"

#include <span>
#include <string_view>

namespace platform {

inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_CONTENTS = 0x0003;
inline constexpr unsigned HELP_HELPONHELP = 0x0004;
inline constexpr unsigned HELP_KEY = 0x0101;
inline constexpr unsigned HELP_PARTIALKEY = 0x0105;

// One row of the keyword index: the keyword and the page (with an optional
// "#anchor") that explains it.
struct HelpKeyword {
    std::string_view keyword;
    std::string_view page;
};

struct HelpBook {
    std::string_view fileName; // the name callers ask for, compared without regard to case
    std::string_view title;    // the help window's caption
    std::string_view root;     // the URL the pages lie under, ending in "/"
    std::string_view contentsPage;
    std::string_view helpOnHelpPage;
    std::span<const HelpKeyword> index; // in the order the index shows
};

class Help {
public:
    virtual ~Help() = default;
    // HELP_CONTENTS shows the contents page, HELP_KEY the page of KEYWORD
    // (the index, searching for it, when no keyword matches), HELP_PARTIALKEY
    // the index with KEYWORD in its search box, HELP_HELPONHELP the page on
    // using help. False, and nothing shown, for another file or command.
    // HELP_QUIT, whatever the file, closes the help window for good: the
    // program needs it no more.
    virtual bool WinHelp(HWND window, std::string_view helpFile, unsigned command,
                         std::string_view keyword) = 0;
};

} // namespace platform
