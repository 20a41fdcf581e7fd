#pragma once
// The help service over a help window of Qt Widgets in this process: the
// help viewer's. The window is made at the first call, not before, every
// later call reuses and raises it, and HELP_QUIT destroys it.

#include "platform/help/help.h"

#include <memory>

namespace platform {

class HelpWindow;

class QtHelp final : public Help {
public:
    explicit QtHelp(const HelpBook& book);
    ~QtHelp() override;

    bool WinHelp(HWND window, std::string_view helpFile, unsigned command,
                 std::string_view keyword) override;

private:
    const HelpBook& m_book;
    std::unique_ptr<HelpWindow> m_window;
};

} // namespace platform
