/*
 * Ties a directory's life to the object's, with whole-file helpers for the names inside it.
 */
#include "temp_dir.h"

#include "file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace test_support {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp fills in the X's in place, so the pattern becomes
    // the path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quaylet-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a directory like " + pattern);
    m_path = pattern;
}

TempDir::~TempDir() {
    // Taking the error code keeps a failed removal from throwing here.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
    WriteBytes(*this / name, bytes);
}

std::string TempDir::Read(const std::string& name) const {
    return ReadBytes(*this / name).value_or("");
}

} // namespace test_support
