#pragma once
// Carrying a file's extended attributes over to the file that replaces it:
// user attributes, and the access control lists, which live in attributes
// too.

#include <string>

namespace platform {

// Gives TO exactly the extended attributes of FROM: those FROM has are copied,
// those only TO has (an ACL inherited from the directory) are removed. Labels
// of the security namespace are the system's to set and are left to it. False
// with ERROR set when an attribute cannot be carried over.
bool CopyExtendedAttributes(int from, int to, std::string& error);

} // namespace platform
