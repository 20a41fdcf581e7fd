#pragma once
// A private directory for one test, fixture or test program: made fresh under
// $TMPDIR (or /tmp) and removed with everything in it at the end.

#include <string>

namespace test_support {

class TempDir final {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of NAME inside the directory.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes NAME's whole content; reads it back, empty when it does not exist.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace test_support
