#pragma once
// One environment variable set or unset for the life of the object, and put
// back as it was when the object goes, however the test ends.

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class ScopedEnv final {
public:
    // VALUE none: the variable is unset.
    ScopedEnv(std::string name, const std::optional<std::string>& value) : m_name(std::move(name)) {
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
        Put(value);
    }
    ~ScopedEnv() { Put(m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Put(const std::optional<std::string>& value) const {
        if (value)
            ::setenv(m_name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace test_support
