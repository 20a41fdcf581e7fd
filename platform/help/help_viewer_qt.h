#pragma once
// The help viewer's side of the help service: it reads the program's
// requests from a descriptor (its standard input) and shows them in its
// help window through QtHelp. The end of the input is the program's
// HELP_QUIT; closing the window only hides it, so a later request finds it
// as the user left it, size and history included.

#include "platform/help/help_qt.h"

#include <memory>
#include <string>

class QSocketNotifier;

namespace platform {

class HelpViewer final {
public:
    HelpViewer(const HelpBook& book, int requests);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Serves requests until the input ends; the process's exit code.
    int Run();

private:
    void ReadRequests();

    const HelpBook& m_book;
    int m_requests;
    QtHelp m_help;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::string m_pending; // the start of a line not yet complete
};

} // namespace platform
