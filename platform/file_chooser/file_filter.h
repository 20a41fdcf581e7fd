#pragma once
// The file chooser's filters and default extension, as Windows programs give
// them and as they mean on Linux. Pure logic over names, shared by the Qt
// chooser and its tests.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of the chooser's type list: the text shown and its patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns; // "*.exe", "*.*", ...
};

// Splits a filter list of pairs, "Programs\0*.exe;*.com\0All Files\0*.*\0",
// each a description and its patterns separated by ";", ended by an empty
// entry or the end of the text. A description without patterns is dropped.
std::vector<FileFilter> ParseFilterPairs(std::string_view pairs);

// Whether FILTER shows the file NAME (a name without directory); EXECUTABLE
// tells whether the file has an execute bit. Patterns match without regard
// to case, as on Windows. "*.*" is every file, not only names with a dot.
// A filter of programs ("*.exe" among its patterns) also shows executable
// files and desktop entries; a filter of icons ("*.ico" among them) also
// shows the other files the icon service reads: images (icon_formats.h),
// icon libraries (*.icl) and desktop entries.
bool FilterShows(const FileFilter& filter, std::string_view name, bool executable);

// Whether the last component of PATH has an extension (holds a '.').
bool HasExtension(std::string_view path);

} // namespace platform
