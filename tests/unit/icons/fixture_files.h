#pragma once
// Paths and bytes of the generated icon fixtures, shared by the icon tests.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace icon_fixtures {

inline std::string Fixture(const std::string& name) {
    return std::string(ICON_FIXTURES) + "/" + name;
}

inline std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream in(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace icon_fixtures
