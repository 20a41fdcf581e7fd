/*
 * Builds the prefix on disk and holds WINEPREFIX while the object lives. The variable is
 * process-wide, so overlapping prefixes must go in reverse order of making to bring the first
 * value back.
 */
#include "wine_prefix.h"

#include "file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace test_support {

WinePrefix::WinePrefix(std::string path) : m_path(std::move(path)) {
    fs::create_directories(m_path + "/drive_c");
    fs::create_directories(m_path + "/dosdevices");
    // Relative to dosdevices, where the link sits.
    LinkDrive('c', "../drive_c");
    // Copied before setenv can invalidate the pointer; the flag tells an empty value from an unset
    // one.
    if (const char* old = std::getenv("WINEPREFIX")) {
        m_hadPrefix = true;
        m_oldPrefix = old;
    }
    ::setenv("WINEPREFIX", m_path.c_str(), 1);
}

WinePrefix::~WinePrefix() {
    if (m_hadPrefix)
        ::setenv("WINEPREFIX", m_oldPrefix.c_str(), 1);
    else
        ::unsetenv("WINEPREFIX");
}

void WinePrefix::LinkDrive(char letter, const std::string& target) const {
    // Throws if the letter is already linked, as c is from construction.
    fs::create_directory_symlink(target, m_path + "/dosdevices/" + letter + ":");
}

void WinePrefix::Write(const std::string& name, const std::string& bytes, bool executable) const {
    const fs::path path = DriveC(name);
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), bytes);
    if (executable)
        fs::permissions(path,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
}

} // namespace test_support
