/*
 * Builds the help book as compile-time constants and hands out one shared instance. Each index row
 * pairs a keyword with a page name, some with a "#" fragment that names a place inside the page,
 * and the book bundles that index with the help file name, title, page location and two special
 * pages. Rows run alphabetically without regard to case, so "DOS Paths" stands between "Dock
 * Offset" and "Double Click". Several keywords may share a target, as "Session" and "Shell" do.
 */
#include "res/help_book.h"

namespace res {
namespace {

// The keyword index, as the help window lists it. The keywords the dialogs
// and menus ask for ("Edit Item", "Icon", "Item Menu", "Preferences", "Run",
// "Sound") lead to the page of that dialog or menu.
constexpr platform::HelpKeyword kIndex[] = {
    {"About Quaylet", "about.html"},
    {"Alignment", "preferences.html#alignment"},
    {"Browse", "browsing.html"},
    {"Button Size", "preferences.html#size"},
    {"Clicks", "items.html#clicks"},
    {"Command Line", "run.html"},
    {"Confirm Upon Exiting", "preferences.html#confirm"},
    {"Desktop Entries", "items.html#programs"},
    {"Dock Offset", "preferences.html#offset"},
    {"DOS Paths", "windows_programs.html#dos-paths"},
    {"Double Click", "items.html#clicks"},
    {"Drag and Drop", "drops.html"},
    {"Edit Item", "edit_item.html"},
    {"Exit Quaylet", "main_menu.html#exit"},
    {"Exit Windows", "shell.html#exit"},
    {"File Chooser", "browsing.html"},
    {"Help, Using", "using_help.html"},
    {"Icon", "icon.html"},
    {"Item Menu", "item_menu.html"},
    {"Items", "items.html"},
    {"Keep Dock in Front", "preferences.html#front"},
    {"Logo Button", "items.html#logo"},
    {"Main Menu", "main_menu.html"},
    {"Minimized Start", "show_commands.html"},
    {"Parameter Mode", "drops.html#parameters"},
    {"Parameter Prompt", "params_prompt.html"},
    {"Parameters", "parameters.html"},
    {"Preferences", "preferences.html"},
    {"quaylet-profile", "configuration.html#profile"},
    {"quaylet.ini", "configuration.html#ini"},
    {"Quotes in Parameters", "parameters.html"},
    {"Replace Mode", "drops.html#replace"},
    {"Run", "run.html"},
    {"Run Minimized", "show_commands.html"},
    {"Session", "shell.html"},
    {"Shell", "shell.html"},
    {"Show Commands", "show_commands.html"},
    {"Sound", "sound.html"},
    {"Sounds", "sounds.html"},
    {"Start Errors", "items.html#errors"},
    {"Windows Directory", "configuration.html#windir"},
    {"Windows Programs", "windows_programs.html"},
    {"Wine", "windows_programs.html#starting"},
    {"Wine Prefix", "windows_programs.html#prefix"},
};

// The values are positional, so their order must match the fields of HelpBook. Page names here and
// in the index are relative to "qrc:/help/": "icon.html" is qrc:/help/icon.html.
constexpr platform::HelpBook kBook = {
    kHelpFile, "Quaylet Help", "qrc:/help/", "contents.html", "using_help.html", kIndex,
};

} // namespace

// The reference stays valid for the whole run, since the book has static storage.
const platform::HelpBook& QuayletHelpBook() {
    return kBook;
}

} // namespace res
