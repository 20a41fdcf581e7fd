#pragma once
// An icon service that answers every request with one handle the test sets
// and notes what was asked of it and which handles were released, for tests
// of the code that owns icon handles rather than of the icons themselves.

#include "platform/icons/icons.h"

#include <string>
#include <vector>

namespace test_support {

class RecordingIcons final : public platform::Icons {
public:
    platform::HICON ExtractIcon(std::string_view file, int index) override {
        extracted.push_back(std::string(file) + "#" + std::to_string(index));
        return answer;
    }
    void DestroyIcon(platform::HICON icon) override { destroyed.push_back(icon); }

    platform::HICON answer = platform::kNoIcon;
    std::vector<std::string> extracted; // "file#index" of each request
    std::vector<platform::HICON> destroyed;
};

} // namespace test_support
