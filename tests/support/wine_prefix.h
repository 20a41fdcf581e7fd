#pragma once
// A Wine prefix in a test's own directory, laid out as Wine makes one: the
// files of drive C in drive_c, and the drive letters as links in dosdevices.

#include <string>

namespace test_support {

class WinePrefix final {
public:
    // Makes the prefix at PATH with drive C, and points $WINEPREFIX at it
    // until the prefix goes.
    explicit WinePrefix(std::string path);
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    const std::string& Path() const { return m_path; }
    // The Linux path of NAME ("windows/notepad.exe") on drive C.
    std::string DriveC(const std::string& name) const { return m_path + "/drive_c/" + name; }
    // Links drive LETTER (lower case) to TARGET, which need not exist.
    void LinkDrive(char letter, const std::string& target) const;
    // Writes the file NAME on drive C, with its folders; EXECUTABLE adds x bits.
    void Write(const std::string& name, const std::string& bytes, bool executable = false) const;

private:
    std::string m_path;
    std::string m_oldPrefix;
    bool m_hadPrefix = false;
};

} // namespace test_support
