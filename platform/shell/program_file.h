#pragma once
// What kind of file a start names, told from its first bytes and, for
// Windows programs, its name: a Linux program is spawned, a Windows program
// goes to Wine, anything else is opened as a document.

#include <string>

namespace platform {

enum class ProgramFile {
    kNone,    // a document, a folder, or a file that cannot be read
    kLinux,   // an ELF image or a script starting with "#!", whatever its mode
    kWindows, // a DOS, NE or PE executable ("MZ"), or a .exe, .com, .bat or
              // .cmd name of a regular file that is neither of the above
};

// Reads at most a few bytes of PATH without blocking; only a regular file
// is a Windows program.
ProgramFile ProgramFileKind(const std::string& path);

} // namespace platform
