#pragma once
// The screen service over Qt: the primary QScreen of the application,
// followed as Qt reports screens coming, going and changing.

#include "platform/screen/screen.h"

namespace platform {

class QtScreen final : public Screen {
public:
    ScreenArea PrimaryScreenArea() const override;
    std::unique_ptr<ScreenWatch> WatchPrimaryScreen(std::function<void()> changed) override;
};

} // namespace platform
