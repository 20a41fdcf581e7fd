// A writer of the profile engine for the tests of concurrent writers and of
// writers killed at any moment: sets keys PREFIX1..PREFIXcount of section
// [Race] in quaylet.ini of WINDIR, or cycles through 20 keys forever when
// COUNT is 0. Values are checkable: "n:" and n % 200 copies of one letter.

#include "platform/profile/ini_profile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

std::string RaceValue(long n) {
    return std::to_string(n) + ":" +
           std::string(static_cast<std::size_t>(n % 200), static_cast<char>('a' + n % 26));
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: profile_writer WINDIR PREFIX COUNT\n");
        return 2;
    }
    platform::IniProfile profile(argv[1]);
    const std::string prefix = argv[2];
    const long count = std::atol(argv[3]);
    for (long n = 1; count == 0 || n <= count; ++n) {
        const std::string key = prefix + std::to_string(count == 0 ? n % 20 : n);
        if (!profile.WritePrivateProfileString("Race", key, RaceValue(n), "quaylet.ini")) {
            std::fprintf(stderr, "profile_writer: %s\n", profile.LastError().c_str());
            return 1;
        }
    }
    return 0;
}
