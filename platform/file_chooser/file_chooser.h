#pragma once
// The file-open chooser every Browse button uses. The record carries what
// the caller sets (owner, filters, initial name, title, flags, default
// extension) and, when a file was chosen, the full path and the filter in
// use. Names are the program's byte strings, of any length.

#include "platform/window_handle.h"

#include <string>

namespace platform {

inline constexpr unsigned OFN_READONLY = 0x0001;     // in and out: the read-only box
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004; // no read-only box
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

struct OpenFileName {
    HWND owner = nullptr;
    // Pairs of description and ";"-separated patterns, each part ended by a
    // NUL and the list by an empty entry: "Programs\0*.exe;*.com\0...\0".
    std::string filter;
    unsigned filterIndex = 1; // counted from 1; out: the filter in use
    std::string file;         // in: the initial name; out: the chosen full path
    std::string fileTitle;    // out: the chosen file's name without directory
    // Where a relative name lies, and where the chooser opens when the
    // name shows no directory of its own; empty: the home directory.
    std::string initialDir;
    std::string title; // empty: "Open"
    unsigned flags = 0;
    std::string defExt; // added, after a dot, to a typed name that has none
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Runs the chooser over RECORD's owner. True when the user chose a file:
    // then RECORD's file, fileTitle and filterIndex say which. False on
    // cancel, leaving RECORD as it was.
    virtual bool GetOpenFileName(OpenFileName& record) = 0;
};

} // namespace platform
