/*
 * Turns the bytes arriving on a descriptor into help calls, from inside Qt's event loop. The
 * notifier wakes ReadRequests, which gathers bytes in m_pending, serves the finished lines and
 * leaves the loop once the input ends.
 */
#include "platform/help/help_viewer_qt.h"

#include "platform/help/help_request.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

HelpViewer::HelpViewer(const HelpBook& book, int requests)
    : m_book(book), m_requests(requests), m_help(book),
      m_notifier(std::make_unique<QSocketNotifier>(requests, QSocketNotifier::Read)) {
    ::fcntl(m_requests, F_SETFL, ::fcntl(m_requests, F_GETFL) | O_NONBLOCK);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { ReadRequests(); });
}

// Defined here because the header only forward-declares QSocketNotifier, whose full type
// unique_ptr needs to delete it.
HelpViewer::~HelpViewer() = default;

int HelpViewer::Run() {
    return QCoreApplication::exec();
}

void HelpViewer::ReadRequests() {
    char buffer[4096];
    ssize_t got;
    // The descriptor is non-blocking, so this drains it and stops instead of freezing the window.
    while ((got = ::read(m_requests, buffer, sizeof buffer)) > 0)
        m_pending.append(buffer, std::size_t(got));
    const bool ended = got == 0 || (errno != EAGAIN && errno != EINTR);
    std::size_t end;
    while ((end = m_pending.find('\n')) != std::string::npos) {
        if (const auto request = ParseHelpRequest(std::string_view(m_pending).substr(0, end)))
            m_help.WinHelp(nullptr, m_book.fileName, request->command, request->keyword);
        m_pending.erase(0, end + 1);
    }
    if (ended) {
        // At its end a descriptor stays readable, so the notifier would keep firing.
        m_notifier->setEnabled(false);
        m_help.WinHelp(nullptr, m_book.fileName, HELP_QUIT, {});
        QCoreApplication::quit();
    }
}

} // namespace platform
